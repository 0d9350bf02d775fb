/*
 * Keeps one process-wide list of named getters and setters, and turns a path such as
 * "localScale.y" into a binding on one object. Registration goes through Add; Bind looks the
 * property up with Find, resolves the optional channel and hands back a PropertyBinding. The
 * binding holds a raw pointer into the registry along with the target's shared life record, so
 * registry entries must never move. There is no locking here.
 */
#include "engine/tween/AnimatableProperties.h"

#include <deque>

#include "engine/object/Transform.h"

namespace engine {
namespace {

struct Registry {
    std::deque<AnimatableProperty> properties;  // stable addresses
};

void RegisterTransform();

// The registry, with the Transform's properties added on first use (before any other module's).
Registry& R() {
    static Registry r;
    static bool builtIns = false;
    if (!builtIns) {
        // Set before the call, because RegisterTransform comes back into R() through Register and
        // Add; setting it afterwards would recurse without end.
        builtIns = true;
        RegisterTransform();
    }
    return r;
}

void RegisterTransform() {
    using T = Transform;
    AnimatableProperties::Register<T, Vector3>(
        "localPosition", [](T& t) { return t.localPosition(); }, [](T& t, Vector3 v) { t.SetLocalPosition(v); });
    AnimatableProperties::Register<T, Vector3>(
        "position", [](T& t) { return t.position(); }, [](T& t, Vector3 v) { t.SetPosition(v); });
    AnimatableProperties::Register<T, Vector3>(
        "localScale", [](T& t) { return t.localScale(); }, [](T& t, Vector3 v) { t.SetLocalScale(v); });
    AnimatableProperties::Register<T, Vector3>(
        "localEulerAngles", [](T& t) { return t.localEulerAngles(); },
        [](T& t, Vector3 v) { t.SetLocalEulerAngles(v); });
    AnimatableProperties::Register<T, Vector3>(
        "eulerAngles", [](T& t) { return t.eulerAngles(); }, [](T& t, Vector3 v) { t.SetEulerAngles(v); });
}

// Gives -1 for a channel the kind lacks: "z" fails on a Vector2, and every letter fails on a
// sprite, whose count is 0. A Float accepts "x" as its single channel.
int ChannelIndex(PropertyKind kind, std::string_view c) {
    if (kind == PropertyKind::Color) {
        static const char* names[] = {"r", "g", "b", "a"};
        for (int i = 0; i < 4; ++i)
            if (c == names[i]) return i;
        return -1;
    }
    static const char* names[] = {"x", "y", "z"};
    for (int i = 0; i < ChannelCount(kind) && i < 3; ++i)
        if (c == names[i]) return i;
    return -1;
}

}  // namespace

int ChannelCount(PropertyKind kind) {
    switch (kind) {
        case PropertyKind::Float: return 1;
        case PropertyKind::Vector2: return 2;
        case PropertyKind::Vector3: return 3;
        case PropertyKind::Color: return 4;
        case PropertyKind::Sprite: return 0;
    }
    return 0;
}

const char* KindName(PropertyKind kind) {
    switch (kind) {
        case PropertyKind::Float: return "number";
        case PropertyKind::Vector2: return "2-vector";
        case PropertyKind::Vector3: return "3-vector";
        case PropertyKind::Color: return "colour";
        case PropertyKind::Sprite: return "sprite";
    }
    return "?";
}

// Sharing the life record lets IsValid notice a destroyed target without touching target_, which
// may dangle by then.
PropertyBinding::PropertyBinding(Object& target, const AnimatableProperty* property, int channel)
    : target_(&target), life_(target.Life()), property_(property), channel_(channel) {}

PropertyKind PropertyBinding::kind() const {
    if (!property_) return PropertyKind::Float;
    return channel_ >= 0 ? PropertyKind::Float : property_->kind;
}

PropertyValue PropertyBinding::Get() const {
    if (!IsValid()) return {};
    PropertyValue v = property_->get(*target_);
    if (channel_ >= 0) {
        PropertyValue c;
        c.v[0] = v.v[static_cast<size_t>(channel_)];
        return c;
    }
    return v;
}

void PropertyBinding::Set(const PropertyValue& value) const {
    if (!IsValid()) return;
    if (channel_ < 0) {
        property_->set(*target_, value);
        return;
    }
    // The setter takes the whole value, so the other channels are read afresh on each call. With
    // localPosition at (1, 2, 3), setting channel 1 to 5 writes (1, 5, 3), and separate bindings
    // on x and y do not undo each other.
    PropertyValue whole = property_->get(*target_);
    whole.v[static_cast<size_t>(channel_)] = value.v[0];
    property_->set(*target_, whole);
}

void PropertyBinding::SetFloat(float f) const {
    PropertyValue v;
    v.v[0] = f;
    Set(v);
}

void AnimatableProperties::Add(AnimatableProperty p) {
    auto& list = R().properties;
    for (auto& existing : list)
        if (existing.owner == p.owner && existing.name == p.name) {
            // Assigning in place keeps the element's address, so bindings made earlier pick up the
            // new getter and setter.
            existing = std::move(p);  // a module may refine a property it registered before
            return;
        }
    list.push_back(std::move(p));
}

const AnimatableProperty* AnimatableProperties::Find(const TypeInfo& type, std::string_view name) {
    auto& list = R().properties;
    // Starts at the type itself, so a property registered on a derived class hides one of the same
    // name on a base.
    for (const TypeInfo* t = &type; t; t = t->base)
        for (auto& p : list)
            if (p.owner == t && p.name == name) return &p;
    return nullptr;
}

PropertyBinding AnimatableProperties::Bind(Object& target, std::string_view path) {
    std::string_view name = path, channel;
    // Splits at the first dot. A path ending in the dot leaves the channel empty and binds the
    // whole property.
    if (auto dot = path.find('.'); dot != std::string_view::npos) {
        name = path.substr(0, dot);
        channel = path.substr(dot + 1);
    }
    const AnimatableProperty* p = Find(target.GetTypeInfo(), name);
    if (!p) return {};
    int index = -1;
    if (!channel.empty()) {
        index = ChannelIndex(p->kind, channel);
        if (index < 0) return {};
    }
    return PropertyBinding(target, p, index);
}

std::vector<const AnimatableProperty*> AnimatableProperties::PropertiesOf(const TypeInfo& type) {
    std::vector<const AnimatableProperty*> out;
    for (auto& p : R().properties)
        if (p.owner == &type) out.push_back(&p);
    return out;
}

}  // namespace engine
