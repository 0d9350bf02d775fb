// A finished challenge in a shipped minigame scene: the unboxing by its animation events, the photo in the
// album, the HUD count and the room's stars; leaving while time stands still; the room's last photo.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "MinigameTestUtil.h"
#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/art/Png.h"
#include "engine/device/VideoPlayer.h"
#include "engine/input/KeyCode.h"
#include "engine/render/RenderService.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/minigames/framework/AllPolaroidsCollectedPanel.h"
#include "src/minigames/framework/BoxDeliveryPanel.h"
#include "src/minigames/framework/MinigameHintBubble.h"
#include "src/minigames/framework/MinigamePanel.h"
#include "src/minigames/framework/PhotoAlbumPanel.h"
#include "src/minigames/framework/PolaroidPanel.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/shell/ui/hud/RoomHUDPanel.h"
#include "src/shell/ui/panels/PanelManager.h"
#include "src/tutorials/FTUHandPanel.h"
#include "src/tutorials/FTUManager.h"

using namespace nookery;
using minigametest::House;
using minigametest::PanelOf;
using minigametest::Shot;
using minigametest::Showing;
using Quillforge::QFPlayerPrefs;

namespace {
// Finds where to tap an object of the minigame. It uses the minigame's own camera and therefore
// needs an open minigame; between rooms there is no instance to ask.
engine::Vector2 ScreenOfInMinigame(engine::GameObject* g) {
    engine::Vector3 s = Minigame::Instance()->MinigameCamera()->WorldToScreenPoint(g->transform()->position());
    return {s.x, s.y};
}
// Waits by counting frames at 60 a second instead of by game time, so the wait also ends while the
// time scale is 0, as it is during an unboxing. The cast drops any part of a frame: 0.4 s gives 24
// steps and 1.5 s gives 90.
void StepReal(House& h, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) h.game.Step();
}
}  // namespace

