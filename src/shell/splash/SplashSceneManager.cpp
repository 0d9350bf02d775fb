/*
 * Start sets up the background, the clip and the characters, and launches WaitThenLoadMain, which
 * is the path to the main scene. The parts don't depend on each other: a missing player or
 * character is logged and the routine still runs. On a first launch the routine's first run ends
 * at the message; DismissMessage then stores the flag and starts a second run, which reads it and
 * gets through. A parent gate opened by a seal holds that run back until it closes.
 */
#include "src/shell/splash/SplashSceneManager.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/StartupHooks.h"
#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resources/AssetCache.h"
#include "engine/reflect/Methods.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "src/characters/MoffinSpineRigAnimationController.h"
#include "src/characters/TollaSpineRigAnimationController.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/shell/ui/panels/PanelManager.h"
#include "src/shell/ui/panels/ParentGatePanel.h"
#include "src/shell/ui/panels/WebPageSettings.h"

namespace nookery {
ENGINE_REGISTER(SplashSceneManager)
ENGINE_METHOD(SplashSceneManager, DismissMessage)
ENGINE_METHOD(SplashSceneManager, SealButtonPressed)

// A launch from the build list (the splash first): the art and sounds the last launch read are checked
// in the background while the splash is built and shown. Scenes loaded by name (tests) skip it.
ENGINE_STARTUP_HOOK("SplashSceneManager.WarmStart", engine::StartupPhase::BeforeSceneLoad, {}, [] {
    if (engine::Application* app = engine::Application::Current(); app && app->options().loadFirstScene)
        engine::AssetCache::PrefetchLaunchList();
})

void SplashSceneManager::Start() {
    if (engine::Localize* l = firstTimePanelLocalize.get()) l->SetTerm(firstTimePanel_Key_Normal);
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera the screen's own proportions choose the background, with the height
    // held to at least 1 against a division by zero. It is then shown unscaled, since CoverView
    // needs a camera.
    ChooseBackground(cam ? cam->aspect()
                         : static_cast<float>(engine::Screen::width()) / std::max(1, engine::Screen::height()));
    StartRoutine(WaitThenLoadMain());
    StartVideo();
    PlaceCharacters();
}

void SplashSceneManager::StartVideo() {
    engine::GameObject* v = videoPlayer.get();
    engine::VideoPlayer* player = v ? v->GetComponent<engine::VideoPlayer>() : nullptr;
    if (!player) {
        engine::Log::Error(this, "has no intro clip player");
        return;
    }
    // The listener goes on before the object is activated, because activation may already start
    // the clip.
    player->loopPointReached.Add(this, &SplashSceneManager::EndReached);
    v->SetActive(true);
    // A player with playOnAwake starts through the activation above, so Play is kept for one that
    // doesn't.
    if (!player->isPlaying() && !player->playOnAwake) player->Play();
}

// Hiding the object at the loop point limits the clip to one showing, even if the player is set to
// loop.
void SplashSceneManager::EndReached(engine::VideoPlayer&) {
    if (engine::GameObject* v = videoPlayer.get()) v->SetActive(false);
}

namespace {
// The driver's assigned animator comes first, then one on its own object; with neither, the wave
// is skipped silently.
void Fire(SpineRigAnimationController& driver, const std::string& trigger) {
    engine::Animator* a = driver.animator ? driver.animator.get() : driver.GetComponent<engine::Animator>();
    if (a) a->SetTrigger(trigger);
}
}  // namespace

void SplashSceneManager::PlaceCharacters() {
    engine::Camera* cam = engine::Camera::main();
    mainCamera = cam;
    if (!cam) {
        engine::Log::Error(this, "there is no main camera to place the characters by");
        return;
    }
    cameraPos = cam->transform()->position();
    // Distance from the camera to the plane z = 0, for a camera looking along +z: at z = -10 it is
    // 10. The edge points below are measured at that depth.
    float depth = -cameraPos.z;
    engine::Vector3 left = cam->ScreenToWorldPoint({0, 0, depth});
    engine::Vector3 right = cam->ScreenToWorldPoint({static_cast<float>(cam->pixelWidth()), 0, depth});
    screenSize = {std::fabs(right.x - left.x) / 2, 0};

    // Puts a character at the right edge, keeping the height the scene gave it. With the camera at
    // x = 0, a half width of 9 and a scale of 1, an inset of 0.4 gives 9 + 0.5 - 0.4 = 9.1, and
    // 1.2 gives 8.3, further into view.
    auto place = [&](engine::Transform* t, float inset) {
        engine::Vector3 p = t->position();
        t->SetPosition({cameraPos.x + screenSize.x + t->localScale().x / 2 - inset, p.y, zPosition});
    };
    if (TollaSpineRigAnimationController* t = tolla.get()) {
        Fire(*t, t->edgeWaveTrigger);
        place(t->transform(), 0.4f);
    } else {
        engine::Log::Error(this, "has no Tolla to wave");
    }
    if (MoffinSpineRigAnimationController* m = moffin.get()) {
        Fire(*m, m->splashWaveTrigger);
        place(m->transform(), 1.2f);
    } else {
        engine::Log::Error(this, "has no Moffin to wave");
    }
}

void SplashSceneManager::DismissMessage() {
    if (engine::GameObject* f = firstTimeObject.get()) f->SetActive(false);
    Quillforge::QFPlayerPrefs::SetBool(key, true);
    Quillforge::QFPlayerPrefs::Save();
    // Ends any earlier run first. Otherwise a second press would leave two runs waiting, and both
    // would load the main scene.
    StopAllRoutines();
    // The new run goes through both waits again, so a message dismissed 7 s into the splash leads
    // to the main scene at 16 s at the earliest.
    StartRoutine(WaitThenLoadMain());
}

void SplashSceneManager::SealButtonPressed() {
    PanelManager* pm = PanelManager::IfAvailable();
    ParentGatePanel* gate = pm ? pm->GetPanel<ParentGatePanel>() : nullptr;
    if (!gate) {
        engine::Log::Error(this, "has no parent gate; the seal's page stays closed");
        return;
    }
    // The gate is shared through the panel manager, so a callback set by an earlier user is
    // dropped before this request.
    gate->onSuccess = nullptr;
    gate->Initialize(ParentGatePanel::Destination::URL, WebPageSettings::Get().privacyCertification, false, nullptr);
}

// Tests the longest shape first, so each limit belongs to the longer variant: 19.5:9 (2.17) gets
// the tall one, 16:9 (1.78) the standard one and 4:3 (1.33) the wide one.
engine::GameObject* SplashSceneManager::BackgroundFor(float aspect) const {
    if (aspect >= kTallAspect) return tallBackground.get();
    if (aspect >= kStandardAspect) return standardBackground.get();
    return wideBackground.get();
}

void SplashSceneManager::ChooseBackground(float aspect) {
    for (auto* bg : {standardBackground.get(), wideBackground.get(), tallBackground.get()})
        if (bg) bg->SetActive(false);
    engine::GameObject* chosen = BackgroundFor(aspect);
    if (!chosen) {
        engine::Log::Error(this, "no background set for aspect {}", std::to_string(aspect));
        return;
    }
    chosen->SetActive(true);
    if (engine::Camera* cam = engine::Camera::main()) CoverView(chosen, cam);
}

void SplashSceneManager::CoverView(engine::GameObject* background, engine::Camera* cam) {
    auto* renderer = background->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!renderer || !renderer->sprite) return;
    engine::Bounds b = renderer->sprite->bounds();
    engine::Vector3 size = b.size();
    if (size.x <= 0 || size.y <= 0) return;
    engine::Transform* t = background->transform();
    // The view is measured at the background's own depth, because under a perspective camera the
    // visible area grows with distance.
    float depth = t->position().z - cam->transform()->position().z;
    engine::Vector3 lo = cam->ViewportToWorldPoint({0, 0, depth});
    engine::Vector3 hi = cam->ViewportToWorldPoint({1, 1, depth});
    // The larger ratio covers both directions. A 20 x 10 view and a 10 x 8 sprite give max(2,
    // 1.25) = 2, so the sprite becomes 20 x 16 and overhangs at top and bottom; the smaller ratio
    // would leave gaps at the sides.
    float scale = std::max(std::fabs(hi.x - lo.x) / size.x, std::fabs(hi.y - lo.y) / size.y);
    // The sprite's centre (not its pivot) goes to the view's centre.
    t->SetPosition({(lo.x + hi.x) / 2 - b.center.x * scale, (lo.y + hi.y) / 2 - b.center.y * scale, t->position().z});
    t->SetLocalScale({scale, scale, 1});
}

