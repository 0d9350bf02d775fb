#pragma once
// Soap bubbles: emitters that fill the scene with bubbles in random palette colours. A press of the
// pointer arms a pointer collider for one frame where the finger is; a bubble entering it pops (through
// the relay on each emitter) and plays the sound of its colour. Palette colours must lie on the 1/255
// grid, since a popped bubble's colour comes back in 8-bit channels and is matched exactly.
//   { "type": "BubbleManager", "particles": ["#1801/ParticleSystem", "#1802/ParticleSystem"],
//     "colours": [{"color": "#FF6F91", "clipName": "BubbleC"}, ...], "audioBankName": "Bubbles",
//     "mouseCollider": "#1805/BoxCollider" }
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace nookery {

// One palette entry: a bubble colour and the sound its bubbles make.
struct ColorSound {
    engine::Color color;
    std::string clipName;
    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("clipName", clipName);
    }
};

class BubbleManager : public engine::Behaviour {
    ENGINE_OBJECT(BubbleManager, engine::Behaviour)
public:
    using ColorSound = nookery::ColorSound;

    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    std::vector<ColorSound> colours;  // make sure the colours are divisible by 255 for colour comparison
    std::string audioBankName;
    engine::Ref<engine::Collider> mouseCollider;
    float maxSize = 0.75f;
    float maxSpeed = 0.5f;
    float emissionRate = 1;
    engine::Ref<engine::Camera> cam;
    template <class V>
    void Fields(V& v) {
        v("particles", particles);
        v("colours", colours);
        v("audioBankName", audioBankName);
        v("mouseCollider", mouseCollider);
        v("maxSize", maxSize);
        v("maxSpeed", maxSpeed);
        v("emissionRate", emissionRate);
        v("cam", cam);
    }

    void Start() override;
    void Update() override;
    engine::Color RandomColour() const;
    void SetParticleValues();
    engine::Routine SetColliderPosition(float x, float y, float z);
    // Plays the sound of the popped bubble's colour (the last equal palette entry); nothing without one.
    void BubblePop(engine::Color poppedBubbleColour);
    // The palette entry's sound for that colour, "" when none matches.
    std::string ClipFor(engine::Color colour) const;
    static bool OnByteGrid(engine::Color c);

protected:
    // The bathroom's manager needs its collider and camera set in the scene.
    virtual bool NeedsSceneCollider() const { return false; }

private:
    bool running_ = false;
};

class BathroomShampooBubbleManager : public BubbleManager {
    ENGINE_OBJECT(BathroomShampooBubbleManager, BubbleManager)
protected:
    bool NeedsSceneCollider() const override { return true; }
};

}  // namespace nookery