TEST(Rewards, AFinishedChallengeIsUnboxedIntoTheAlbumTheCountAndTheRoomsStars) {
    House h("Kitchen");
    // The software backend is switched on only when the NOOKERY_SHOTS variable is set.
    if (std::getenv("NOOKERY_SHOTS")) engine::RenderService::Get().UseSoftwareBackend();
    ASSERT_TRUE(h.Enter("Trigger_FeedBunno", "FeedBunno"));
    h.game.StepSeconds(1.0);
    Shot("1-coming-soon.png");
    Minigame* game = Minigame::Instance();
    ChallengeAsset::Challenge* challenge = game->GetChallenge();
    ASSERT_NE(challenge, nullptr);

    game->CheckChallengeStep(0);  // the banana, then the chilli
    game->CheckChallengeStep(1);
    // Complete means that the steps are done. The photo itself is stored later, when the unboxing
    // starts.
    EXPECT_TRUE(challenge->IsChallengeComplete());
    engine::GameObject* bubble = engine::GameObject::FindWithTag("ChallengeHint");
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->transform()->Find("Complete")->gameObject()->activeSelf()) << "the bubble shows it is done";

    // A tap on the bubble unboxes; the game holds time still meanwhile.
    h.input.Tap(ScreenOfInMinigame(bubble));
    h.game.StepFrames(3);
    auto* box = PanelOf<BoxDeliveryPanel>();
    ASSERT_TRUE(Showing<BoxDeliveryPanel>());
    EXPECT_TRUE(QFPlayerPrefs::GetBool("Challenges/FeedBunno/0")) << "stored as the unboxing starts";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(game->Paused);
    // One photo out of the five the kitchen has; the count already includes the one being unboxed.
    EXPECT_EQ(box->countText->text, "1/5");
    // Called before the arrival animation has raised its event, so the call must be ignored and
    // must not unlock anything.
    box->OpenDoor();
    EXPECT_FALSE(box->canOpenDoor) << "not before the box has arrived";

    StepReal(h, 1.0);
    EXPECT_TRUE(box->canOpenDoor) << "the arrival's animation event, on unscaled time";
    box->OpenBox();  // too early: nothing
    // The door is left shut on purpose during this wait, since the hand appears only after the
    // child has done nothing for a while.
    StepReal(h, 3.0);
    EXPECT_TRUE(box->shownHand) << "the hand hint comes although game time stands still";
    box->OpenDoor();
    StepReal(h, 1.0);
    // Each action unlocks the next through its animation: canOpenDoor, then canOpenBox, then
    // closePolaroid. The waits between the calls give each animation the time to get there.
    EXPECT_TRUE(box->canOpenBox);
    box->OpenBox();
    StepReal(h, 1.5);
    EXPECT_TRUE(box->closePolaroid);
    Shot("2-unboxing.png");
    box->ClosePolaroid();
    StepReal(h, 2.0);
    EXPECT_FALSE(Showing<BoxDeliveryPanel>());
    // Closing the photo has to undo both halves of the pause, the time scale and the Paused flag,
    // or the minigame would come back frozen.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(game->Paused);
    EXPECT_TRUE(Showing<MinigamePanel>()) << "begun from the bubble: back to the minigame";
    EXPECT_TRUE(PanelOf<MinigamePanel>()->challengeComplete->activeSelf());
    EXPECT_FALSE(bubble->activeSelf()) << "the photo is taken";
    Shot("3-photo-taken.png");

    // With the photo already unboxed, the key leaves at once and no second unboxing comes between.
    h.input.PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(h.StepUntilActive("Kitchen"));
    h.game.StepSeconds(2.5);
    auto* hud = PanelOf<RoomHUDPanel>();
    ASSERT_TRUE(Showing<RoomHUDPanel>());
    // The HUD counts photos over the whole album, hence 36, while the box above counted the five
    // of this room.
    EXPECT_EQ(hud->photoAlbumText->text, "1/36");
    int lit = 0;
    // activeSelf adds 0 or 1, so the sum is the number of lit stars.
    for (auto& s : hud->stars) lit += s->activeSelf();
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(hud->stars[0]->GetComponent<engine::ui::Image>()->sprite->name(), "Paw_Kitchen");
    // The photo also shows on the trigger in the room, so a child sees there which minigame is
    // done.
    EXPECT_TRUE(h.Middle("Trigger_FeedBunno")->transform()->Find("Polaroid")->gameObject()->activeSelf());
    Shot("4-room-hud.png");

    hud->PhotoAlbumButtonPressed();
    h.game.StepFrames(30);
    auto* album = PanelOf<PhotoAlbumPanel>();
    ASSERT_TRUE(Showing<PhotoAlbumPanel>());
    EXPECT_EQ(album->currentIndex, 0);
    EXPECT_TRUE(album->leftPage[0]->polaroid->activeSelf()) << "FeedBunno's photo";
    EXPECT_FALSE(album->leftPage[1]->polaroid->activeSelf());
    // Index 5 is the sixth place on the page. The whole slot is hidden there, whereas slot 1 above
    // merely has no photo in it yet.
    EXPECT_FALSE(album->leftPage[5]->gameObject()->activeSelf()) << "the kitchen has five photos";
    Shot("5-album.png");
}

