#pragma once
// One key of the floor piano mat. A tap on its first step presses it: the key lights for keyPressTime,
// its particles play and the step's sound plays; a tap while it is down gives neither sound nor light.
// The key is silent otherwise (the touch dispatcher's own tap sound does nothing here).
//   { "type": "FloorPianoKey", "repeatListWhenFinished": true, "triggerEvents": ["Steps/Playroom/PianoKey_C"],
//     "highlightedKeyRenderer": "#301/SpriteRenderer", "keyPressParticles": "#302/ParticleSystem", "keyPressTime": 0.4 }
#include "engine/fx/ParticleSystem.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "src/shell/events/ClickEvent.h"

namespace nookery {

class FloorPianoKey : public ClickEvent {
    ENGINE_OBJECT(FloorPianoKey, ClickEvent)
public:
    engine::Ref<engine::SpriteRenderer> highlightedKeyRenderer;  // shown while the key is down
    engine::Ref<engine::ParticleSystem> keyPressParticles;       // optional
    float keyPressTime = 0.4f;
    template <class V>
    void Fields(V& v) {
        v("highlightedKeyRenderer", highlightedKeyRenderer);
        v("keyPressParticles", keyPressParticles);
        v("keyPressTime", keyPressTime);
    }

    bool keyIsBusy = false;

    FloorPianoKey() { repeatListWhenFinished = true; }

    void Start() override;
    void OnDisable() override;
    void AddExtraFunctionsToTriggers() override;
    void TriggerSound() override {}

    void PressKey(InteractiveObject* obj);
    engine::Routine PressKeyForTime(float time);
    void ShowKeyPressed(bool pressed);
    void PlayKeyParticles();
};

}  // namespace nookery
