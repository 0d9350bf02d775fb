/*
 * Start ties the emitters to one shared pointer collider and leaves it disabled; Update recolours
 * the emitters each frame and, on a press, starts the routine that enables the collider briefly. A
 * colour goes out through RandomColour and returns through BubblePop, where ClipFor looks up its
 * sound. Nothing runs in Update until Start has found a non-empty emitter list.
 */
#include "src/props/BubbleManager.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"

namespace nookery {
ENGINE_REGISTER(BubbleManager)
ENGINE_REGISTER(BathroomShampooBubbleManager)

bool BubbleManager::OnByteGrid(engine::Color c) {
    // A channel of 0.2 gives 51 and passes; 0.5 gives 127.5 and fails. The small tolerance absorbs
    // float rounding in the multiplication.
    for (float ch : {c.r, c.g, c.b, c.a}) {
        float scaled = ch * 255.0f;
        if (std::fabs(scaled - std::round(scaled)) > 1e-3f) return false;
    }
    return true;
}

void BubbleManager::Start() {
    if (particles.empty()) {
        engine::Log::Warning(this, "particles is empty: no bubbles");
        return;
    }
    if (NeedsSceneCollider() && (!mouseCollider || !cam)) {
        engine::Log::Error(this, "{} not set: bubbles float but cannot be popped",
                           !mouseCollider ? "mouseCollider" : "cam");
        // Clearing the reference turns popping off everywhere, since the code below and Update
        // both test it.
        mouseCollider = nullptr;
    }
    for (size_t i = 0; i < colours.size(); ++i)
        if (!OnByteGrid(colours[i].color)) {
            engine::Log::Once(engine::LogLevel::Warning, "bubble-grid:" + gameObject()->name,
                              engine::LogPrefix(this) + "colours[" + std::to_string(i) +
                                  "] is off the 1/255 grid: its bubbles will never play their sound");
            break;
        }
    if (mouseCollider) {
        for (auto& ps : particles) {
            if (!ps) continue;
            ps->trigger.enabled = true;
            ps->trigger.SetCollider(0, mouseCollider.get());
            SetParticleValues();
            ps->Play(true);
        }
        // Disabled only after the emitters have been given it, so bubbles meet it only while a
        // press has it enabled.
        mouseCollider->SetEnabled(false);
    }
    if (!cam) cam = engine::Camera::main();
    running_ = true;
}

void BubbleManager::SetParticleValues() {
    for (auto& ps : particles) {
        if (!ps) continue;
        // Speed and size range from half the maximum up to the maximum: a maxSize of 0.75 gives
        // 0.375 to 0.75.
        ps->main.startSpeed = engine::MinMaxCurve(maxSpeed * 0.5f, maxSpeed);
        ps->main.startSize = engine::MinMaxCurve(maxSize * 0.5f, maxSize);
        ps->emission.rateOverDistance = emissionRate;
    }
}

engine::Color BubbleManager::RandomColour() const {
    // An empty palette still yields a colour, but ClipFor then has nothing to match and the pop is
    // silent.
    if (colours.empty()) return engine::Color::white();
    return colours[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colours.size())))].color;
}

void BubbleManager::Update() {
    if (!running_) return;
    for (auto& ps : particles)
        if (ps) ps->main.startColor = RandomColour();
    if (!mouseCollider || !cam || !engine::Input::GetMouseButtonDown(0)) return;
    engine::Vector2 screen = engine::Input::mousePosition();
    // For a camera at z = -10 looking along +z, the depth is 10 and the point falls on the z = 0
    // plane. Only its x and y are used; the collider takes this object's z.
    float depth = -cam->transform()->position().z;
    engine::Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, depth});
    StartRoutine(SetColliderPosition(world.x, world.y, transform()->position().z));
}

engine::Routine BubbleManager::SetColliderPosition(float x, float y, float z) {
    if (!mouseCollider) co_return;
    mouseCollider->transform()->SetPosition({x, y, z});
    mouseCollider->SetEnabled(true);
    co_await engine::NextFrame{};
    // Tested again because the collider may have been destroyed while the routine was waiting.
    if (mouseCollider) mouseCollider->SetEnabled(false);
}

std::string BubbleManager::ClipFor(engine::Color c) const {
    std::string clip;
    for (auto& entry : colours) {
        float dr = entry.color.r - c.r, dg = entry.color.g - c.g, db = entry.color.b - c.b, da = entry.color.a - c.a;
        // The limit is on the squared distance. A channel of 0.5 returned as 128/255 is about
        // 0.002 off, or 3.8e-6 squared, far above 1e-10, so it finds no sound.
        if (dr * dr + dg * dg + db * db + da * da < 1e-10f) clip = entry.clipName;
    }
    return clip;
}

void BubbleManager::BubblePop(engine::Color poppedBubbleColour) {
    std::string clip = ClipFor(poppedBubbleColour);
    // Empty both when no entry matches and when the matching entry has no clip name.
    if (clip.empty()) return;
    Quillforge::QFAudioManager::Play(clip, audioBankName, false, 1.0f, 0.1f);
}

}  // namespace nookery