// The unboxing holds game time still; the hand over the door must still come, land on the panel's hand
// point whatever the screen's shape, leave the door to the child's finger and go again by itself. Without
// the minigame hints the door's hand is the first one shown on that screen.
TEST(Rewards, TheHandHintPointsAtTheDoorOnRealTime) {
    // A screen shape, and whether the minigame hints are present to show a hand before the door's
    // own.
    struct Case {
        engine::Vector2Int size;
        bool minigameHints;
    };
    // The wide screen and the 4:3 screen both run with hints. The last case repeats 4:3 without
    // them, so that the door's hand is the first to be shown.
    for (Case c : {Case{{1280, 720}, true}, Case{{1024, 768}, true}, Case{{1024, 768}, false}}) {
        std::string tag = std::to_string(c.size.x) + "x" + std::to_string(c.size.y) + (c.minigameHints ? "" : "-first");
        SCOPED_TRACE(tag);
        engine::Screen::SetSize(c.size.x, c.size.y);
        House h("Kitchen");
        // Set before the house is built and again after it, so that the wanted size holds whatever
        // the construction does to the screen.
        engine::Screen::SetSize(c.size.x, c.size.y);
        if (std::getenv("NOOKERY_SHOTS")) engine::RenderService::Get().UseSoftwareBackend();
        // The manager is added before entering, so the bubble's hand can come up in the minigame
        // and has to make way for the unboxing.
        if (c.minigameHints) engine::GameObject::Create("Hints")->AddComponent<FTUManager>();
        ASSERT_TRUE(h.Enter("Trigger_FeedBunno", "FeedBunno"));
        h.game.StepSeconds(2.0);
        Minigame::Instance()->CheckChallengeStep(0);
        Minigame::Instance()->CheckChallengeStep(1);
        h.game.StepFrames(2);
        h.input.Tap(ScreenOfInMinigame(engine::GameObject::FindWithTag("ChallengeHint")));
        h.game.StepFrames(3);
        auto* box = PanelOf<BoxDeliveryPanel>();
        auto* hand = PanelOf<FTUHandPanel>();
        ASSERT_TRUE(Showing<BoxDeliveryPanel>());
        ASSERT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_FALSE(Showing<FTUHandPanel>()) << "the bubble's hand goes as the unboxing begins";
        // Waits for the exact moment the door unlocks, because the hand's delay is measured from
        // there. A fixed wait would blur the two checks that follow.
        ASSERT_TRUE(h.game.StepUntil([&] { return box->canOpenDoor; }, 120));

        // The two waits straddle the delay: the first stops 0.2 s short of it, and the second, 0.4
        // s long, ends 0.2 s past it.
        StepReal(h, box->handDelay - 0.2);
        EXPECT_FALSE(Showing<FTUHandPanel>()) << "not before the delay";
        StepReal(h, 0.4);
        ASSERT_TRUE(Showing<FTUHandPanel>()) << "the delay passes in real time";
        engine::Vector3 at = hand->handParent->position(), point = box->handPosition->position();
        // Only x and y count, as depth does not matter on a panel. Less than 2 units apart is
        // taken as the same point.
        EXPECT_LT(std::hypot(at.x - point.x, at.y - point.y), 2.0f)
            << "hand at " << at.x << ", " << at.y << "; the door's hand point at " << point.x << ", " << point.y;
        engine::Transform* door = box->transform()->Find("Door");
        ASSERT_NE(door, nullptr);
        engine::Vector3 corners[4];
        static_cast<engine::ui::RectTransform*>(door)->GetWorldCorners(corners);
        // Corner 0 is the lower left and corner 2 the upper right, so this tests that the hand
        // lies inside the door's rectangle. It guards against a hand point that is itself laid out
        // beside the door on some screen shape.
        EXPECT_TRUE(at.x > corners[0].x && at.x < corners[2].x && at.y > corners[0].y && at.y < corners[2].y)
            << "over the door on screen";
        StepReal(h, 0.5);
        // The tag carries the size and the "-first" mark, so the three cases write three different
        // pictures.
        Shot(("unboxing-hand-" + tag + ".png").c_str());

        // On one screen the child waits; on the others she taps while the hand shows.
        bool waits = c.size.x == 1280;
        if (waits) {
            // Together with the half second above, this is more than the 4 s the hand may stay.
            StepReal(h, 4.1);
            EXPECT_FALSE(Showing<FTUHandPanel>()) << "it goes after 4 s, time standing still or not";
        }
        // The panel's position serves directly as a screen position, with no camera in between,
        // unlike the bubble, which stands in the minigame's world.
        engine::Vector3 d = door->position();
        h.input.Tap({d.x, d.y});
        StepReal(h, 1.0);
        EXPECT_TRUE(box->canOpenBox) << "the hand leaves the door to the child's finger";
        EXPECT_FALSE(Showing<FTUHandPanel>()) << "the tap on the door takes the hand away";
        // Longer than the time from unlocking to the hand would need to be noticed again if the
        // tap had merely restarted the delay.
        StepReal(h, 2.0);
        EXPECT_FALSE(Showing<FTUHandPanel>()) << "shown once";
    }
    // The screen size is shared by the whole test program, so it is put back for the tests that
    // run after this one.
    engine::Screen::SetSize(1280, 720);
}

