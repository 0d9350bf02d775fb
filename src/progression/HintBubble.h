#pragma once
// A small world-space cloud beside a room object or a character, showing the picture of the subtask to do
// there. It follows its object late in every frame and fits the picture into the cloud. The bubbles live in
// a pool and are handed out one per target; the minigame framework derives its in-minigame bubble from it.
//
// Scene set-up (a pooled bubble):
//   { "id": 40, "name": "HintBubble", "components": [ { "type": "HintBubble", "spriteRenderer": "#42/SpriteRenderer",
//       "cloudBigTransform": "#41/Transform", "followOffset": [2, 0.5, 0] } ],
//     "children": the cloud (id 41, a SpriteRenderer) and the picture "Bit_Phone_Small" (id 42, a SpriteRenderer) }
#include "engine/art/Sprite.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace nookery {

class HintBubble : public engine::Behaviour {
    ENGINE_OBJECT(HintBubble, engine::Behaviour)
public:
    static constexpr float kPictureFill = 0.75f;  // of the cloud, along the picture's longer side
    static constexpr const char* kPictureChildName = "Bit_Phone_Small";

    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // shows the subtask picture
    engine::Sprite* completeSprite = nullptr;            // for the minigame bubble
    engine::Ref<engine::Transform> cloudBigTransform;    // the cloud; its bounds limit the picture
    engine::Ref<engine::Transform> spriteTransform;      // the picture; "Bit_Phone_Small" when empty
    engine::Ref<engine::GameObject> completeGO;          // for the minigame bubble
    engine::Ref<engine::GameObject> bgSpriteIfNeeded;    // for the minigame bubble
    engine::Vector3 followOffset{2.0f, 0.5f, 0.0f};
    bool autoResizeSprite = true;
    engine::Ref<engine::ui::Image> image;  // optional second picture target
    template <class V>
    void Fields(V& v) {
        v("spriteRenderer", spriteRenderer);
        v("completeSprite", completeSprite);
        v("cloudBigTransform", cloudBigTransform);
        v("spriteTransform", spriteTransform);
        v("completeGO", completeGO);
        v("bgSpriteIfNeeded", bgSpriteIfNeeded);
        v("followOffset", followOffset);
        v("autoResizeSprite", autoResizeSprite);
        v("image", image);
    }

    // Run time.
    engine::Vector3 defaultLocalScale{1, 1, 1};
    engine::Vector3 spriteDefaultLocalScale{1, 1, 1};
    engine::Vector3 defaultFollowOffset;
    engine::Ref<engine::GameObject> followObject;
    bool following = false;
    bool initialised = false;

    // The creation hook: finds the picture child, remembers the default scales and offset.
    void Awake() override;
    void LateUpdate() override;

    // Nothing here; the minigame bubble sets itself up.
    virtual void Configure();
    // Follows the object at the default offset plus `offset`.
    virtual void Configure(engine::GameObject* follow, engine::Vector3 offset);
    // Both default scales back; follows nothing.
    virtual void ResetBubble();
    // Shows the sprite (none restores the default scales) and fits it into the cloud.
    virtual void SetSprite(engine::Sprite* sprite);

private:
    void FitPicture();
};

}  // namespace nookery
