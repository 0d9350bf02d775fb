/*
 * Takes poolable objects through their whole round: LoadPrefab turns an inactive template into an
 * active copy, Pool() sends the copy back to the stack that GetPool(template) shows, and the next
 * load draws from that stack before making anything new. Further tests let copies pool themselves
 * after a time or when their particles end, and fetch templates by name from banks. Each test
 * starts with a Game, which supplies the scene and steps the frames. The static switches
 * WarnOnInstantiate and particlesAlive outlive a test, so they are set back after use.
 */
#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"

#include "CoreTestUtil.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "src/core/ObjectPool.h"
#include "src/core/QFPoolableBank.h"

using namespace nookery;
using engine::GameObject;
using engine::Vector3;

namespace {
// The object is switched off once its component is added, so the template itself stays idle; a
// copy has to come out active all the same.
Poolable* Template(const char* name) {
    auto* go = GameObject::Create(name);
    auto* p = go->AddComponent<Poolable>();
    go->SetActive(false);
    return p;
}
}  // namespace

TEST(ObjectPool, ALoadedCopyIsReusedAfterPoolingAndPlacedAgain) {
    engine::testing::Game game;
    Poolable* tmpl = Template("Drop");
    auto* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    // With a parent the position is local: parent (10,0,0) plus (1,2,0) gives the world position
    // (11,2,0) expected below.
    Poolable* a = ObjectPool::LoadPrefab(tmpl, parent->transform(), {1, 2, 0}, {2, 2, 2}, engine::Quaternion::identity());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name, "Drop(Clone)");
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->transform()->position(), (Vector3{11, 2, 0}));
    EXPECT_EQ(a->PrefabRef.get(), tmpl);
    int calls = 0;
    // Set once, while the copy is pooled twice in a row and once more after its reuse; the count
    // stays at 1 only if the first pooling uses the callback up.
    a->onPooledCallback = [&](Poolable* p) { calls += p == a; };
    a->Pool();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(ObjectPool::GetPool(tmpl).size(), 1u);
    engine::LogCapture log;
    a->Pool();  // twice: only a line
    EXPECT_TRUE(log.Contains("ALREADY POOLED Drop(Clone)"));
    Poolable* b = ObjectPool::LoadPrefab(tmpl, Vector3{5, 5, 0});  // no parent: world position
    EXPECT_EQ(b, a);
    EXPECT_EQ(b->transform()->position(), (Vector3{5, 5, 0}));
    b->Pool();
    EXPECT_EQ(calls, 1);  // the one-shot callback ran once
}

TEST(ObjectPool, DestroyedCopiesAreSkippedAndStrangersAreDestroyed) {
    engine::testing::Game game;
    Poolable* tmpl = Template("Dough");
    Poolable* a = ObjectPool::LoadPrefab(tmpl, nullptr);
    Poolable* b = ObjectPool::LoadPrefab(tmpl, nullptr);
    a->Pool();
    b->Pool();
    // a was pooled before b, so b lies on top of the stack. The next load has to pass over the
    // dead entry and hand out a.
    engine::Destroy(b->gameObject());  // the top of the stack goes with its scene
    game.Step();
    EXPECT_EQ(ObjectPool::LoadPrefab(tmpl, nullptr), a);
    ObjectPool::WarnOnInstantiate = true;
    engine::LogCapture log;
    // The stack is now empty, since a is in use and b is destroyed, so this load must instantiate,
    // and the flag makes it log that.
    Poolable* c = ObjectPool::LoadPrefab(tmpl, nullptr);
    ObjectPool::WarnOnInstantiate = false;
    EXPECT_NE(c, a);
    EXPECT_TRUE(log.Contains("Item Instantiated! Dough"));

    // Made directly instead of by LoadPrefab, so it has no template reference and no pool to
    // return to.
    auto* stranger = GameObject::Create("Stranger")->AddComponent<Poolable>();
    ObjectPool::PoolItem(stranger);
    EXPECT_TRUE(log.Contains("Prefab not configured for Stranger\nThis occurs when a pooled item was Instantiated"));
    game.Step();
    EXPECT_EQ(GameObject::Find("Stranger"), nullptr);
    EXPECT_EQ(ObjectPool::LoadPrefab(static_cast<Poolable*>(nullptr), nullptr), nullptr);
    EXPECT_TRUE(log.Contains("Attempted to load NULL prefab"));
}