TEST(Rewards, TheBackButtonUnboxesAFinishedPhotoFirstAndThenLeaves) {
    House h("Kitchen");
    ASSERT_TRUE(h.Enter("Trigger_KitchenBubbles", "KitchenBubbles"));
    h.game.StepSeconds(0.5);
    // One step finishes this challenge, unlike FeedBunno, which takes two.
    Minigame::Instance()->CheckChallengeStep(0);
    // Pressed once only. The wish to leave has to survive the whole unboxing, for nothing below
    // asks for it again.
    PanelOf<MinigamePanel>()->BackButtonPressed();
    h.game.StepFrames(2);
    ASSERT_TRUE(Showing<BoxDeliveryPanel>()) << "the unboxing instead of leaving";
    EXPECT_EQ(House::Active(), "KitchenBubbles");
    auto* box = PanelOf<BoxDeliveryPanel>();
    StepReal(h, 1.0);
    box->OpenDoor();
    StepReal(h, 1.0);
    box->OpenBox();
    StepReal(h, 1.5);
    box->ClosePolaroid();
    // Closing the photo completes the exit begun by the back button. An unboxing begun from the
    // bubble returns to the minigame instead.
    ASSERT_TRUE(h.StepUntilActive("Kitchen"));
    h.game.StepSeconds(2.5);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Minigame::Available());
    EXPECT_TRUE(Showing<RoomHUDPanel>());
}

