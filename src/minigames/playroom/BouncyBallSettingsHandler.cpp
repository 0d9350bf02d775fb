/*
 * Prepares the ball kinds listed for a scene and hands them out by type or at random. Awake
 * initialises each entry in place and logs what is missing but removes nothing, so both getters
 * can return a kind without sprites or a usable sound. The getters return pointers into the list
 * itself; adding or removing entries can leave such a pointer dangling.
 */
#include "src/minigames/playroom/BouncyBallSettingsHandler.h"

#include "engine/base/Random.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFLog.h"

namespace nookery {
ENGINE_REGISTER(BouncyBallSettingsHandler)

void BouncyBallSettingsHandler::Awake() {
    Singleton<BouncyBallSettingsHandler>::Awake();
    std::string where = gameObject()->scene().name() + "/" + gameObject()->name;
    if (BouncyBallBallSettingsList.empty())
        Quillforge::QFLog::LogError(where + ": BouncyBallBallSettingsList holds no ball kinds; the balls keep their looks");
    for (size_t i = 0; i < BouncyBallBallSettingsList.size(); ++i) {
        // Taken by reference, so Initialize works on the stored entry that the getters return
        // later, not on a copy.
        BouncyBallSettings& kind = BouncyBallBallSettingsList[i];
        kind.Initialize();
        std::string field = where + ": BouncyBallBallSettingsList[" + std::to_string(i) + "]";
        if (kind.sprites.empty()) Quillforge::QFLog::LogError(field + ".sprites is empty; the ball keeps its look");
        if (kind.bounceSound.empty() || !Quillforge::QFAudioManager::GetClip(kind.bounceSound, audioBankName))
            Quillforge::QFLog::LogError(field + ".bounceSound \"" + kind.bounceSound + "\" is not in " +
                                        audioBankName + "; that ball bounces without a sound");
    }
}

BouncyBallSettings* BouncyBallSettingsHandler::GetSpecificBall(BouncyBallType type) {
    for (auto& kind : BouncyBallBallSettingsList)
        if (kind.BallType == type) return &kind;
    return nullptr;
}

BouncyBallSettings* BouncyBallSettingsHandler::GetRandomBall() {
    if (BouncyBallBallSettingsList.empty()) return nullptr;
    int n = static_cast<int>(BouncyBallBallSettingsList.size());
    // The index must stay below n, so this relies on Range leaving out its upper bound: with three
    // kinds it may give 0, 1 or 2.
    return &BouncyBallBallSettingsList[static_cast<size_t>(engine::Random::Range(0, n))];
}

}  // namespace nookery
