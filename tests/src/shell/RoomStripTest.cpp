// The room as a strip of copies: building, cloning and pooling while scrolling, version lookups, music.
#include <gtest/gtest.h>

#include "ShellTestUtil.h"
#include "engine/base/Log.h"
#include "engine/physics/Rigidbody.h"
#include "src/characters/SpineRig.h"
#include "src/shell/interaction/InteractiveObject.h"

using namespace nookery;
using engine::Vector3;
using shelltest::House;

namespace {
// Keeps the order of ActiveInstances, so a comparison with {-1, 0, 1} checks the left-to-right
// order of the strip as well as which copies are in it.
std::vector<int> Indices(Room* room) {
    std::vector<int> out;
    for (auto& c : room->ActiveInstances()) out.push_back(c.index);
    return out;
}
// World x of the copy with this index. A missing copy gives -9999, a value no check expects, so
// the comparison fails instead of a null pointer being followed.
float CopyX(Room* room, int index) {
    for (auto& c : room->ActiveInstances())
        if (c.index == index) return c.instance->transform()->position().x;
    return -9999;
}
}  // namespace

TEST(RoomStrip, StartsAsThreeCopiesOneBackgroundWidthApart) {
    House house;
    house.game.LoadScene("Kitchen");
    house.game.Step();
    Room* room = house.Room();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(Indices(room), (std::vector<int>{-1, 0, 1}));
    EXPECT_FLOAT_EQ(room->backgroundWidth, 20.0f);
    // A copy sits at its index times the background width from copy 0: -1 * 20 = -20 and 1 * 20 =
    // 20.
    EXPECT_FLOAT_EQ(CopyX(room, -1), -20.0f);
    EXPECT_FLOAT_EQ(CopyX(room, 1), 20.0f);
    EXPECT_EQ(room->GetAlphaRoom(), room->roomInstance.get());
    EXPECT_TRUE(room->roomInstance->isPrimaryRoom());
    EXPECT_EQ(house.InCopies("Apple").size(), 3u);
}

TEST(RoomStrip, ScrollingClonesTheLeftmostCopyInItsStateAtTheNearEndAndDropsFarCopies) {
    House house;
    house.game.LoadScene("Kitchen");
    house.game.Step();
    Room* room = house.Room();
    // Something changed in copy -1 before the strip grows: the new copy is a clone of it as it is now.
    house.InCopy(-1, "Teddy")->transform()->SetLocalPosition({7, -3.4f, 0});
    // Taken before the room moves, because OnMoveRoom changes which copy is at the front. No frame
    // is stepped before the pointer is used again, so the dropped copy is still only marked for
    // destruction and can be asked about it.
    engine::GameObject* oldLeft = room->ActiveInstances().front().instance->gameObject();

    room->transform()->SetPosition({-10.5f, 0, 0});  // copy +1 is now 9.5 from the camera's start x
    room->OnMoveRoom();
    EXPECT_EQ(Indices(room), (std::vector<int>{0, 1, 2}));
    // The new copy goes one width beyond the old right end: 9.5 + 20 = 29.5. Copy -1, now at
    // -30.5, is the one dropped.
    EXPECT_FLOAT_EQ(CopyX(room, 2), 29.5f);
    // Compared in local space, since the clone's world x also carries the offset of its own copy.
    // The value 7 was set only in copy -1, so it shows which copy was cloned.
    EXPECT_FLOAT_EQ(house.InCopy(2, "Teddy")->transform()->localPosition().x, 7.0f);
    EXPECT_EQ(room->GetAlphaRoom(), room->ActiveInstances()[1].instance.get()) << "the middle copy, +1";
    EXPECT_TRUE(oldLeft->IsPendingDestroy());
    room->OnMoveRoom();  // +2 is 29.5 away, 0 is 10.5 away: nothing more
    EXPECT_EQ(Indices(room), (std::vector<int>{0, 1, 2}));

    room->transform()->SetPosition({9.5f, 0, 0});  // back past the start: copy 0 nears from the left
    room->OnMoveRoom();
    EXPECT_EQ(Indices(room), (std::vector<int>{-1, 0, 1}));
    // Copy 0 now stands at 9.5, so the new left copy lands at 9.5 - 20 = -10.5, while copy 2, at
    // 49.5, is dropped.
    EXPECT_FLOAT_EQ(CopyX(room, -1), -10.5f);
    // The step lets pending destruction finish. Only then do the counts show that the dropped
    // copies are gone and that three remain after growing in both directions.
    house.game.Step();
    EXPECT_EQ(house.InCopies("Apple").size(), 3u);
    EXPECT_EQ(engine::FindObjectsOfType<RoomPoolable>().size(), 3u);
}

