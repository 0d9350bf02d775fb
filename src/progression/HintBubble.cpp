/*
 * Keeps a bubble beside a followed object and scales its picture to the cloud. Awake records the
 * default offset and scales, Configure starts the following, LateUpdate moves the bubble, and
 * ResetBubble undoes the scaling and the following. Awake must run before SetSprite for the
 * picture to be fitted.
 */
#include "src/progression/HintBubble.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {

ENGINE_REGISTER(HintBubble)

void HintBubble::Awake() {
    if (!spriteTransform) spriteTransform = transform()->Find(kPictureChildName);
    defaultFollowOffset = followOffset;
    defaultLocalScale = transform()->localScale();
    if (spriteTransform) spriteDefaultLocalScale = spriteTransform->localScale();
    initialised = true;
}

void HintBubble::LateUpdate() {
    if (!following) return;
    engine::GameObject* target = followObject.get();
    if (!target) {
        // The followed object is gone: the bubble goes back to its pool state.
        ResetBubble();
        gameObject()->SetActive(false);
        return;
    }
    transform()->SetPosition(target->transform()->position() + followOffset);
}

void HintBubble::Configure() {}

void HintBubble::Configure(engine::GameObject* follow, engine::Vector3 offset) {
    followObject = follow;
    // Starts from the saved default, so offsets do not pile up when a bubble is reused: a default
    // of (2, 0.5, 0) plus (1, 0, 0) gives (3, 0.5, 0) on every such call.
    followOffset = defaultFollowOffset + offset;
    following = true;
}

void HintBubble::ResetBubble() {
    transform()->SetLocalScale(defaultLocalScale);
    if (spriteTransform) spriteTransform->SetLocalScale(spriteDefaultLocalScale);
    following = false;
    followObject = nullptr;
}

void HintBubble::SetSprite(engine::Sprite* sprite) {
    if (image) image->sprite = sprite;
    if (spriteRenderer) spriteRenderer->sprite = sprite;
    FitPicture();
}

void HintBubble::FitPicture() {
    if (!initialised || !autoResizeSprite || !spriteTransform || !cloudBigTransform) return;
    if (!spriteRenderer || !spriteRenderer->sprite) {
        transform()->SetLocalScale(defaultLocalScale);
        spriteTransform->SetLocalScale(spriteDefaultLocalScale);
        return;
    }
    auto* cloud = cloudBigTransform->GetComponent<engine::SpriteRenderer>();
    if (!cloud) {
        engine::Log::Error(this, "cloudBigTransform has no SpriteRenderer");
        return;
    }
    engine::Vector3 e = spriteRenderer->bounds().extents;
    engine::Vector3 c = cloud->bounds().extents;
    if (e.x <= 0 || e.y <= 0) return;  // an empty picture cannot be scaled to fit
    // The longer side decides. With picture extents (2, 1) and cloud extents (4, 3), x is used: 4
    // / 2 * 0.75 = 1.5, which widens the picture to 3, three quarters of the cloud's 4.
    float factor = (e.x < e.y ? c.y / e.y : c.x / e.x) * kPictureFill;
    engine::Vector3 s = spriteTransform->localScale();
    spriteTransform->SetLocalScale({s.x * factor, s.y * factor, s.z});
}

}  // namespace nookery