TEST(ObjectPool, SelfPoolingAfterSecondsAndAfterParticles) {
    engine::testing::Game game;
    auto* go = GameObject::Create("Puff");
    auto* tmpl = go->AddComponent<PoolAfterSeconds>();
    tmpl->time = 0;
    go->SetActive(false);
    Poolable* p = ObjectPool::LoadPrefab(tmpl, nullptr);
    game.Step();
    EXPECT_FALSE(p->gameObject()->activeSelf());  // time 0: pooled in its first frame

    double particlesEnd = 1.0;
    auto realAnswer = PoolAfterParticleComplete::particlesAlive;
    // Reads particlesEnd by reference, so the end time set further down takes effect; for the same
    // reason this function must not stay installed once the test's locals are gone.
    PoolAfterParticleComplete::particlesAlive = [&](GameObject*) -> std::optional<bool> {
        return engine::Time::time() < particlesEnd;
    };
    auto* fx = GameObject::Create("Fx");
    auto* ptmpl = fx->AddComponent<PoolAfterParticleComplete>();
    fx->SetActive(false);
    double start = engine::Time::time();
    particlesEnd = start + 1.0;
    Poolable* q = ObjectPool::LoadPrefab(ptmpl, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return !q->gameObject()->activeSelf(); }, 200));
    double when = engine::Time::time() - start;
    EXPECT_GE(when, 1.0);
    // Pooling may come a little after the particles end: anything from 1.0 s up to 1.2 s plus one
    // frame, about 1.217 s, is accepted.
    EXPECT_LE(when, 1.2 + 1.0 / 60);
    PoolAfterParticleComplete::particlesAlive = realAnswer;
}

TEST(ObjectPool, AParticleEffectPoolsItselfWhenItsParticlesHaveDied) {
    engine::testing::Game game;
    auto* fx = GameObject::Create("Burst");
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    // Without looping, emission ends at 0.2 s and the last particle dies 0.3 s later, at about 0.5
    // s. Five frames, about 0.08 s, fall well before that, and 120 frames, 2 s, well after.
    ps->main.looping = false;
    ps->main.duration = 0.2f;
    ps->main.startLifetime = engine::MinMaxCurve(0.3f);
    auto* tmpl = fx->AddComponent<PoolAfterParticleComplete>();
    fx->SetActive(false);
    Poolable* q = ObjectPool::LoadPrefab(tmpl, nullptr);
    game.StepFrames(5);
    EXPECT_TRUE(q->gameObject()->activeSelf()) << "still sparkling";
    ASSERT_TRUE(game.StepUntil([&] { return !q->gameObject()->activeSelf(); }, 120));
}

TEST(ObjectPool, BanksNameTemplatesAndPrewarm) {
    engine::testing::Game game;
    engine::LogCapture log;
    // An empty name means no poolable was chosen, so it gives null without an error, unlike the
    // unknown names further down.
    EXPECT_EQ(ObjectPool::GetPoolable("", "Effects"), nullptr);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    ObjectPool::PrewarmBank("Effects");
    Poolable* tmpl = ObjectPool::GetPoolable("Sparkles", "Effects");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(ObjectPool::GetPool(tmpl).size(), 3u);
    // Takes one of the three prewarmed copies, which leaves two and shows that the item resolves
    // to the same template as the lookup by name.
    Poolable* s = Quillforge::QFPoolableItem{"Effects", "Sparkles"}.LoadPrefab(Vector3{1, 1, 0});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(ObjectPool::GetPool(tmpl).size(), 2u);
    // The copy keeps the template's derived type although it is handed out as a plain Poolable.
    EXPECT_NE(dynamic_cast<PoolAfterSeconds*>(s), nullptr);
    EXPECT_EQ(ObjectPool::GetPoolable("Nope", "Effects"), nullptr);
    EXPECT_TRUE(log.Contains("Nope does not exist in Effects"));
    EXPECT_EQ(ObjectPool::GetPoolable("Sparkles", "NoBank"), nullptr);
    EXPECT_TRUE(log.Contains("PoolableBank NoBank does not exists"));
    ObjectPool::PrewarmBank("NoBank");
    EXPECT_TRUE(log.Contains("PoolableBank NoBank does not exists. Unable to prewarm"));
    EXPECT_FALSE(Quillforge::QFPoolableItem{}.HasPoolable());
    ObjectPool::EmptyPool();
    EXPECT_TRUE(ObjectPool::GetPool(tmpl).empty());
}
