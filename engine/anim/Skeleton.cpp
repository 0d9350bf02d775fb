/*
 * Binds the bones, slots and skins read from data to child objects, and shows sprites on the
 * slots' renderers. Resolve does the binding, from Awake or from the first call that needs it, and
 * prunes entries that match nothing. Slots and resolved_ run in parallel by index, and that index
 * also decides the drawing order. Skins are applied through SetAttachment, which records the
 * choice in the slot and passes it to ShowAttachment.
 */
#include "engine/anim/Skeleton.h"

#include "engine/art/Sprite.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(Skeleton)

namespace {

// Reads an object's keys as fields, warning about the ones nobody claimed.
template <class F>
bool ReadObject(const Json& j, ReadContext& ctx, F&& fields) {
    if (!j.is_object()) {
        ctx.Error("expected an object, got " + JsonTypeName(j));
        return false;
    }
    FieldReader r(j, ctx);
    fields(r);
    for (auto& k : r.UnknownKeys()) ctx.Warning("unknown field \"" + k + "\"");
    return true;
}

}  // namespace

bool EngineRead(const Json& j, SkeletonBone& bone, ReadContext& ctx) {
    // The position is stored while the read context still knows it, so that errors found later in
    // Resolve can point at the entry in the data.
    bone.where = ctx.Where();
    if (!j.is_string()) {
        ctx.Error("a bone is a child path, not " + JsonTypeName(j));
        return false;
    }
    bone.path = j.get<std::string>();
    return true;
}

bool EngineRead(const Json& j, SkeletonSlot& slot, ReadContext& ctx) {
    slot.where = ctx.Where();
    return ReadObject(j, ctx, [&](FieldReader& r) {
        r("name", slot.name);
        r("path", slot.path);
        r("attachments", slot.attachments);
        r("attachment", slot.attachment);
    });
}

bool EngineRead(const Json& j, SkeletonSkin& skin, ReadContext& ctx) {
    skin.where = ctx.Where();
    return ReadObject(j, ctx, [&](FieldReader& r) {
        r("name", skin.name);
        r("attachments", skin.attachments);
    });
}

std::string Skeleton::Describe() const {
    return "Skeleton on \"" + (gameObject() ? gameObject()->name : name) + "\"";
}

void Skeleton::Awake() { Resolve(); }

// Borrows the position of the first entry that has one, looking through bones, then slots, then
// skins, and swaps the part after " field " for the wanted field. "X field slots" with "skin"
// gives "X field Skeleton.skin".
std::string Skeleton::FieldWhere(const std::string& field) const {
    // The file and object as the entries were read, else the character.
    std::string from;
    for (auto& b : bones) from = from.empty() ? b.where : from;
    for (auto& s : slots) from = from.empty() ? s.where : from;
    for (auto& k : skins) from = from.empty() ? k.where : from;
    size_t cut = from.find(" field ");
    if (cut == std::string::npos) return Describe() + " field " + field;
    return from.substr(0, cut) + " field Skeleton." + field;
}

