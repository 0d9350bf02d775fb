#pragma once
// The goal and the score board of a ball game: a ball that falls through the goal's top and then its bottom
// trigger scores (a burst, a swish, the ball back on its spot as a new kind, a challenge step); the back
// board takes a point off and starts the goals in a row again. The clock shows the time played.
//   { "type": "BouncyBallBox", "ps": "#40/ParticleSystem", "scoreText": "#51/Text", "timerText": "#52/Text",
//     "swishSound": "Swish" }
#include <string>

#include "engine/fx/ParticleSystem.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "src/core/Singleton.h"

namespace nookery {

class BallInput;

class BouncyBallBox : public Singleton<BouncyBallBox> {
    ENGINE_OBJECT(BouncyBallBox, Singleton<BouncyBallBox>)
public:
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::ui::Text> scoreText;
    engine::Ref<engine::ui::Text> timerText;
    std::string swishSound;  // in the ball kinds' bank
    template <class V>
    void Fields(V& v) {
        v("ps", ps);
        v("scoreText", scoreText);
        v("timerText", timerText);
        v("swishSound", swishSound);
    }

    int score = 0;
    float timer = 0;
    int index = 0;  // the challenge step the next goal reports
    bool hitTopTrigger = false;

    void Start() override;
    void Update() override;
    // Adds (or takes off) points, never below 0; a point won reports the next challenge step.
    void AddPoints(int n);
    // A ball falling through the goal scores; one going up or held in the hand does not.
    void Goal(BallInput* ball);
    void HitTopTrigger();
    void HitBottomTrigger(BallInput* ball);
    // The back board: a point off and the goals in a row start again.
    void Penalty();

    // "mm:ss" of the time played.
    static std::string ClockText(float seconds);
};

}  // namespace nookery
