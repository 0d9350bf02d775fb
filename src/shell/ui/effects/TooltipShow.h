#pragma once
// A world-space tooltip (a minigame's sign in a room): open ("Show" true on its animator) while its object is
// inside the visible part of the screen, `showDistance` of the width in from either edge, closed outside it,
// with one open or close sound per crossing. Checked every physics step.
//   { "type": "TooltipShow", "showDistance": 0.1 }
#include <string>

#include "engine/anim/Animator.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

namespace nookery {

class TooltipShow : public engine::Behaviour {
    ENGINE_OBJECT(TooltipShow, engine::Behaviour)
public:
    float showDistance = 0.1f;
    template <class V>
    void Fields(V& v) {
        v("showDistance", showDistance);
    }

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Animator> anim;
    float xPos = 0;  // the last viewport x
    bool canPlayOpenSound = true;
    bool canPlayCloseSound = true;

    void PlaySound(const std::string& clip, const std::string& bank, bool loop);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace nookery
