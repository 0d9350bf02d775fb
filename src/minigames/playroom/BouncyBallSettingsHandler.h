#pragma once
// The ball kinds of a ball-game scene, the fastest throw and the bank of the ball sounds. One per scene.
//   { "type": "BouncyBallSettingsHandler", "MaxSpeed": 16, "audioBankName": "BallGames",
//     "BouncyBallBallSettingsList": [ { "BallType": "BasketBall", ... }, ... ] }
#include <string>
#include <vector>

#include "src/core/Singleton.h"
#include "src/minigames/playroom/BouncyBallSettings.h"

namespace nookery {

class BouncyBallSettingsHandler : public Singleton<BouncyBallSettingsHandler> {
    ENGINE_OBJECT(BouncyBallSettingsHandler, Singleton<BouncyBallSettingsHandler>)
public:
    using BouncyBallType = nookery::BouncyBallType;

    float MaxSpeed = 16;
    std::string audioBankName;
    std::vector<BouncyBallSettings> BouncyBallBallSettingsList;
    template <class V>
    void Fields(V& v) {
        v("MaxSpeed", MaxSpeed);
        v("audioBankName", audioBankName);
        v("BouncyBallBallSettingsList", BouncyBallBallSettingsList);
    }

    // Gets every kind's material ready before the balls start; logs kinds the scene left incomplete.
    void Awake() override;
    // The first kind of that type, or none.
    BouncyBallSettings* GetSpecificBall(BouncyBallType type);
    // Any kind of the list; none (logged) when the list is empty.
    BouncyBallSettings* GetRandomBall();
};

}  // namespace nookery
