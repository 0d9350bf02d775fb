#pragma once
// Where sounds are heard from: attenuated sources are measured against the first enabled listener (the
// world origin when there is none).
#include "engine/object/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
    ENGINE_OBJECT(AudioListener, Behaviour)
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
