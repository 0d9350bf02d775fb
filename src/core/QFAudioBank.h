#pragma once
// An audio bank (assets/data/Audio/<name>.json): named groups of clips; playing a sound name picks one clip
// of its group at random. A clip is a clip name (assets/audio/<name>.*) or an inline recipe.
//   { "type": "QFAudioBank", "groups": [ { "name": "Pop", "clips": [
//       { "clip": { "name": "Pop1", "type": "chirp", "from": 900, "to": 300, "duration": 0.08 }, "volume": 0.9 } ] } ] }
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/reflect/FieldIO.h"
#include "engine/resources/Asset.h"

namespace Quillforge {

class QFAudioBank : public engine::Asset {
    ENGINE_OBJECT(QFAudioBank, engine::Asset)
public:
    struct AudioGroupClip {
        std::shared_ptr<engine::AudioClip> clip;  // may be missing
        float volume = 1.0f;                      // multiplied into the volume of a play
        bool approved = false;                    // a review mark; nothing at run time reads it
        template <class V>
        void Fields(V& v) {
            v("clip", clip);
            v("volume", volume);
            v("approved", approved);
        }
    };
    struct AudioGroup {
        std::string name;
        std::vector<AudioGroupClip> clips;
        AudioGroup() = default;
        explicit AudioGroup(std::string n) : name(std::move(n)) {}
        void AddClip(std::shared_ptr<engine::AudioClip> clip, float volume = 1.0f, bool isFinal = false) {
            clips.push_back({std::move(clip), volume, isFinal});
        }
        void RemoveClip(const AudioGroupClip* entry);  // searching from the end
        void LoadClips() {}
        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("clips", clips);
        }
    };
    std::vector<AudioGroup> groups;
    template <class V>
    void Fields(V& v) {
        v("groups", groups);
    }

    static constexpr const char* kFolder = "Audio/";
    static QFAudioBank* LoadBank(const std::string& name);  // null for an empty or unknown name
    // One entry of the first group of that name, drawn uniformly; null when the group is missing or empty.
    const AudioGroupClip* GetRandomClip(const std::string& groupName) const;
    void UnloadBank();  // frees every clip's samples (the bank stays)
};

}  // namespace Quillforge
