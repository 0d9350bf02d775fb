#pragma once
// A record player: each tap moves every record player of the room to the next record, and past the last
// back to record 0, which is "off": off -> 1 -> 2 -> ... -> off. Record i shows visuals[i] on its own
// sprite renderer and (from 1 on) plays clips[i] as the room's music with its notes; at 0 the notes stop
// and the room's background music returns. The two lists run in parallel (entry 0 of clips is unused).
//
// In a scene (clips are clip names from assets/audio/, or inline recipes):
//   { "id": 75, "name": "RecordPlayer", "components": [
//       { "type": "SpriteRenderer", "sprite": "MusicRoom_RecordPlayer_Off" },
//       { "type": "BoxCollider", "size": [1.6, 1] },
//       { "type": "RecordPlayer", "index": 0,
//         "clips": [null, "Record_Waltz", "Record_March"],
//         "visuals": ["MusicRoom_RecordPlayer_Off", "MusicRoom_RecordPlayer_Red", "MusicRoom_RecordPlayer_Blue"] } ] }
#include <memory>
#include <vector>

#include "engine/art/Sprite.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/SpriteRenderer.h"
#include "src/shell/music/MusicPlayer.h"

namespace nookery {

class RecordPlayer : public MusicPlayer {
    ENGINE_OBJECT(RecordPlayer, MusicPlayer)
public:
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    std::vector<engine::Sprite*> visuals;
    int index = 0;
    template <class V>
    void Fields(V& v) {
        v("clips", clips);
        v("visuals", visuals);
        v("index", index);
    }

    // Run-time state.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    bool IsOn() const override { return index != 0; }
    void Awake() override;
    void Switch() override;
    void Play() override;
    void Stop() override;
};

}  // namespace nookery