TEST(RoomStrip, VersionsAreTheNearestSameNamedSameSpriteObjectOfEachCopy) {
    House house;
    house.game.LoadScene("Kitchen");
    house.game.Step();
    Room* room = house.Room();
    auto* apple = house.InCopy(0, "Apple")->GetComponent<InteractiveObject>();
    auto versions = room->GetNearestInstancesOfObject(apple, "");
    // The result runs in strip order and includes the object asked about, so index 1 is the apple
    // of copy 0 itself.
    ASSERT_EQ(versions.size(), 3u);
    EXPECT_EQ(versions[0]->gameObject(), house.InCopy(-1, "Apple"));
    EXPECT_EQ(versions[1], apple);
    EXPECT_EQ(versions[2]->gameObject(), house.InCopy(1, "Apple"));
    EXPECT_TRUE(room->GetNearestInstancesOfObject(apple, "Ball").empty()) << "a name filter other than its own";

    // Another sprite is another object; a character matches on its name alone.
    house.InCopy(1, "Apple")->GetComponent<InteractiveObject>()->SetSprite(engine::Sprite::Find("Food_Pizza"));
    // Only the apple in copy 1 changed its sprite, so the count falls from three to two and that
    // copy contributes nothing.
    EXPECT_EQ(room->GetNearestInstancesOfObject(apple, "").size(), 2u);
    auto* tolla = house.InCopy(0, "Tolla")->GetComponent<SpineRig>();
    house.InCopy(-1, "Tolla")->GetComponent<SpineRig>()->SetSprite(engine::Sprite::Find("Food_Pizza"));
    EXPECT_EQ(room->GetNearestInstancesOfObject(tolla, "").size(), 3u);

    // Two candidates as near as each other in one copy: the one met first.
    engine::GameObject* twin =
        engine::Instantiate(house.InCopy(-1, "Ball"), house.InCopy(-1, "MoveableObjects")->transform());
    // Matching goes by name, so the clone is given the exact name of the original to make it a
    // real candidate.
    twin->name = "Ball";
    auto* ball = house.InCopy(0, "Ball")->GetComponent<InteractiveObject>();
    Vector3 b = ball->transform()->position();
    // Both candidates are placed around the ball of copy 0, one 3 above and one 3 below, so their
    // distances are equal. They still belong to copy -1 through their parents, wherever they
    // stand.
    house.InCopy(-1, "Ball")->transform()->SetPosition(b + Vector3{0, 3, 0});
    twin->transform()->SetPosition(b + Vector3{0, -3, 0});
    auto balls = room->GetNearestInstancesOfObject(ball, "");
    ASSERT_EQ(balls.size(), 3u);
    EXPECT_EQ(balls[0]->gameObject(), house.InCopy(-1, "Ball"));
    // This lookup does not reduce each copy to its nearest match: three balls plus the twin give
    // 4.
    EXPECT_EQ(room->GetAllMatchingInteractiveObjects(ball).size(), 4u);
}

TEST(RoomStrip, TheOverworldKeepsOneCopyAndItsCharactersHaveNoBodies) {
    House house;
    house.game.LoadScene("Overworld");
    house.game.Step();
    Room* room = house.Room();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->ActiveInstances().size(), 1u);
    EXPECT_EQ(room->GetAlphaRoom(), nullptr);
    EXPECT_FALSE(room->roomInstance->isPrimaryRoom());
    EXPECT_EQ(engine::FindObjectOfType<engine::Rigidbody>(), nullptr);
    // Moving the room must not start a strip here, so the count is checked again after the call.
    room->OnMoveRoom();
    EXPECT_EQ(room->ActiveInstances().size(), 1u);
}

TEST(RoomStrip, BackgroundMusicPlaysOnceLoadedAlsoWhenAMinigameEntryToldTheRoomToStopWaiting) {
    House house;
    house.game.LoadScene("Kitchen");
    house.game.Step();
    Room* room = house.Room();
    engine::AudioClip::Samples samples(44100, 50);
    room->backgroundClip = engine::AudioClip::FromSamples("KitchenTune", samples);
    // With its samples unloaded the clip cannot play at once, so PlayMusic has to go through its
    // wait for loading, which is the part that stopMusic affects.
    room->backgroundClip->UnloadAudioData();
    room->stopMusic = true;  // a minigame is being entered: the flag only ends the wait
    room->PlayMusic();
    house.game.StepFrames(3);
    auto* music = Quillforge::QFAudioManager::currentMusicSource();
    ASSERT_TRUE(music && music->clip());
    EXPECT_EQ(music->clip()->name(), "KitchenTune");
    EXPECT_TRUE(music->loop);
}
