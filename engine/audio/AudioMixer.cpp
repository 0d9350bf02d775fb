/*
 * Turns the group and parameter records of a mixer file into a live tree of groups, whose values
 * code can then read and change by exposed name. OnAfterLoad has to run first, because the lookups
 * search the groups it builds. Groups are owned in one flat list and linked upwards by plain
 * pointers. The Effective methods walk those links on each call, so a changed value counts from
 * the next query with nothing to refresh. SetFloat leaves the file's records alone, which lets
 * ClearFloat restore them.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(AudioMixer)

float DecibelsToGain(float db) {
    // The floor gives exactly 0, where the formula would still give 0.0001 at -80 dB. Above it, -6
    // dB gives about 0.5 and 20 dB gives 10.
    if (db <= MixerFilterLimits::kSilentDb) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

std::string AudioMixerGroup::path() const { return parent_ ? parent_->path() + "/" + name : name; }

// A group at -6 dB under a parent at -6 dB comes out at about 0.25.
float AudioMixerGroup::EffectiveGain() const {
    float g = 1.0f;
    for (const AudioMixerGroup* p = this; p; p = p->parent_) g *= DecibelsToGain(p->volumeDb);
    return g;
}
float AudioMixerGroup::EffectivePitch() const {
    float v = 1.0f;
    for (const AudioMixerGroup* p = this; p; p = p->parent_) v *= p->pitch;
    return v;
}
float AudioMixerGroup::EffectiveLowpass() const {
    float v = MixerFilterLimits::kLowpassOpen;
    for (const AudioMixerGroup* p = this; p; p = p->parent_) v = std::min(v, p->lowpassHz);
    return v;
}
float AudioMixerGroup::EffectiveHighpass() const {
    float v = MixerFilterLimits::kHighpassOpen;
    for (const AudioMixerGroup* p = this; p; p = p->parent_) v = std::max(v, p->highpassHz);
    return v;
}

void AudioMixer::OnAfterLoad() {
    // Destroys the groups of an earlier load, so pointers from FindGroup end here and values
    // changed by SetFloat are lost.
    built_.clear();
    for (auto& d : groups) {
        if (d.name.empty()) {
            Log::Error("Audio mixer \"" + assetPath + "\": a group without a name is skipped");
            continue;
        }
        // Only groups built so far are searched, so the first of a repeated name wins.
        if (FindGroup(d.name)) {
            Log::Error("Audio mixer \"" + assetPath + "\": a second group \"" + d.name + "\" is skipped");
            continue;
        }
        auto g = std::make_unique<AudioMixerGroup>();
        g->name = d.name;
        g->mixer_ = this;
        g->volumeDb = std::clamp(d.volume, MixerFilterLimits::kSilentDb, MixerFilterLimits::kMaxDb);
        g->pitch = std::clamp(d.pitch, 0.1f, 4.0f);
        g->lowpassHz = std::clamp(d.lowpass, 10.0f, MixerFilterLimits::kLowpassOpen);
        g->highpassHz = std::clamp(d.highpass, MixerFilterLimits::kHighpassOpen, 22000.0f);
        built_.push_back(std::move(g));
    }
    // Parents are linked in a second pass, because a file may list a child before its parent.
    for (auto& d : groups) {
        AudioMixerGroup* g = FindGroup(d.name);
        if (!g || d.parent.empty() || g->mixer_ != this) continue;
        AudioMixerGroup* p = FindGroup(d.parent);
        // A parent that is missing, or that would close a loop, leaves the group at the top.
        bool loop = false;
        // Links are added one at a time, so walking up from the new parent is enough. If A names B
        // and B names A, A is linked first; then the walk from A reaches B, and B stays at the
        // top.
        for (AudioMixerGroup* a = p; a; a = a->parent_)
            if (a == g) loop = true;
        if (!p || loop) {
            Log::Error("Audio mixer \"" + assetPath + "\": group \"" + d.name + "\" has no usable parent \"" +
                       d.parent + "\"");
            continue;
        }
        g->parent_ = p;
    }
    // This only reports: the entry stays in the list, and SetFloat on it fails later.
    for (auto& e : exposed)
        if (!FindGroup(e.group))
            Log::Error("Audio mixer \"" + assetPath + "\": parameter \"" + e.name + "\" names no group \"" +
                       e.group + "\"");
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
    for (auto& g : built_)
        if (g->name == name) return g.get();
    return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
    std::vector<AudioMixerGroup*> out;
    for (auto& g : built_) {
        std::string p = g->path();
        // The match must begin at a whole path part: "Music" finds "Master/Music" but not
        // "Master/OldMusic".
        if (p == subPath ||
            (p.size() > subPath.size() && p.compare(p.size() - subPath.size(), subPath.size(), subPath) == 0 &&
             p[p.size() - subPath.size() - 1] == '/'))
            out.push_back(g.get());
    }
    return out;
}

const AudioMixer::ExposedDef* AudioMixer::FindExposed(const std::string& name) const {
    for (auto& e : exposed)
        if (e.name == name) return &e;
    return nullptr;
}

// The pointer leads into the live group, so it must not be kept across another OnAfterLoad.
float* AudioMixer::Target(const ExposedDef& e) const {
    AudioMixerGroup* g = FindGroup(e.group);
    if (!g) return nullptr;
    switch (e.property) {
        case MixerProperty::Volume: return &g->volumeDb;
        case MixerProperty::Pitch: return &g->pitch;
        case MixerProperty::Lowpass: return &g->lowpassHz;
        case MixerProperty::Highpass: return &g->highpassHz;
    }
    return nullptr;
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
    const ExposedDef* e = FindExposed(name);
    float* t = e ? Target(*e) : nullptr;
    if (!t) {
        Log::Error("Audio mixer \"" + assetPath + "\" has no exposed parameter \"" + name + "\"");
        return false;
    }
    // Checked before clamping, because NaN passes through std::clamp unchanged and would then
    // spread into every product taken over the group.
    if (!std::isfinite(value)) {
        Log::Error("Audio mixer \"" + assetPath + "\": parameter \"" + name + "\" cannot be set to " +
                   std::to_string(value));
        return false;
    }
    switch (e->property) {
        case MixerProperty::Volume: value = std::clamp(value, MixerFilterLimits::kSilentDb, MixerFilterLimits::kMaxDb); break;
        case MixerProperty::Pitch: value = std::clamp(value, 0.1f, 4.0f); break;
        case MixerProperty::Lowpass: value = std::clamp(value, 10.0f, MixerFilterLimits::kLowpassOpen); break;
        case MixerProperty::Highpass: value = std::clamp(value, MixerFilterLimits::kHighpassOpen, 22000.0f); break;
    }
    *t = value;
    return true;
}

// Unlike SetFloat this fails without a log line, and leaves `value` as it was.
bool AudioMixer::GetFloat(const std::string& name, float& value) const {
    const ExposedDef* e = FindExposed(name);
    float* t = e ? Target(*e) : nullptr;
    if (!t) return false;
    value = *t;
    return true;
}

bool AudioMixer::ClearFloat(const std::string& name) {
    const ExposedDef* e = FindExposed(name);
    if (!e) return false;
    for (auto& d : groups)
        if (d.name == e->group) {
            float v = e->property == MixerProperty::Volume  ? d.volume
                      : e->property == MixerProperty::Pitch ? d.pitch
                      : e->property == MixerProperty::Lowpass ? d.lowpass
                                                              : d.highpass;
            // Going through SetFloat clamps the file's value just as loading did.
            return SetFloat(name, v);
        }
    return false;
}

}  // namespace engine
