#pragma once
// The one volume fade of the audio code: FadeTo moves a source's volume to a target over real time, then
// stops, pauses or leaves it. A new fade on a source replaces the running one (which then neither reaches
// its target nor applies its action). Fades run on the routine runner and go on while the time scale is 0.
#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"

namespace nookery {
// What a fade does at its end.
enum class AfterFadeAction { Stop = 0, Pause = 1, Nothing = 2 };
}  // namespace nookery

namespace Quillforge {

using nookery::AfterFadeAction;

class QFAudioExtensions {
public:
    // A time of 0 or less completes the fade, action included, inside this call.
    static engine::RoutineHandle FadeTo(engine::AudioSource* source, float targetVolume, float time,
                                        AfterFadeAction action = AfterFadeAction::Nothing);
    static bool IsFading(const engine::AudioSource* source);
};

}  // namespace Quillforge
