/*
 * Turns finger positions into strokes and keeps them in a list that undo, clear and copying work
 * on. AttemptDrawLine creates a pen on its first call and moves it on later ones; HandleLiftMouse
 * ends the stroke, discards the pen and leaves its ribbon behind. The list allTrails holds the
 * ribbons in drawing order, while currentTrailRenderer is set only during a stroke and so decides
 * whether the next call starts or continues one. Undo and clear end an open stroke before they
 * touch the list. SetDrawing rebuilds the list from another surface's ribbons.
 */
#include "src/minigames/craftroom/FreeDrawingDrawable.h"

#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "src/core/PlayMode.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFLog.h"
#include "src/minigames/framework/Minigame.h"

namespace nookery {
ENGINE_REGISTER(FreeDrawingDrawable)

using Quillforge::QFAudioManager;
using Quillforge::QFLog;
using engine::Vector2;
using engine::Vector3;

namespace {
// An unset sound name is skipped without a message, so a surface may leave out any of its sounds.
void PlayOnce(const std::string& sound, const std::string& bank, bool loop = false) {
    if (!sound.empty()) QFAudioManager::Play(sound, bank, loop);
}
}  // namespace

// One event serves all surfaces, created on first use; listeners tell the surfaces apart by the
// first argument.
FreeDrawingDrawable::DrawingChangedEvent& FreeDrawingDrawable::OnDrawingChange() {
    static DrawingChangedEvent event;
    return event;
}

// Strokes already lying under trailParent join the list, so undo and clear can remove them too.
void FreeDrawingDrawable::Start() {
    if (!trailParent) return;
    for (engine::Transform* child : trailParent->children()) allTrails.push_back(child->gameObject());
}

// Without a material the answer is opaque black.
engine::Color FreeDrawingDrawable::CurrentColor() const {
    return trailRendererMaterial ? trailRendererMaterial->color : engine::Color{0, 0, 0, 1};
}

void FreeDrawingDrawable::AttemptDrawLine(Vector3 p) {
    // A zero lastMousePosition marks the start of a stroke, so the jump from the end of one stroke
    // to the start of the next is not added to the distance.
    if (lastMousePosition != Vector2{}) totalMouseDistanceTraveled += Vector2::Distance(lastMousePosition, {p.x, p.y});
    float baseZ = trailParent ? trailParent->position().z : 0.0f;
    if (!currentTrailRenderer) {
        if (!trailRendererPrefab) {
            QFLog::LogError(gameObject()->name + ": trailRendererPrefab is not set, so nothing is drawn");
            return;
        }
        // This count does not drop on undo, so a new stroke never reuses a depth. With a base and
        // offset of 0 and a step of -0.001, the third stroke lies at z = -0.003.
        numberOfTrailsCreated += 1;
        // Each stroke lies one layer step in front of the one before.
        float z = baseZ + trailrendererOffset + trailRendererLayerDistance * static_cast<float>(numberOfTrailsCreated);
        TrailRendererWith2DCollider* pen =
            engine::Instantiate(trailRendererPrefab.get(), Vector3{p.x, p.y, z}, engine::Quaternion::identity());
        pen->BeginAtPen();  // clones are placed after their set-up has run
        currentTrailRenderer = pen;
        pen->ChangeTrailMaterial(trailRendererMaterial.get());
        pen->transform()->SetParent(trailParent.get(), true);
        if (pen->trail) {
            // The ribbon moves out from under the pen to become its sibling, because
            // HandleLiftMouse destroys the pen and the ribbon has to outlive it.
            pen->trail->transform()->SetParent(pen->transform()->parent(), true);
            if (!PlayMode::InMinigame()) pen->ChangeColliderEnabled(false);
            // The ribbon is listed as soon as the stroke begins, so NumTrails already includes a
            // stroke still being drawn.
            allTrails.push_back(pen->trail.get());
        }
    }
    float z = baseZ + trailrendererOffset + trailRendererLayerDistance * static_cast<float>(numberOfTrailsCreated);
    currentTrailRenderer->transform()->SetPosition({p.x, p.y, z});
    lastMousePosition = {p.x, p.y};
    // The drawing sound loops, so it is started once per stroke and not on every move.
    if (!isPlayingSound) {
        PlayOnce(paintingSound, audioBankName, true);
        isPlayingSound = true;
    }
}

// Ends the stroke in a fixed order: bring the ribbon up to date, drop it if it is too short, check
// the challenge, discard the pen, switch sounds, then report.
void FreeDrawingDrawable::HandleLiftMouse() {
    // Only the end of a stroke sounds and reports a change: a finger dragged off the paper lifts every frame.
    TrailRendererWith2DCollider* pen = currentTrailRenderer.get();
    if (!pen) return;
    pen->UpdateTrail();  // the pen's last move may not have reached its ribbon yet this frame
    bool kept = true;
    if (pen->centerPositions.size() < 2) {
        // A tap without a move leaves an invisible one-point stroke: it would only fill the paper's quota.
        kept = false;
        if (pen->trail) {
            engine::GameObject* ribbon = pen->trail.get();
            // The entry is removed by identity before the ribbon is destroyed, so the list keeps
            // no reference to a dead object.
            std::erase_if(allTrails, [&](const engine::Ref<engine::GameObject>& t) { return t.get() == ribbon; });
            engine::Destroy(ribbon);
        }
    }
    // A kept stroke in a minigame may be the colour a challenge step asks for.
    if (kept && PlayMode::InMinigame() && Minigame::Available()) Minigame::Instance()->CheckChallenge(pen->trailMaterial.get());
    pen->StopDrawingParticles();
    pen->pausing = true;
    engine::Destroy(pen->gameObject());
    // From here Drawing() is false and the next AttemptDrawLine starts a new pen.
    currentTrailRenderer = nullptr;
    lastMousePosition = {};
    // The loop must stop before the end sound starts; the other way round, this call would cut off
    // the end sound as well.
    QFAudioManager::StopSounds();
    PlayOnce(paintingEndSound, audioBankName);
    isPlayingSound = false;
    if (kept) FireChangeEvent();
}

// Builds the stroke list only if someone listens, and leaves out ribbons that no longer exist.
void FreeDrawingDrawable::FireChangeEvent() {
    DrawingChangedEvent& event = OnDrawingChange();
    if (event.Empty()) return;
    // No wall of surfaces answers for this one yet: it is a surface of its own.
    int index = -1;
    std::vector<engine::GameObject*> trails;
    for (const auto& t : allTrails)
        if (t) trails.push_back(t.get());
    event.Invoke(this, index, trails);
}

// The caller must make sure the list is not empty, since back() on an empty vector is undefined.
// The entry leaves the list before its object is destroyed.
void FreeDrawingDrawable::DeleteLast(bool playSounds) {
    engine::GameObject* last = allTrails.back().get();
    allTrails.pop_back();
    if (last) engine::Destroy(last);
    if (playSounds) PlayOnce(eraseSound, audioBankName);
}

void FreeDrawingDrawable::DeleteLastTrail(bool playSounds, bool fireChangeEvent) {
    // A second finger can press undo mid-stroke: the stroke ends first, so its pen never loses its ribbon.
    if (Drawing()) HandleLiftMouse();
    if (allTrails.empty()) return;
    engine::GameObject* last = allTrails.back().get();
    allTrails.pop_back();
    if (last) engine::Destroy(last);
    if (fireChangeEvent) FireChangeEvent();
    if (playSounds) PlayOnce(eraseSound, audioBankName);
}

// Listeners hear of the clearing once, after the last stroke is gone, and not once per stroke. The
// event is raised even if the paper was already empty.
void FreeDrawingDrawable::ClearAllTrails(bool playSounds, bool fireChangeEvent) {
    if (Drawing()) HandleLiftMouse();
    while (!allTrails.empty()) DeleteLast(playSounds);
    if (fireChangeEvent) FireChangeEvent();
    if (playSounds) PlayOnce(resetSound, audioBankName);
}

void FreeDrawingDrawable::ChangePaintColor(engine::Material* newColor) {
    trailRendererMaterial = newColor;
    // A change in the middle of a stroke also reaches the pen in use, not just later strokes.
    if (currentTrailRenderer) currentTrailRenderer->ChangeTrailMaterial(newColor);
    PlayOnce(selectPaintSound, audioBankName);
}

// Replaces the strokes with copies of the given ones. A pen is created for each only to obtain a
// ribbon, then paused and destroyed; null entries are skipped.
void FreeDrawingDrawable::SetDrawing(const std::vector<engine::GameObject*>& drawings) {
    ClearAllTrails(false, false);
    if (!trailRendererPrefab) {
        if (!drawings.empty()) QFLog::LogError(gameObject()->name + ": trailRendererPrefab is not set, so no drawing is copied");
        return;
    }
    for (engine::GameObject* given : drawings) {
        if (!given) continue;
        TrailRendererWith2DCollider* pen =
            engine::Instantiate(trailRendererPrefab.get(), Vector3{}, engine::Quaternion::identity());
        engine::GameObject* ribbon = pen->trail.get();
        pen->pausing = true;
        engine::Destroy(pen->gameObject());
        if (!ribbon) continue;
        ribbon->transform()->SetParent(trailParent.get(), false);
        // Copying the local position puts the stroke at the same place on this paper, wherever the
        // two surfaces stand in the world.
        ribbon->transform()->SetLocalPosition(given->transform()->localPosition());
        // Each copy gets a mesh object of its own, while the material below is shared with the
        // source. A source without a mesh yields an empty ribbon that still takes its place in the
        // list.
        auto copy = std::make_shared<engine::Mesh>();
        if (auto* filter = given->GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh()) {
            const engine::Mesh& source = *filter->sharedMesh();
            copy->SetVertices(source.vertices);
            copy->SetTriangles(source.triangles);
            copy->SetUVs(source.uv);
            copy->SetColors(source.colors);
        }
        if (auto* filter = ribbon->GetComponent<engine::MeshFilter>()) filter->SetMesh(copy);
        auto* from = given->GetComponent<engine::MeshRenderer>();
        if (auto* to = ribbon->GetComponent<engine::MeshRenderer>(); to && from) to->SetSharedMaterial(from->sharedMaterial());
        // Appending in the given order keeps the oldest stroke first, so undo here removes the
        // same stroke as on the source.
        allTrails.push_back(ribbon);
    }
}

}  // namespace nookery