void Skeleton::Resolve() {
    // Set before any work because SetSkin, called further down, resolves when this is false and
    // would otherwise recurse without end.
    resolvedOnce_ = true;
    auto where = [&](const std::string& w) { return w.empty() ? Describe() : w; };

    boneTransforms_.clear();
    // Bones without a child are erased, so bones and boneTransforms_ keep matching indices.
    for (auto it = bones.begin(); it != bones.end();) {
        Transform* t = it->path.empty() ? nullptr : transform()->Find(it->path);
        if (!t) {
            Log::Error(where(it->where) + ": no child \"" + it->path + "\" for this bone; it is left out");
            it = bones.erase(it);
            continue;
        }
        boneTransforms_.emplace_back(t);
        ++it;
    }

    // Every slot starts with an empty entry. Slots rejected below stay in the list with a null
    // renderer, so the indices of the others, and with them their sorting orders, don't shift.
    resolved_.assign(slots.size(), {});
    for (size_t i = 0; i < slots.size(); ++i) {
        SkeletonSlot& s = slots[i];
        const std::string w = where(s.where);
        if (s.name.empty()) {
            Log::Error(w + ": a slot needs a name; it is left out");
            continue;
        }
        // SlotIndex returns the first match, so a later duplicate sees a different index. With
        // "arm" at 1 and 4, the check at 4 gets 1 and skips that slot.
        if (SlotIndex(s.name) != static_cast<int>(i)) {
            Log::Error(w + ": slot \"" + s.name + "\" is declared twice; the first is used");
            continue;
        }
        const std::string& path = s.path.empty() ? s.name : s.path;
        Transform* t = transform()->Find(path);
        if (!t) {
            Log::Error(w + ": slot \"" + s.name + "\" names no child \"" + path + "\"; it is left out");
            continue;
        }
        auto* r = t->gameObject()->GetComponent<SpriteRenderer>();
        if (!r) r = t->gameObject()->AddComponent<SpriteRenderer>();
        resolved_[i].renderer = r;
        for (auto a = s.attachments.begin(); a != s.attachments.end();) {
            // An attachment with an empty sprite name skips this check and stays selectable.
            if (!a->second.empty() && Sprite::Find(a->second)->isPlaceholder()) {
                Log::Error(w + ".attachments." + a->first + ": no sprite \"" + a->second +
                           "\"; the attachment is left out");
                a = s.attachments.erase(a);
            } else {
                ++a;
            }
        }
        // Runs after the pruning above, so a starting attachment whose sprite was missing is
        // caught too. In that case ShowAttachment is not called, since with no attachment it would
        // clear the sprite the renderer already has.
        if (s.attachment && !s.attachments.contains(*s.attachment)) {
            Log::Error(w + ".attachment: slot \"" + s.name + "\" has no attachment \"" + *s.attachment +
                       "\"; it keeps its sprite");
            s.attachment.reset();
        } else {
            ShowAttachment(i);
        }
    }

    // Skins come after the slots because their entries are checked against the renderers found and
    // the attachments that survived. An empty attachment name is valid and means that the slot
    // shows nothing.
    for (SkeletonSkin& k : skins) {
        const std::string w = where(k.where);
        for (auto e = k.attachments.begin(); e != k.attachments.end();) {
            int si = SlotIndex(e->first);
            bool ok = si >= 0 && resolved_[static_cast<size_t>(si)].renderer;
            if (!ok)
                Log::Error(w + ".attachments." + e->first + ": skin \"" + k.name + "\" names no slot \"" + e->first +
                           "\"; the entry is left out");
            else if (!e->second.empty() && !slots[static_cast<size_t>(si)].attachments.contains(e->second)) {
                Log::Error(w + ".attachments." + e->first + ": slot \"" + e->first + "\" has no attachment \"" +
                           e->second + "\"; the entry is left out");
                ok = false;
            }
            e = ok ? std::next(e) : k.attachments.erase(e);
        }
    }
    // The name is moved out first, so skin stays empty if the lookup fails; SetSkin writes it back
    // on success.
    if (!skin.empty()) {
        std::string wanted;
        std::swap(wanted, skin);
        if (FindSkin(wanted) < 0)
            Log::Error(FieldWhere("skin") + ": no skin \"" + wanted + "\"; no skin is shown");
        else
            SetSkin(wanted);
    }
    ApplySorting();
}

int Skeleton::SlotIndex(const std::string& slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return static_cast<int>(i);
    return -1;
}

int Skeleton::FindSkin(const std::string& skinName) const {
    for (size_t i = 0; i < skins.size(); ++i)
        if (skins[i].name == skinName) return static_cast<int>(i);
    return -1;
}

// Matches the object's own name, not the path in the data: a bone with path "body/arm" is found as
// "arm". If several share a name, the first in list order is returned.
Transform* Skeleton::FindBone(const std::string& boneName) {
    if (!resolvedOnce_) Resolve();
    for (auto& b : boneTransforms_)
        if (b && b->gameObject()->name == boneName) return b.get();
    return nullptr;
}

