#pragma once
// A skeleton over a character's transform tree. Bones are child transforms (clips move them like any
// other child); slots are the sprite renderers that draw the character, in draw order, each showing one of
// its named attachments (a sprite) or none; skins are named slot -> attachment maps laid over the slots.
// The whole skeleton sorts as one: every slot takes the skeleton's sorting layer and mask interaction, and
// its order is the skeleton's order plus its place in the slot list.
//
//   { "type": "Skeleton", "sortingOrder": 20,
//     "bones": ["Body", "Body/Head", "Body/ArmLeft"],
//     "slots": [ { "name": "Body", "path": "Body", "attachment": "Body",
//                  "attachments": { "Body": "Cat_Body", "BodyOrange": "Cat_Body_Orange" } },
//                { "name": "Hair_front", "path": "Body/Head/Hair_front", "attachments": { "Bob": "Hair_Bob" } } ],
//     "skins": [ { "name": "Orange", "attachments": { "Body": "BodyOrange" } } ], "skin": "" }
//
// A slot's path names a child that has (or is given) a SpriteRenderer; without a path the slot's name is
// the path. Unknown bones, slots, attachments, sprites and skins in the file are logged with the file and
// field and that entry is left out; the rest still shows.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

class ReadContext;

struct SkeletonBone {
    std::string path;
    std::string where;  // file and field, for messages
};
bool EngineRead(const nlohmann::json& j, SkeletonBone& bone, ReadContext& ctx);

struct SkeletonSlot {
    std::string name;
    std::string path;
    std::map<std::string, std::string> attachments;  // attachment name -> sprite name
    std::optional<std::string> attachment;           // shown now; none: nothing drawn
    std::string where;
};
bool EngineRead(const nlohmann::json& j, SkeletonSlot& slot, ReadContext& ctx);

struct SkeletonSkin {
    std::string name;
    std::map<std::string, std::string> attachments;  // slot name -> attachment name ("" for none)
    std::string where;
};
bool EngineRead(const nlohmann::json& j, SkeletonSkin& skin, ReadContext& ctx);

class Skeleton : public Behaviour {
    ENGINE_OBJECT(Skeleton, Behaviour)
public:
    std::vector<SkeletonBone> bones;
    std::vector<SkeletonSlot> slots;  // draw order, back to front
    std::vector<SkeletonSkin> skins;
    std::string skin;  // the skin shown; empty: none
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    template <class V>
    void Fields(V& v) {
        v("bones", bones);
        v("slots", slots);
        v("skins", skins);
        v("skin", skin);
        v("sortingLayer", sortingLayer);
        v("sortingOrder", sortingOrder);
        v("maskInteraction", maskInteraction);
    }

    // ---- Lookups (null when there is none of that name) ----
    Transform* FindBone(const std::string& name);  // by the bone object's name
    SpriteRenderer* FindSlot(const std::string& name);
    int SlotIndex(const std::string& name) const;  // -1 when none
    // The slot renderers in draw order (unusable slots left out).
    std::vector<SpriteRenderer*> SlotRenderers();

    // ---- Attachments and skins (an unknown name is logged with the character; nothing changes) ----
    bool SetAttachment(const std::string& slot, const std::optional<std::string>& attachment);
    std::optional<std::string> GetAttachment(const std::string& slot) const;
    bool SetSkin(const std::string& name);
    const std::string& CurrentSkin() const { return skin; }

    // ---- Sorting of the whole ----
    void SetSortingOrder(int order);
    void SetSortingLayerName(const std::string& layer);
    void SetMaskInteraction(SpriteMaskInteraction mode);

    void Awake() override;

private:
    struct Resolved {
        Ref<SpriteRenderer> renderer;  // null: the slot is left out
    };
    void Resolve();
    void ApplySorting();
    void ShowAttachment(size_t slot);
    std::string Describe() const;
    std::string FieldWhere(const std::string& field) const;
    int FindSkin(const std::string& name) const;

    std::vector<Resolved> resolved_;
    std::vector<Ref<Transform>> boneTransforms_;
    bool resolvedOnce_ = false;
};

}  // namespace engine
