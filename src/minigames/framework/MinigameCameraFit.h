#pragma once
// Keeps a minigame's whole design area in view: the games are laid out for a 16:9 screen, framed by the
// orthographic camera's height. On a narrower screen (4:3, square) the view widens until the design width
// fits, so no piece is cut off at the sides; at 16:9 and wider the framing is the scene's own. Follows
// screen resizes.
// The minigame base puts one on its camera.
#include "engine/object/Behaviour.h"

namespace engine {
class Camera;
}

namespace nookery {

class MinigameCameraFit : public engine::Behaviour {
    ENGINE_OBJECT(MinigameCameraFit, engine::Behaviour)
public:
    static constexpr float kDesignAspect = 16.0f / 9.0f;

    // How much taller than designed the view is on a screen of this aspect (1 at 16:9 and wider).
    static float WidenFor(float aspect);

    // Frames the camera for the current screen.
    void Fit();

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Camera* camera_ = nullptr;
    float designSize_ = 0;  // orthographic half height as the scene has it
    int fittedWidth_ = 0, fittedHeight_ = 0;
};

}  // namespace nookery