TEST(Rewards, LeavingWhileAPhotoIsViewedBringsTheRoomBackRunning) {
    House h("Kitchen");
    ASSERT_TRUE(h.Enter("Trigger_FeedBunno", "FeedBunno"));
    h.game.StepSeconds(0.5);
    // Gives the photo directly, without the steps and the unboxing, since this test is about
    // viewing a photo that is already earned.
    Minigame::Instance()->GetChallenge()->Reward();
    PanelOf<MinigamePanel>()->PolaroidSelected();
    h.game.StepFrames(2);
    ASSERT_TRUE(Showing<PolaroidPanel>());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The device back key while time stands still.
    RoomManager::Instance()->AndroidBackButtonPressed();
    // The limit turns an exit that waits on scaled time into a failure here instead of an endless
    // wait.
    ASSERT_TRUE(h.StepUntilActive("Kitchen", 300)) << "the exit must not wait on frozen time";
    h.game.StepFrames(5);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the room comes back running";
    EXPECT_FALSE(Minigame::Available());
    h.game.StepSeconds(2.5);
    EXPECT_FALSE(Showing<PolaroidPanel>()) << "the minigame's screens go with it";
    EXPECT_FALSE(Showing<MinigamePanel>());
    EXPECT_TRUE(Showing<RoomHUDPanel>());
    // A photo viewer closing once its minigame has gone.
    PanelOf<PolaroidPanel>()->Show();
    // The viewer is now opened and closed in the room, where there is no minigame left to pause or
    // unpause. Neither call may rely on one, and time must be running afterwards.
    h.game.Step();
    PanelOf<PolaroidPanel>()->Hide();
    h.game.StepSeconds(1.0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(Rewards, TheBackKeyDuringTheUnboxingLeavesAndTheBoxGoesWithTheMinigame) {
    House h("Kitchen");
    ASSERT_TRUE(h.Enter("Trigger_FeedBunno", "FeedBunno"));
    h.game.StepSeconds(2.0);
    Minigame::Instance()->CheckChallengeStep(0);
    Minigame::Instance()->CheckChallengeStep(1);
    // Starts the unboxing without a tap on the bubble. The result tells whether one began, which
    // needs a finished challenge whose photo has not been given.
    ASSERT_TRUE(ChallengeManager::Instance()->TryBeginUnboxing(false));
    // Long enough for the box to arrive, with nothing opened yet, so the back key falls in the
    // middle of the sequence.
    StepReal(h, 1.0);
    RoomManager::Instance()->AndroidBackButtonPressed();
    ASSERT_TRUE(h.StepUntilActive("Kitchen", 300));
    // Leaves time for anything the broken-off unboxing might still have pending, such as an
    // animation event that would show a panel over the room.
    StepReal(h, 3.0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Showing<BoxDeliveryPanel>());
    EXPECT_FALSE(Showing<MinigamePanel>()) << "nothing brings the minigame's panel back over the room";
    EXPECT_TRUE(Showing<RoomHUDPanel>());
    // This holds because the photo is stored when the unboxing starts, not when the picture is
    // closed.
    EXPECT_TRUE(QFPlayerPrefs::GetBool("Challenges/FeedBunno/0")) << "an interrupted unboxing still counts the photo";
}

TEST(Rewards, TheRoomsLastPhotoShowsTheCelebrationWhileTheGameStaysPaused) {
    House h("Kitchen");
    if (std::getenv("NOOKERY_SHOTS")) engine::RenderService::Get().UseSoftwareBackend();
    // Four of the kitchen's five photos are given outright, which makes the ice cream's photo the
    // last. The names must match the enum, as the parsed value is used unchecked.
    for (const char* id : {"FeedBunno", "KitchenBubbles", "PancakeMaker", "FruitAnimals"})
        ChallengeManager::Instance()->GetChallengeByID(*engine::EnumParse<MinigameID>(id))->GetChallenge()->Reward();
    ASSERT_TRUE(h.Enter("Trigger_IceCreamStack", "IceCreamStack"));
    h.game.StepSeconds(2.0);
    Minigame::Instance()->CheckChallengeStep(0);
    ASSERT_TRUE(ChallengeManager::Instance()->TryBeginUnboxing(false));
    auto* box = PanelOf<BoxDeliveryPanel>();
    StepReal(h, 1.0);
    box->OpenDoor();
    StepReal(h, 1.0);
    box->OpenBox();
    StepReal(h, 1.5);
    EXPECT_EQ(box->countText->text, "5/5");
    box->ClosePolaroid();
    // After the last photo, closing it leads to the celebration instead of straight back to the
    // minigame, so the pause must pass from one panel to the next without a gap.
    StepReal(h, 2.0);
    auto* all = PanelOf<AllPolaroidsCollectedPanel>();
    ASSERT_TRUE(Showing<AllPolaroidsCollectedPanel>());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "still paused";
    EXPECT_FALSE(Showing<MinigamePanel>());
    all->PlayVideo();
    auto* player = all->videoPlayer->GetComponent<engine::VideoPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->clip->assetPath, "Clips/Celebration_Kitchen") << "the room's own celebration";
    // The clip is watched in two parts. At 80 per cent of its length the panel must still be up;
    // the remaining 20 per cent and half a second more take it past the end, when the panel closes
    // by itself and time starts again.
    StepReal(h, player->length() * 0.8);
    Shot("6-celebration.png");
    EXPECT_TRUE(Showing<AllPolaroidsCollectedPanel>()) << "the clip runs while the game is paused";
    StepReal(h, player->length() * 0.2 + 0.5);
    EXPECT_FALSE(Showing<AllPolaroidsCollectedPanel>());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Showing<MinigamePanel>()) << "begun from the hint: back to the minigame";
}
