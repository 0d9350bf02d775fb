/*
 * Puts a loaded clip into playable order and works out how long it lasts; Length reads the last
 * key of a curve as its end, so the keys must be in time order by then.
 */
#include "engine/device/VideoClip.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(VideoClip)

float VideoClip::Length() const {
    if (length) return std::max(0.0f, *length);
    float end = 0;
    // Last keys at 0.6 and 0.8 with a sound at 2 give 2: a sound counts by its start, not by how
    // long it rings.
    for (const auto& e : elements)
        for (const auto& c : e.curves)
            if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
    for (const auto& s : sounds) end = std::max(end, s.time);
    return end;
}

void VideoClip::OnAfterLoad() {
    const std::string where = "Clip \"" + assetPath + "\"";
    if (length && *length <= 0) {
        Log::Error("{}: length {} is not above 0; the clip ends at once", where, *length);
        length = 0.0f;
    }
    // The animator's clip check does the sorting and dropping of curves that cannot play.
    for (auto& e : elements) {
        AnimationClip check;
        check.name = e.name;
        check.curves = std::move(e.curves);
        check.Validate(where);
        e.curves = std::move(check.curves);
    }
    std::erase_if(sounds, [&](const VideoClipSound& s) {
        if (s.clip) return false;
        Log::Error("{}: the sound at {} s has no clip; it is left out", where, s.time);
        return true;
    });
    // The player stops at the first sound later than its time, so order matters; equal times keep
    // their file order.
    std::stable_sort(sounds.begin(), sounds.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

}  // namespace engine
