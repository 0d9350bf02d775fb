/*
 * Opens or closes a tooltip by its horizontal place in the camera's view. Each physics step writes
 * the animator's bool, while two flags limit the sounds to changes of side.
 */
#include "src/shell/ui/effects/TooltipShow.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"

namespace nookery {

ENGINE_REGISTER(TooltipShow)

void TooltipShow::Awake() { anim = GetComponent<engine::Animator>(); }

void TooltipShow::Start() { cam = engine::Camera::main(); }

void TooltipShow::PlaySound(const std::string& clip, const std::string& bank, bool loop) {
    Quillforge::QFAudioManager::Play(clip, bank, loop, 1.0f, 0.1f);
}

void TooltipShow::FixedUpdate() {
    engine::Camera* c = cam.get();
    if (!c) return;
    xPos = c->WorldToViewportPoint(transform()->position()).x;
    // With 0.1 the tooltip is open from 0.1 to 0.9 inclusive; height is not tested.
    bool inside = xPos >= showDistance && xPos <= 1 - showDistance;
    if (engine::Animator* a = anim.get(); a && a->HasController()) a->SetBool("Show", inside);
    if (inside) {
        // Each sound arms the other. Both flags start true, so the first check plays one sound
        // whichever side it finds.
        if (canPlayOpenSound) {
            canPlayCloseSound = true;
            PlaySound("MinigameBoxOpen", "Generic_SFX", false);
            canPlayOpenSound = false;
        }
    } else if (canPlayCloseSound) {
        canPlayOpenSound = true;
        PlaySound("MinigameBoxClose", "Generic_SFX", false);
        canPlayCloseSound = false;
    }
}

}  // namespace nookery