engine::Routine SplashSceneManager::WaitThenLoadMain() {
    // Read once per run, so this run keeps treating the message as open even if the stored flag
    // changes during its waits.
    bool dismissed = Quillforge::QFPlayerPrefs::GetBool(key, false);
    co_await engine::Seconds(kFirstWait);
    if (!dismissed) {
        if (engine::GameObject* f = firstTimeObject.get()) f->SetActive(true);
        else engine::Log::Error(this, "has no first-time message; the splash goes on without it");
    }
    if (!GDPRSeal || !COPPASeal) engine::Log::Error(this, "is missing a privacy seal");
    for (engine::GameObject* seal : {GDPRSeal.get(), COPPASeal.get()})
        if (seal) seal->SetActive(true);
    co_await engine::Seconds(kSecondWait);
    PanelManager* pm = PanelManager::IfAvailable();
    engine::Ref<ParentGatePanel> gate = pm ? pm->GetPanel<ParentGatePanel>() : nullptr;
    // The main scene waits for the player to dismiss the message (which starts this routine again).
    if (!dismissed && firstTimeObject) co_return;
    // The gate variable lives in the routine's frame across the wait, so the condition can keep a
    // pointer to it. A gate destroyed meanwhile reads as null and ends the wait too.
    engine::Ref<ParentGatePanel>* g = &gate;
    co_await engine::Until([g] { return !g->get() || !g->get()->isActiveAndEnabled(); });
    // A panel manager brought by the splash would outlive it and keep the main scene's own from taking over.
    if (PanelManager::Available()) engine::Destroy(PanelManager::Instance()->gameObject());
    if (!engine::SceneManager::LoadSceneAsync(kMainSceneIndex))
        engine::Log::Error("SplashSceneManager: the build list has no scene at index 1; the game stays on the splash");
}

}  // namespace nookery
