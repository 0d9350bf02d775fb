/*
 * Holds Moffin's trigger names as fields with defaults, so scene data can replace them, and
 * overrides Awake to have them checked.
 */
#pragma once
// Moffin's driver: the names of the animations that minigames and scenes set on its animator.
#include <string>
#include <vector>

#include "src/characters/SpineRigAnimationController.h"

namespace nookery {

class MoffinSpineRigAnimationController : public SpineRigAnimationController {
    ENGINE_OBJECT(MoffinSpineRigAnimationController, SpineRigAnimationController)
public:
    std::string musicBanjoIdleTrigger = "MusicBanjoIdleTrigger";
    std::string musicOneHandIdleTrigger = "MusicOneHandIdleTrigger";
    std::string musicUkeleleIdleTrigger = "MusicUkeleleIdleTrigger";
    // The default differs from the field name: celebrating sets the wink trigger.
    std::string celebrateTrigger = "WinkTrigger";
    std::string splashWaveTrigger = "SplashTrigger";
    // A new trigger needs an entry here to be loadable and one in Awake to be checked.
    template <class V>
    void Fields(V& v) {
        v("musicBanjoIdleTrigger", musicBanjoIdleTrigger);
        v("musicOneHandIdleTrigger", musicOneHandIdleTrigger);
        v("musicUkeleleIdleTrigger", musicUkeleleIdleTrigger);
        v("celebrateTrigger", celebrateTrigger);
        v("splashWaveTrigger", splashWaveTrigger);
    }

    void Awake() override;
};

}  // namespace nookery
