/*
 * Stickers are held and released here, with heldEasterObjects as the record of what is on the
 * poster. Awake finds the placeholder renderers on the anchors, and AnchorFor and PlaceholderFor
 * then map a sticker's part to its place. Holding pins the sticker there and changes its scale,
 * physics, state and glow; dropping reverses this, using the scale the sticker saved in its own
 * Start. A drop is passed on to each version of the poster, while a copied poster rebuilds its
 * list from the source through the copy map.
 */
#include "src/props/EasterPoster.h"

#include <algorithm>

#include "engine/base/Enum.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/props/HolderVersions.h"
#include "src/services/QFAnalyticsManager.h"
#include "src/shell/rooms/RoomManager.h"

namespace nookery {
ENGINE_REGISTER(EasterPoster)
ENGINE_REGISTER(EasterMoveableObject)

void EasterMoveableObject::Start() {
    MoveableObject::Start();
    // Saved before any poster sets the scale to 1, so that DropEasterObject can give the sticker
    // its own size back.
    originalScale = transform()->localScale();
}

void EasterPoster::Awake() {
    ObjectHolder::Awake();
    // An unset anchor, or one without a sprite renderer, leaves that placeholder null, and the
    // code that uses placeholders tests for this.
    auto take = [](const engine::Ref<engine::Transform>& anchor) -> engine::SpriteRenderer* {
        return anchor ? anchor->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    };
    leftEarRenderer = take(leftEarAnchor);
    rightEarRenderer = take(rightEarAnchor);
    leftEyeRenderer = take(leftEyeAnchor);
    rightEyeRenderer = take(rightEyeAnchor);
    mouthRenderer = take(mouthAnchor);
    tailRenderer = take(tailAnchor);
}

engine::Transform* EasterPoster::AnchorFor(EasterPosterType type) const {
    switch (type) {
        case EasterPosterType::LeftEar: return leftEarAnchor.get();
        case EasterPosterType::RightEar: return rightEarAnchor.get();
        case EasterPosterType::LeftEye: return leftEyeAnchor.get();
        case EasterPosterType::RightEye: return rightEyeAnchor.get();
        case EasterPosterType::Mouth: return mouthAnchor.get();
        case EasterPosterType::Tail: return tailAnchor.get();
    }
    return nullptr;
}

engine::SpriteRenderer* EasterPoster::PlaceholderFor(EasterPosterType type) const {
    switch (type) {
        case EasterPosterType::LeftEar: return leftEarRenderer.get();
        case EasterPosterType::RightEar: return rightEarRenderer.get();
        case EasterPosterType::LeftEye: return leftEyeRenderer.get();
        case EasterPosterType::RightEye: return rightEyeRenderer.get();
        case EasterPosterType::Mouth: return mouthRenderer.get();
        case EasterPosterType::Tail: return tailRenderer.get();
    }
    return nullptr;
}

bool EasterPoster::HoldObject(InteractiveObject* objectToHold) {
    auto* sticker = dynamic_cast<EasterMoveableObject*>(objectToHold);
    // Refusing a sticker that is already held keeps it from entering the list twice.
    if (!sticker || sticker->IsBeingHeld()) return false;
    HoldEasterObject(sticker);
    ObjectHolder::SetAccessoryLayer(sticker);
    return true;
}

void EasterPoster::HoldEasterObject(EasterMoveableObject* sticker) {
    EasterPosterType type = sticker->EasterPosterType();
    engine::SpriteRenderer* placeholder = PlaceholderFor(type);
    // The tail is drawn behind: it moves to the Background layer, one below its placeholder's
    // order, so an order of 5 there gives the tail 4. DropEasterObject undoes this.
    if (type == EasterPosterType::Tail && placeholder) {
        auto& defaults = sticker->GetDefaultRendererValues();
        if (!defaults.empty() && defaults.front().spriteRendererReference) {
            defaults.front().spriteRendererReference->SetSortingLayerName("Background");
            defaults.front().spriteRendererReference->sortingOrder = placeholder->sortingOrder - 1;
        }
    }
    // Without an anchor the sticker stays where it was let go, but still counts as held.
    if (engine::Transform* anchor = AnchorFor(type)) sticker->transform()->SetPosition(anchor->position());
    if (placeholder) placeholder->SetEnabled(false);
    sticker->transform()->SetLocalScale({1, 1, 1});
    // A kinematic body isn't moved by gravity or forces, so the sticker stays on its anchor.
    if (engine::Rigidbody* body = sticker->GetRigidbody()) body->SetIsKinematic(true);
    sticker->SetState(InteractionState::None);
    sticker->SetGlow(0);
    sticker->SetIsBeingHeld(true);
    // Added before the visibility test, so a poster out of view keeps its list right too, and the
    // count below includes this sticker.
    heldEasterObjects.emplace_back(sticker);

    engine::Renderer* first = FirstRenderer();
    if (!first || !first->isVisible()) return;
    // Stickers are counted, not parts: six that include two left ears also complete the poster.
    // Taking one off and putting it back brings the count to six again and repeats the
    // celebration.
    if (static_cast<int>(heldEasterObjects.size()) >= holdCountTotal) {
        if (onCompleteParticle) onCompleteParticle->Play(true);
        Quillforge::QFAudioManager::Play(onCompleteSound, onCompleteSoundBank);
    } else {
        if (onHoldParticle) onHoldParticle->Play(true);
        Quillforge::QFAudioManager::Play(onHoldSound, onHoldSoundBank);
    }
    if (auto* analytics = Quillforge::QFAnalyticsManager::IfAvailable()) {
        RoomManager* rooms = RoomManager::IfAvailable();
        analytics->SendEasterPosterEvent(engine::EnumName(type), rooms ? engine::EnumName(rooms->GetRoom()) : "");
    }
}

void EasterPoster::DropObject(InteractiveObject* objectToDrop) {
    auto* sticker = dynamic_cast<EasterMoveableObject*>(objectToDrop);
    if (!sticker) return;
    // Each version lets go of its own version of this very sticker: another sticker of the same type may
    // be on the poster too, and must stay.
    auto own = holders::OwnVersions(sticker);
    for (InteractiveObject* v : holders::VersionsOf(this)) {
        auto* poster = dynamic_cast<EasterPoster*>(v);
        if (!poster) continue;
        for (auto& held : poster->heldEasterObjects)
            if (held && holders::Contains(own, held.get())) {
                // This call erases the entry from the list being walked, so the loop has to stop
                // straight after it.
                poster->DropEasterObject(held.get());
                break;
            }
    }
}

void EasterPoster::DropEasterObject(EasterMoveableObject* sticker) {
    if (!sticker) return;
    EasterPosterType type = sticker->EasterPosterType();
    auto it = std::find_if(heldEasterObjects.begin(), heldEasterObjects.end(),
                           [&](const auto& s) { return s.get() == sticker; });
    // Erased before the check below, or the sticker would count as still covering its own
    // placeholder. With two left ears on, removing one keeps the placeholder hidden and removing
    // the second shows it.
    if (it != heldEasterObjects.end()) heldEasterObjects.erase(it);
    // The placeholder shows again once no sticker of its part is left on.
    bool stillCovered = std::any_of(heldEasterObjects.begin(), heldEasterObjects.end(),
                                    [&](const auto& s) { return s && s->EasterPosterType() == type; });
    if (engine::SpriteRenderer* placeholder = PlaceholderFor(type); placeholder && !stillCovered)
        placeholder->SetEnabled(true);
    if (type == EasterPosterType::Tail) {
        auto& defaults = sticker->GetDefaultRendererValues();
        if (!defaults.empty() && defaults.front().spriteRendererReference) {
            // The tail is now being carried, so it goes to the front layer and gets its default
            // order back.
            defaults.front().spriteRendererReference->SetSortingLayerName("Foreground");
            defaults.front().spriteRendererReference->sortingOrder = defaults.front().defaultSortOrder;
        }
    }
    sticker->transform()->SetLocalScale(sticker->OriginalScale());
    if (engine::Rigidbody* body = sticker->GetRigidbody()) body->SetIsKinematic(false);
    // The sticker goes to Moving rather than None, because it leaves the poster in the child's
    // hand.
    sticker->SetState(InteractionState::Moving);
    sticker->SetGlow(1);
    sticker->SetIsBeingHeld(false);
}

void EasterPoster::TakeOverCopyState(const InteractiveObject& source, const CopyMap& map) {
    ObjectHolder::TakeOverCopyState(source, map);
    auto* poster = dynamic_cast<const EasterPoster*>(&source);
    if (!poster) return;
    // The source's list names the source's stickers. Each is swapped for its counterpart in the
    // map, and one without a counterpart is left out, so this poster never holds another copy's
    // sticker.
    heldEasterObjects.clear();
    for (auto& s : poster->heldEasterObjects) {
        auto it = s ? map.find(s.get()) : map.end();
        if (it != map.end()) heldEasterObjects.emplace_back(dynamic_cast<EasterMoveableObject*>(it->second));
    }
}

}  // namespace nookery
