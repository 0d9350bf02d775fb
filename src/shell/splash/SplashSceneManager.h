#pragma once
// The splash scene (build index 0): shows the background that suits the screen's shape, scaled to cover
// the camera's view, waits, and hands over to the main scene (build index 1), loaded asynchronously. A
// panel manager the splash brings for itself is removed first, so the main scene's own takes over.
//
// The three variants by the camera's aspect (width / height): "tall" devices (1.9 and longer) take
// tallBackground, 16:9-like ones (from 1.59) standardBackground, squarer ones (below 1.59) wideBackground.
//   { "type": "SplashSceneManager", "standardBackground": 3, "wideBackground": 4, "tallBackground": 5 }
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

namespace nookery {

class SplashSceneManager : public engine::Behaviour {
    ENGINE_OBJECT(SplashSceneManager, engine::Behaviour)
public:
    static constexpr float kTallAspect = 1.9f;
    static constexpr float kStandardAspect = 1.59f;
    static constexpr float kFirstWait = 5.0f;   // before the seals would show
    static constexpr float kSecondWait = 4.0f;  // after them, before the hand-over
    static constexpr int kMainSceneIndex = 1;

    engine::Ref<engine::GameObject> standardBackground;
    engine::Ref<engine::GameObject> wideBackground;
    engine::Ref<engine::GameObject> tallBackground;
    template <class V>
    void Fields(V& v) {
        v("standardBackground", standardBackground);
        v("wideBackground", wideBackground);
        v("tallBackground", tallBackground);
    }

    void Start() override;
    // Hides all three, shows the one for that aspect and scales it to cover the main camera's view.
    void ChooseBackground(float aspect);
    // The variant for an aspect (one of the three fields; may be unset).
    engine::GameObject* BackgroundFor(float aspect) const;

private:
    engine::Routine WaitThenLoadMain();
    static void CoverView(engine::GameObject* background, engine::Camera* cam);
};

}  // namespace nookery
