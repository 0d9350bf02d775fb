#pragma once
// A mixer asset (assets/data/<path>.json, "type": "AudioMixer"): a tree of groups, each with a level in dB,
// a pitch and low- and high-pass filters, and parameters exposed by name. A group's settings apply to
// everything routed through it and through its child groups. -80 dB is silence.
//
// { "type": "AudioMixer",
//   "groups": [ { "name": "Master" }, { "name": "Music", "parent": "Master", "volume": 0 }, ... ],
//   "exposed": [ { "name": "MusicVolume", "group": "Music", "property": "volume" },
//                { "name": "MusicLowpass", "group": "Music", "property": "lowpass" } ] }
// Properties: volume (dB, -80 to 20), pitch (a factor, 0.1 to 4), lowpass and highpass (cut-off in Hz;
// 22000 and 10 leave the sound unfiltered).
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/reflect/FieldIO.h"
#include "engine/resources/Asset.h"

namespace engine {

class AudioMixer;

enum class MixerProperty { Volume, Pitch, Lowpass, Highpass };
ENGINE_ENUM(MixerProperty, Volume, Pitch, Lowpass, Highpass)

struct MixerFilterLimits {
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;
    static constexpr float kLowpassOpen = 22000.0f;
    static constexpr float kHighpassOpen = 10.0f;
};

class AudioMixerGroup : public Object {
    ENGINE_OBJECT_INLINE(AudioMixerGroup, Object)
public:
    AudioMixer* audioMixer() const { return mixer_; }
    AudioMixerGroup* parent() const { return parent_; }
    std::string path() const;  // "Master/Music"

    float volumeDb = 0.0f;
    float pitch = 1.0f;
    float lowpassHz = MixerFilterLimits::kLowpassOpen;
    float highpassHz = MixerFilterLimits::kHighpassOpen;

    // Through this group and its ancestors: product of the linear gains (0 when any is silent), product of
    // the pitches, the lowest low-pass and the highest high-pass cut-off.
    float EffectiveGain() const;
    float EffectivePitch() const;
    float EffectiveLowpass() const;
    float EffectiveHighpass() const;

private:
    friend class AudioMixer;
    AudioMixer* mixer_ = nullptr;
    AudioMixerGroup* parent_ = nullptr;
};

class AudioMixer : public Asset {
    ENGINE_OBJECT(AudioMixer, Asset)
public:
    struct GroupDef {
        std::string name;
        std::string parent;
        float volume = 0.0f;
        float pitch = 1.0f;
        float lowpass = MixerFilterLimits::kLowpassOpen;
        float highpass = MixerFilterLimits::kHighpassOpen;
        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("parent", parent);
            v("volume", volume);
            v("pitch", pitch);
            v("lowpass", lowpass);
            v("highpass", highpass);
        }
    };
    struct ExposedDef {
        std::string name;
        std::string group;
        MixerProperty property = MixerProperty::Volume;
        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("group", group);
            v("property", property);
        }
    };
    std::vector<GroupDef> groups;
    std::vector<ExposedDef> exposed;
    template <class V>
    void Fields(V& v) {
        v("groups", groups);
        v("exposed", exposed);
    }

    void OnAfterLoad() override;

    // Groups whose path ends with `subPath` (a name, or "Master/Music"), in file order.
    std::vector<AudioMixerGroup*> FindMatchingGroups(const std::string& subPath) const;
    AudioMixerGroup* FindGroup(const std::string& name) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& allGroups() const { return built_; }

    // Exposed parameters: false (and one log line) for an unknown name; values are clamped to the range.
    bool SetFloat(const std::string& name, float value);
    bool GetFloat(const std::string& name, float& value) const;
    bool ClearFloat(const std::string& name);  // back to the file's value

private:
    float* Target(const ExposedDef& e) const;
    const ExposedDef* FindExposed(const std::string& name) const;
    std::vector<std::unique_ptr<AudioMixerGroup>> built_;
};

float DecibelsToGain(float db);  // -80 dB and below: 0

}  // namespace engine