SpriteRenderer* Skeleton::FindSlot(const std::string& slotName) {
    if (!resolvedOnce_) Resolve();
    int i = SlotIndex(slotName);
    return i < 0 ? nullptr : resolved_[static_cast<size_t>(i)].renderer.get();
}

// Slots without a renderer are skipped, so a position in the result need not equal the slot's
// index.
std::vector<SpriteRenderer*> Skeleton::SlotRenderers() {
    if (!resolvedOnce_) Resolve();
    std::vector<SpriteRenderer*> out;
    for (auto& r : resolved_)
        if (r.renderer) out.push_back(r.renderer.get());
    return out;
}

void Skeleton::ShowAttachment(size_t i) {
    SpriteRenderer* r = resolved_[i].renderer.get();
    if (!r) return;
    const SkeletonSlot& s = slots[i];
    // at() throws on an unknown key, so callers must make sure that the slot has the attachment
    // before they get here.
    r->sprite = s.attachment ? Sprite::Find(s.attachments.at(*s.attachment)) : nullptr;
}

// Passing no attachment clears the slot's sprite. On failure the slot keeps both its recorded
// attachment and what it shows.
bool Skeleton::SetAttachment(const std::string& slotName, const std::optional<std::string>& attachment) {
    if (!resolvedOnce_) Resolve();
    int i = SlotIndex(slotName);
    if (i < 0 || !resolved_[static_cast<size_t>(i)].renderer) {
        Log::Error(Describe() + ": SetAttachment: no slot \"" + slotName + "\"");
        return false;
    }
    SkeletonSlot& s = slots[static_cast<size_t>(i)];
    if (attachment && !s.attachments.contains(*attachment)) {
        Log::Error(Describe() + ": SetAttachment: slot \"" + slotName + "\" has no attachment \"" + *attachment + "\"");
        return false;
    }
    s.attachment = attachment;
    ShowAttachment(static_cast<size_t>(i));
    return true;
}

// Being const, this does not resolve; before that has happened it returns the value as loaded,
// unchecked. An unknown slot and a slot showing nothing both give no value.
std::optional<std::string> Skeleton::GetAttachment(const std::string& slotName) const {
    int i = SlotIndex(slotName);
    return i < 0 ? std::nullopt : slots[static_cast<size_t>(i)].attachment;
}

bool Skeleton::SetSkin(const std::string& skinName) {
    if (!resolvedOnce_) Resolve();
    int k = FindSkin(skinName);
    if (k < 0) {
        Log::Error(Describe() + ": SetSkin: no skin \"" + skinName + "\"");
        return false;
    }
    skin = skinName;
    // Only slots named by the skin change; the others keep what they show, so the look can depend
    // on which skin was set before.
    for (auto& [slotName, attachment] : skins[static_cast<size_t>(k)].attachments)
        SetAttachment(slotName, attachment.empty() ? std::nullopt : std::optional<std::string>(attachment));
    return true;
}

void Skeleton::ApplySorting() {
    for (size_t i = 0; i < resolved_.size(); ++i) {
        SpriteRenderer* r = resolved_[i].renderer.get();
        if (!r) continue;
        r->SetSortingLayerName(sortingLayer);
        // Later slots draw over earlier ones. With sortingOrder 10, slots 0 and 2 get 10 and 12
        // even if slot 1 has no renderer.
        r->sortingOrder = sortingOrder + static_cast<int>(i);
        r->maskInteraction = maskInteraction;
    }
}

void Skeleton::SetSortingOrder(int order) {
    // Resolving applies the old order first; the new one is stored and applied afterwards to all
    // renderers.
    if (!resolvedOnce_) Resolve();
    sortingOrder = order;
    ApplySorting();
}

void Skeleton::SetSortingLayerName(const std::string& layer) {
    if (!resolvedOnce_) Resolve();
    sortingLayer = layer;
    ApplySorting();
}

void Skeleton::SetMaskInteraction(SpriteMaskInteraction mode) {
    if (!resolvedOnce_) Resolve();
    maskInteraction = mode;
    ApplySorting();
}

}  // namespace engine
