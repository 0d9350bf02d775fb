/*
 * These tests pin down how a singleton component claims, finds, keeps and gives up its single
 * instance. An object claims the place when it awakes, and Instance falls back to a search when
 * nothing is held. Destruction is completed by the end of a frame, so the tests step the game
 * before they check that an object is gone. The last test loads one scene text twice to set a
 * surviving manager against a fresh copy.
 */
#include <gtest/gtest.h>

#include "CoreTestUtil.h"
#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/Singleton.h"

using namespace engine;

namespace nookery {
class TestManager : public Singleton<TestManager> {
    ENGINE_OBJECT_INLINE(TestManager, Singleton<TestManager>)
public:
    int setUps = 0;
    int value = 0;
    void Awake() override {
        // The base call decides whether this object becomes the instance or is a duplicate to be
        // destroyed. It does not stop the rest of this method, so setUps reaches 1 on the
        // duplicate too.
        Singleton::Awake();
        ++setUps;  // a duplicate's own set-up still runs in its frame
    }
};
class TestPersistent : public PersistentSingleton<TestPersistent> {
    ENGINE_OBJECT_INLINE(TestPersistent, PersistentSingleton<TestPersistent>)
public:
    int value = 0;
};
// The scene text in the last test names this type as a string, so it has to be registered.
// TestManager is only added from code.
ENGINE_REGISTER_INLINE(TestPersistent)
}  // namespace nookery

using nookery::TestManager;
using nookery::TestPersistent;

TEST(Singleton, TheFirstInstanceStaysAndADuplicateDestroysItsObject) {
    engine::testing::Game game;
    auto* a = GameObject::Create("A")->AddComponent<TestManager>();
    auto* b = GameObject::Create("B")->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), a);
    EXPECT_EQ(b->setUps, 1);
    EXPECT_NE(GameObject::Find("B"), nullptr);  // gone only at the end of the frame
    game.Step();
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    EXPECT_EQ(TestManager::Instance(), a);
    EXPECT_TRUE(TestManager::Available());
}

TEST(Singleton, InstanceSearchesLogsWhenMissingAndSearchesAgainAfterDestruction) {
    engine::testing::Game game;
    LogCapture log;
    EXPECT_FALSE(TestManager::Available());
    EXPECT_EQ(TestManager::Instance(), nullptr);
    // The second call logs again, so a failed search is not remembered.
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(log.Count("Could not find instance of nookery::TestManager"), 2);
    EXPECT_FALSE(TestManager::Available());  // Available never searches and never logs
    EXPECT_EQ(log.Count("Could not find instance"), 2);

    auto* a = GameObject::Create("A")->AddComponent<TestManager>();
    Destroy(a->gameObject());
    game.Step();
    EXPECT_FALSE(TestManager::Available());
    // An inactive-then-activated object is only found once awake or searched.
    auto* go = GameObject::Create("C");
    go->SetActive(false);
    // Awake does not run on an inactive object, so the new component has not claimed the place
    // yet.
    auto* c = go->AddComponent<TestManager>();
    EXPECT_FALSE(TestManager::Available());
    go->SetActive(true);
    EXPECT_EQ(TestManager::Instance(), c);
}

TEST(Singleton, InstanceKeepsWhatItHoldsWithoutSearchingAgain) {
    engine::testing::Game game;
    LogCapture log;
    auto* a = GameObject::Create("A")->AddComponent<TestManager>();
    a->gameObject()->SetActive(false);  // a search would no longer find it
    EXPECT_EQ(TestManager::Instance(), a);
    EXPECT_EQ(log.Count("Could not find instance"), 0);
    // One found by a search is kept too: an object woken inactive and activated later.
    Destroy(a->gameObject());
    // Without this step the destroyed manager could still hold the place when B is activated.
    game.Step();
    auto* go = GameObject::Create("B");
    go->SetActive(false);
    auto* b = go->AddComponent<TestManager>();
    go->SetActive(true);
    EXPECT_EQ(TestManager::Instance(), b);
    // Deactivating B would hide it from a search, so the same answer afterwards has to come from
    // the held pointer.
    go->SetActive(false);
    EXPECT_EQ(TestManager::Instance(), b);
}

TEST(Singleton, APersistentManagerSurvivesLoadsAndTheSceneCopyDestroysItself) {
    engine::testing::Game game;
    const char* scene = R"({"objects": [ {"id": 1, "name": "Manager", "components": [ {"type": "TestPersistent"} ]} ]})";
    game.LoadSceneFromText("First", scene);
    auto* first = TestPersistent::Instance();
    ASSERT_NE(first, nullptr);
    // A fresh copy would have value 0, so 7 after the second load proves that the first object is
    // still the one in use.
    first->value = 7;
    game.LoadSceneFromText("Second", scene);
    // The second scene's own copy is removed at the end of this frame, which brings the count down
    // to one.
    game.Step();
    EXPECT_EQ(TestPersistent::Instance(), first);
    EXPECT_EQ(TestPersistent::Instance()->value, 7);
    EXPECT_EQ(game.FindAll<TestPersistent>().size(), 1u);
}
