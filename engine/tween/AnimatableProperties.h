#pragma once
// Named properties of component types that tweens and animation clips can drive: (type name, property name)
// to a getter and setter of a float, a 2- or 3-vector, a colour or a sprite name. Modules register the
// properties of their components once; lookups follow the class's bases, so a RectTransform has the
// Transform's properties too.
//
//   AnimatableProperties::Register<SpriteRenderer, Color>("color",
//       [](SpriteRenderer& r) { return r.color; }, [](SpriteRenderer& r, Color c) { r.color = c; });
//
// A path names a property ("localScale") or one channel of it ("localScale.y", "color.a"): channels are
// x, y, z of vectors and r, g, b, a of colours.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Object.h"

namespace engine {

enum class PropertyKind { Float, Vector2, Vector3, Color, Sprite };

// A value of any kind: up to four numbers (x y z / r g b a), or a sprite name.
struct PropertyValue {
    std::array<float, 4> v{};
    std::string sprite;
};

int ChannelCount(PropertyKind kind);  // 1, 2, 3, 4; 0 for sprites
const char* KindName(PropertyKind kind);

struct AnimatableProperty {
    const TypeInfo* owner = nullptr;
    std::string name;
    PropertyKind kind = PropertyKind::Float;
    std::function<PropertyValue(Object&)> get;
    std::function<void(Object&, const PropertyValue&)> set;
};

// Conversions between the registrable value types and PropertyValue.
template <class V>
struct PropertyTraits;
template <>
struct PropertyTraits<float> {
    static constexpr PropertyKind kind = PropertyKind::Float;
    static PropertyValue To(float f) { PropertyValue p; p.v[0] = f; return p; }
    static float From(const PropertyValue& p) { return p.v[0]; }
};
template <>
struct PropertyTraits<Vector2> {
    static constexpr PropertyKind kind = PropertyKind::Vector2;
    static PropertyValue To(Vector2 x) { PropertyValue p; p.v = {x.x, x.y, 0, 0}; return p; }
    static Vector2 From(const PropertyValue& p) { return {p.v[0], p.v[1]}; }
};
template <>
struct PropertyTraits<Vector3> {
    static constexpr PropertyKind kind = PropertyKind::Vector3;
    static PropertyValue To(Vector3 x) { PropertyValue p; p.v = {x.x, x.y, x.z, 0}; return p; }
    static Vector3 From(const PropertyValue& p) { return {p.v[0], p.v[1], p.v[2]}; }
};
template <>
struct PropertyTraits<Color> {
    static constexpr PropertyKind kind = PropertyKind::Color;
    static PropertyValue To(Color c) { PropertyValue p; p.v = {c.r, c.g, c.b, c.a}; return p; }
    static Color From(const PropertyValue& p) { return {p.v[0], p.v[1], p.v[2], p.v[3]}; }
};
template <>
struct PropertyTraits<std::string> {
    static constexpr PropertyKind kind = PropertyKind::Sprite;
    static PropertyValue To(const std::string& s) { PropertyValue p; p.sprite = s; return p; }
    static std::string From(const PropertyValue& p) { return p.sprite; }
};

// A property (or one channel of it) bound to one live object.
class PropertyBinding {
public:
    PropertyBinding() = default;
    PropertyBinding(Object& target, const AnimatableProperty* property, int channel);

    // False when unbound or once the target is destroyed.
    bool IsValid() const { return property_ && life_ && life_->object; }
    Object* target() const { return IsValid() ? target_ : nullptr; }
    const AnimatableProperty* property() const { return property_; }
    int channel() const { return channel_; }  // -1: the whole property
    // The kind of value this binding reads and writes: Float for a channel.
    PropertyKind kind() const;

    PropertyValue Get() const;  // the channel's value in v[0] for a channel binding
    void Set(const PropertyValue& value) const;
    float GetFloat() const { return Get().v[0]; }
    void SetFloat(float f) const;

private:
    Object* target_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
    const AnimatableProperty* property_ = nullptr;
    int channel_ = -1;
};

class AnimatableProperties {
public:
    template <class C, class V>
    static void Register(const std::string& name, std::function<V(C&)> getter, std::function<void(C&, V)> setter) {
        static_assert(std::is_base_of_v<Object, C>);
        AnimatableProperty p;
        p.owner = &TypeOf<C>();
        p.name = name;
        p.kind = PropertyTraits<V>::kind;
        p.get = [getter](Object& o) { return PropertyTraits<V>::To(getter(static_cast<C&>(o))); };
        p.set = [setter](Object& o, const PropertyValue& v) { setter(static_cast<C&>(o), PropertyTraits<V>::From(v)); };
        Add(std::move(p));
    }

    // The property of that name on the type or its nearest base; null when none.
    static const AnimatableProperty* Find(const TypeInfo& type, std::string_view name);
    // Binds "property" or "property.channel" on the object; an invalid binding when either is unknown.
    static PropertyBinding Bind(Object& target, std::string_view path);
    // Every property registered for exactly that type.
    static std::vector<const AnimatableProperty*> PropertiesOf(const TypeInfo& type);

private:
    static void Add(AnimatableProperty p);
};

}  // namespace engine
