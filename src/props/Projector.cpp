/*
 * Shows one sprite from a list, fitted to a common size. A click raises a static event that each
 * enabled projector hears, the clicked one included, and each advances its own index, so copies
 * stay in step if they began at the same one. SetSilhouette serves both enabling and clicking: it
 * wraps the index, sets the sprite, scales it, then places it.
 */
#include "src/props/Projector.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/decorating/MetagameArea.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/shell/rooms/RoomPoolable.h"

namespace nookery {
ENGINE_REGISTER(Projector)

engine::Vector3 Projector::originalLocalScale{};
engine::Event<> Projector::OnProjectorClicked;

namespace {
// The room whose copies the silhouettes stand in; none outside a room.
Room* ActiveRoom() {
    RoomManager* rooms = RoomManager::IfAvailable();
    return rooms ? rooms->ActiveRoom() : nullptr;
}
}  // namespace

void Projector::Awake() {
    // Zero means not captured yet. Later projectors must not overwrite the value, since their
    // silhouette may already carry a fitted scale.
    if (originalLocalScale == engine::Vector3{} && silhouetteTransform)
        originalLocalScale = silhouetteTransform->localScale();
    if (silhouettes.empty()) engine::Log::Error(this, "silhouettes is empty: the projector shows nothing and stays still");
    if (!silhouetteTransform || !silhouetteRenderer)
        engine::Log::Error(this, "silhouetteTransform or silhouetteRenderer is not set: there is no silhouette to show");
}

void Projector::OnEnable() {
    OnProjectorClicked.Add(this, &Projector::OnClick);
    SetSilhouette(false);
    // Enabled with its room, before the room has made its copies: there is no wall to stand on yet.
    if (Room* room = ActiveRoom(); room && !room->HasStarted()) StartRoutine(StandOnWallOnceTheRoomHasStarted());
}

void Projector::OnDisable() { OnProjectorClicked.Remove(this, &Projector::OnClick); }

void Projector::OnPointerClick(engine::ui::PointerEventData&) { OnProjectorClicked.Invoke(); }

void Projector::OnClick() {
    if (silhouettes.empty()) return;
    index = (index + 1) % static_cast<int>(silhouettes.size());
    SetSilhouette(true);
}

void Projector::SetSilhouette(bool playEffects) {
    if (silhouettes.empty() || !silhouetteRenderer || !silhouetteTransform) return;
    int count = static_cast<int>(silhouettes.size());
    // Wraps any index into the list, negatives too: with 4 silhouettes, 9 becomes 1, and -1
    // becomes (-1 + 4) % 4 = 3.
    index = ((index % count) + count) % count;
    engine::Sprite* sprite = silhouettes[static_cast<size_t>(index)];
    silhouetteRenderer->sprite = sprite;
    if (playEffects) {
        if (projectorPfx) projectorPfx->Play();
        if (silhouettePfx) silhouettePfx->Play();
        if (!audioBankName.empty() && !audioClipName.empty())
            Quillforge::QFAudioManager::Play(audioClipName, audioBankName);
    }
    if (!sprite) return;
    engine::Vector3 size = sprite->bounds().size();
    float m = std::max(size.x, size.y);
    if (m <= 0) return;
    // Dividing by the longer side evens out sprite sizes: with an original scale of 3, a 4 by 2
    // sprite gets 0.75, so its longer side is 4 * 0.75 = 3.
    engine::Vector3 scale = originalLocalScale / m;
    silhouetteTransform->SetLocalScale(scale);
    // Must follow the scaling, because the height above the wall's bottom depends on the new
    // scale.
    StandOnWall();
    if (silhouettePfx && scale.y != 0) {
        engine::Vector3 p = silhouettePfx->transform()->localPosition();
        // Dividing by the scale turns the drawn height back into the silhouette's own units, and
        // half of that is used: a height of 1.5 at scale 0.75 gives 1.
        p.y = silhouetteRenderer->bounds().size().y / scale.y * 0.5f;
        silhouettePfx->transform()->SetLocalPosition(p);
    }
}

void Projector::StandOnWall() {
    Room* room = ActiveRoom();
    if (!room || !room->HasStarted() || !silhouetteTransform) return;
    RoomIndex middle = RoomManager::Instance()->GetRoomInstanceClosestToMiddleOfScreen();
    if (!middle.instance || !middle.instance->metagameArea) return;
    engine::Vector3 p = silhouetteTransform->position();
    p.y = middle.instance->metagameArea->GetBottomOfWallY() + 0.1f * silhouetteTransform->localScale().y;
    silhouetteTransform->SetPosition(p);
}

engine::Routine Projector::StandOnWallOnceTheRoomHasStarted() {
    // The wait also ends when there is no active room, so it cannot hang on one that has gone;
    // StandOnWall checks the room again.
    co_await engine::Until([this] {
        Room* room = ActiveRoom();
        return !room || room->HasStarted();
    });
    StandOnWall();
}

}  // namespace nookery
