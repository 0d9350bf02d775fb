#pragma once
// The bedroom clock: a tap turns the windows from day to night, or back, over 3 s, with a sound. Every clock
// (one a room copy) knows every clock's window and all of them draw with one material, whose "_Transition"
// is 0 for day and 1 for night; so every copy shows the change at once, and a tap on any clock while a
// change runs changes nothing. The click event's first step carries the tap.
//   { "type": "ClockEvent", "myWindowBackgroundRenderer": "#1013/SpriteRenderer",
//     "windowBackgroundRenderers": ["#1013/SpriteRenderer"],
//     "TriggerTapTiming": "ShortTap", "repeatListWhenFinished": true, "triggerEvents": ["Steps/Bedroom/ClockTick"] }
// The window's renderer names the shared material (with "_TransitionTex" the night picture).
#include <vector>

#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "src/shell/events/ClickEvent.h"

namespace nookery {

class ClockEvent : public ClickEvent {
    ENGINE_OBJECT(ClockEvent, ClickEvent)
public:
    static constexpr float kChangeTime = 3.0f;
    static constexpr const char* kBank = "Generic_SFX";
    static constexpr const char* kToNight = "WindowDayToNight";
    static constexpr const char* kToDay = "WindowNightToDay";

    std::vector<engine::Ref<engine::SpriteRenderer>> windowBackgroundRenderers;
    engine::Ref<engine::SpriteRenderer> myWindowBackgroundRenderer;
    template <class V>
    void Fields(V& v) {
        v("windowBackgroundRenderers", windowBackgroundRenderers);
        v("myWindowBackgroundRenderer", myWindowBackgroundRenderer);
    }

    ClockEvent() { repeatListWhenFinished = true; }

    // Run-time state.
    bool lerping = false;
    float movingFrom = 0;
    float movingTo = 0;
    float t = 0;
    bool canClick = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void AddExtraFunctionsToTriggers() override;

    // Every clock learns this clock's window (or forgets it, with `disable`), and this clock learns theirs.
    void UpdateAllClockRenderers(bool disable);
    void AddWindowBackground(engine::SpriteRenderer* window);
    void RemoveWindowBackground(engine::SpriteRenderer* window);
    // The tap (the object is not read): from day to night or back, unless a change is running.
    void SetToOther(InteractiveObject* tapped);

private:
    engine::Material* FirstWindowMaterial() const;
    bool AnotherClockExists() const;
};

}  // namespace nookery
