#include "src/shell/splash/SplashSceneManager.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "src/shell/ui/panels/PanelManager.h"

namespace nookery {
ENGINE_REGISTER(SplashSceneManager)

void SplashSceneManager::Start() {
    engine::Camera* cam = engine::Camera::main();
    ChooseBackground(cam ? cam->aspect()
                         : static_cast<float>(engine::Screen::width()) / std::max(1, engine::Screen::height()));
    StartRoutine(WaitThenLoadMain());
}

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
    float depth = t->position().z - cam->transform()->position().z;
    engine::Vector3 lo = cam->ViewportToWorldPoint({0, 0, depth});
    engine::Vector3 hi = cam->ViewportToWorldPoint({1, 1, depth});
    float scale = std::max(std::fabs(hi.x - lo.x) / size.x, std::fabs(hi.y - lo.y) / size.y);
    // The sprite's centre (not its pivot) goes to the view's centre.
    t->SetPosition({(lo.x + hi.x) / 2 - b.center.x * scale, (lo.y + hi.y) / 2 - b.center.y * scale, t->position().z});
    t->SetLocalScale({scale, scale, 1});
}

engine::Routine SplashSceneManager::WaitThenLoadMain() {
    co_await engine::Seconds(kFirstWait);
    co_await engine::Seconds(kSecondWait);
    // A panel manager brought by the splash would outlive it and keep the main scene's own from taking over.
    if (PanelManager::Available()) engine::Destroy(PanelManager::Instance()->gameObject());
    if (!engine::SceneManager::LoadSceneAsync(kMainSceneIndex))
        engine::Log::Error("SplashSceneManager: the build list has no scene at index 1; the game stays on the splash");
}

}  // namespace nookery
