#pragma once
// What the animator-state behaviours call back on the animator's object: a panel hears that its close
// animation has finished, a character driver that an animation started or completed.
#include "engine/object/GameObject.h"

namespace nookery {

class IAnimationCompleteHandler {
public:
    virtual ~IAnimationCompleteHandler() = default;
    virtual void OnAnimationComplete(bool state) = 0;
};

class IAnimationStartHandler {
public:
    virtual ~IAnimationStartHandler() = default;
    virtual void OnAnimationStart() = 0;
};

// The first component on the object implementing H, or null.
template <class H>
H* FindAnimationHandler(engine::GameObject* go) {
    if (!go) return nullptr;
    for (engine::Component* c : go->components())
        if (auto* h = dynamic_cast<H*>(c)) return h;
    return nullptr;
}

}  // namespace nookery
