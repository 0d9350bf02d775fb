#pragma once
// A radio: a tap switches every radio of the room on or off together. On, it plays its tune as the room's
// music (fade 1 s, looping) with its notes; off, the notes stop and, once no radio is on, the room's
// background music returns.
//
// In a scene (the tune is a clip name from assets/audio/, or an inline recipe):
//   { "id": 70, "name": "Radio", "components": [
//       { "type": "SpriteRenderer", "sprite": "MusicRoom_Radio_Off" },
//       { "type": "BoxCollider", "size": [1.4, 1] },
//       { "type": "Radio", "clip": "Radio_Tune_Sunny", "isOn": false } ] },
//   { "name": "Notes", "parent": 70, "components": [ { "type": "ParticleSystem", ... } ] }
#include <memory>

#include "engine/audio/AudioClip.h"
#include "src/shell/music/MusicPlayer.h"

namespace nookery {

class Radio : public MusicPlayer {
    ENGINE_OBJECT(Radio, MusicPlayer)
public:
    std::shared_ptr<engine::AudioClip> clip;
    template <class V>
    void Fields(V& v) {
        v("clip", clip);
    }

    void Switch() override;
    void Play() override;
    void Stop() override;
};

}  // namespace nookery
