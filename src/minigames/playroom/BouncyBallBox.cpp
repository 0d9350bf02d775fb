/*
 * Keeps the score, the clock and the run of goals. The top trigger arms a flag, and the bottom
 * trigger calls Goal only while it is set, which enforces the downward order. Goal and Penalty
 * both change the score through AddPoints, and index tells the challenge how far the run has come.
 */
#include "src/minigames/playroom/BouncyBallBox.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/app/Time.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/minigames/framework/Minigame.h"
#include "src/minigames/framework/ObjectMovement.h"
#include "src/minigames/playroom/BallInput.h"
#include "src/minigames/playroom/BouncyBallSettingsHandler.h"

namespace nookery {
ENGINE_REGISTER(BouncyBallBox)

std::string BouncyBallBox::ClockText(float seconds) {
    // Fractions are dropped and negative times count as 0: 125.7 gives "02:05". Minutes don't roll
    // over into hours, so 3600 gives "60:00".
    int whole = static_cast<int>(std::floor(std::max(0.0f, seconds)));
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

void BouncyBallBox::Start() {
    score = 0;
    timer = 0;
    if (scoreText) scoreText->SetText("0");
    if (timerText) timerText->SetText(ClockText(0));
}

void BouncyBallBox::Update() {
    timer += engine::Time::deltaTime();
    if (timerText) timerText->SetText(ClockText(timer));
}

void BouncyBallBox::AddPoints(int n) {
    score = std::max(0, score + n);
    if (scoreText) scoreText->SetText(std::to_string(score));
    if (n > 0)
        if (Minigame* minigame = Minigame::Instance()) minigame->CheckChallengeStep(index);
    // Moves on after a loss as well, which is why Penalty zeroes index after calling AddPoints,
    // not before.
    index += 1;
}

void BouncyBallBox::Goal(BallInput* ball) {
    if (!ball) return;
    engine::Rigidbody* body = ball->GetRigidbody();
    if (body && body->velocity().y > 0) return;
    if (ObjectMovement* mover = ObjectMovement::IfAvailable(); mover && mover->HeldObject() == ball) return;
    if (ps) ps->Play();
    if (BouncyBallSettingsHandler* handler = BouncyBallSettingsHandler::Instance())
        Quillforge::QFAudioManager::Play(swishSound, handler->audioBankName);
    ball->ResetBall();
    AddPoints(1);
}

void BouncyBallBox::HitTopTrigger() { hitTopTrigger = true; }

void BouncyBallBox::HitBottomTrigger(BallInput* ball) {
    if (hitTopTrigger) Goal(ball);
    // Cleared even when Goal turns the ball down, so another try needs the top trigger again.
    hitTopTrigger = false;
}

void BouncyBallBox::Penalty() {
    AddPoints(-1);
    if (Minigame* minigame = Minigame::Instance()) minigame->ResetChallenge();
    index = 0;
}

}  // namespace nookery
