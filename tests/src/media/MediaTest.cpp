/*
 * Checks the way into the photo booth, from parental consent through the camera permission to
 * either the tutorial or the open booth, then the turning preview and the reset of the theatre's
 * video list. Consent lives in two player preference keys, which the consent popup writes and the
 * overworld button depends on. The booth tests share the scene made by Boot and must set the
 * permission state before they press anything.
 */
#include <gtest/gtest.h>

#include "engine/device/Permissions.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/testing/Game.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/media/OverworldPhotoBoothButton.h"
#include "src/media/PhotoBoothPanel.h"
#include "src/media/PhotoBoothPopupPanel.h"
#include "src/media/TheatreRoomPanel.h"
#include "src/tutorials/FTUController.h"
#include "src/tutorials/FTUSaveAssistant.h"

using namespace nookery;
using Quillforge::QFPlayerPrefs;

namespace nookery {
// A tutorial whose routine waits on a condition that is never true, so once started it stays
// active and the test can press the button while it runs.
class BoothFTU : public IndividualFTU {
    ENGINE_OBJECT_INLINE(BoothFTU, IndividualFTU)
public:
    engine::Routine FTURoutine() override { co_await engine::Until([] { return false; }); }
};
ENGINE_REGISTER_INLINE(BoothFTU)
}  // namespace nookery

namespace {

const char* kCamera = "android.permission.CAMERA";

// Builds the overworld with the tutorial controller, the booth button, the consent popup and the
// booth. The "#2/BoothFTU" form points at a component on the object with that id. Consent and
// Booth start inactive, so a test has to pass true to Find to reach them.
void Boot(engine::testing::Game& game) {
    game.LoadSceneFromText("Overworld", R"({"objects": [
      {"id": 1, "name": "Tutorials", "components": [ {"type": "FTUController", "FTUs": ["#2/BoothFTU"]} ]},
      {"id": 2, "name": "PhotoboothFTU", "components": [ {"type": "BoothFTU", "FTUType": "Photobooth"} ]},
      {"id": 3, "name": "OverworldHUD", "children": [ {"id": 4, "name": "PhotoBoothButton",
        "components": [ {"type": "OverworldPhotoBoothButton"} ]} ]},
      {"id": 5, "name": "Consent", "active": false, "components": [ {"type": "PhotoBoothPopupPanel"} ]},
      {"id": 6, "name": "Booth", "active": false, "components": [ {"type": "PhotoBoothPanel", "previewImage": "#7/Transform"} ],
       "children": [ {"id": 7, "name": "Preview"} ]} ]})");
}

// A closed booth is an inactive object, hence the true. Boot must have run, since the result of
// Find is used without a null check.
bool BoothOpen(engine::testing::Game& game) { return game.Find<PhotoBoothPanel>(true)->gameObject()->activeSelf(); }

}  // namespace

TEST(PhotoBoothPopupPanel, AgreeingAndDisagreeingFlipBothKeys) {
    engine::testing::Game game;
    Boot(game);
    auto* consent = game.Find<PhotoBoothPopupPanel>(true);
    EXPECT_FALSE(PhotoBoothPopupPanel::PhotoBoothAccessPlayerAgrees());
    EXPECT_FALSE(PhotoBoothPopupPanel::PhotoBoothAccessPlayerDisagrees());
    consent->gameObject()->SetActive(true);
    consent->DisagreeButtonPressed();
    EXPECT_EQ(QFPlayerPrefs::GetInt("PHOTO_BOOTH/PLAYER_DISAGREES"), 1);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(QFPlayerPrefs::GetInt("PHOTO_BOOTH/PLAYER_AGREES", -1), 0);
    EXPECT_FALSE(consent->gameObject()->activeSelf());
    consent->gameObject()->SetActive(true);
    // Agreeing after an earlier refusal has to clear the refusal as well as set the consent, so
    // the two keys never both read true here.
    consent->AgreeButtonPressed();
    EXPECT_TRUE(PhotoBoothPopupPanel::PhotoBoothAccessPlayerAgrees());
    EXPECT_FALSE(PhotoBoothPopupPanel::PhotoBoothAccessPlayerDisagrees());
    EXPECT_FALSE(consent->gameObject()->activeSelf());
}

TEST(OverworldPhotoBoothButton, AfterConsentTheFirstVisitStartsTheTutorialOnceTheCameraIsAllowed) {
    engine::testing::Game game;
    engine::Permissions::SetState(kCamera, engine::PermissionAnswer::NotAsked);
    // SetState is what the permission is now, SetAnswer is what a request will bring. Here the
    // first request turns NotAsked into Granted.
    engine::Permissions::SetAnswer(kCamera, engine::PermissionAnswer::Granted);
    Boot(game);
    auto* button = game.Find<OverworldPhotoBoothButton>();
    button->PhotoboothButtonPressed();  // no consent yet: the parent gate's turn, nothing opens
    game.StepFrames(3);
    EXPECT_FALSE(BoothOpen(game));
    EXPECT_TRUE(engine::Permissions::RequestLog().empty());

    game.Find<PhotoBoothPopupPanel>(true)->AgreeButtonPressed();
    // Exactly one request: the button press before consent asked for nothing, and agreeing asks
    // once.
    EXPECT_EQ(engine::Permissions::RequestLog(), std::vector<std::string>{kCamera});
    auto* ftu = FTUController::Instance();
    ASSERT_TRUE(game.StepUntil([&] { return ftu->isFTUActive(); }, 10));
    EXPECT_EQ(ftu->CurrentFTU, FTUType::Photobooth);
    // On the first visit the tutorial starts in place of the booth.
    EXPECT_FALSE(BoothOpen(game));

    // The tutorial asks for the button again: a tutorial runs, so the booth opens.
    button->PhotoboothButtonPressed();
    EXPECT_TRUE(game.StepUntil([&] { return BoothOpen(game); }, 3));
}

TEST(OverworldPhotoBoothButton, WithConsentAndTheTutorialDoneTheBoothWaitsForTheCamera) {
    engine::testing::Game game;
    engine::Permissions::SetState(kCamera, engine::PermissionAnswer::NotAsked);
    engine::Permissions::SetAnswer(kCamera, engine::PermissionAnswer::Denied);
    Boot(game);
    // Consent and the finished tutorial are written directly, which leaves the camera permission
    // as the one thing between the button and the booth.
    QFPlayerPrefs::SetBool("PHOTO_BOOTH/PLAYER_AGREES", true);
    FTUSaveAssistant::SaveFTUCompleted(FTUType::Photobooth);
    game.Find<OverworldPhotoBoothButton>()->PhotoboothButtonPressed();
    game.StepFrames(30);
    EXPECT_FALSE(BoothOpen(game));  // refused: it keeps waiting
    EXPECT_FALSE(FTUController::Instance()->isFTUActive());
    engine::Permissions::SetState(kCamera, engine::PermissionAnswer::Granted);  // allowed in the settings
    // The button is not pressed again: the press made before the refusal is still waiting and
    // opens the booth once the permission changes.
    EXPECT_TRUE(game.StepUntil([&] { return BoothOpen(game); }, 3));
}

TEST(PhotoBoothPanel, ThePreviewTurnsWithTheDeviceWhileTheBoothIsOpen) {
    engine::testing::Game game;
    Boot(game);
    auto* booth = game.Find<PhotoBoothPanel>(true);
    auto* preview = booth->previewImage->gameObject();
    OrientationChecker::OnOrientationChange().Invoke(DeviceOrientation::LandscapeRight);
    EXPECT_NEAR(preview->transform()->localEulerAngles().z, 0, 1e-3);  // closed: not listening
    booth->gameObject()->SetActive(true);
    OrientationChecker::OnOrientationChange().Invoke(DeviceOrientation::LandscapeRight);
    EXPECT_NEAR(preview->transform()->localEulerAngles().z, 180, 1e-3);
    OrientationChecker::OnOrientationChange().Invoke(DeviceOrientation::LandscapeLeft);
    EXPECT_NEAR(preview->transform()->localEulerAngles().z, 0, 1e-3);
    // The preview is at 0 after LandscapeLeft, so a listener left behind by closing would show up
    // as 180 after the next event.
    booth->gameObject()->SetActive(false);
    OrientationChecker::OnOrientationChange().Invoke(DeviceOrientation::LandscapeRight);
    EXPECT_NEAR(preview->transform()->localEulerAngles().z, 0, 1e-3);
}

TEST(TheatreRoomPanel, ALanguageChangeMakesTheNextShowAskAgain) {
    engine::testing::Game game;
    auto* go = engine::GameObject::Create("Theatre");
    auto* theatre = go->AddComponent<TheatreRoomPanel>();
    theatre->videosLoaded = true;
    // Three default items make the list present, so has_value() turning false shows that the list
    // itself was dropped and not merely emptied.
    theatre->youtubePlaylistItems = std::vector<YoutubePlaylistItems>(3);
    theatre->ResetVideosLoaded();
    EXPECT_FALSE(theatre->videosLoaded);
    EXPECT_FALSE(theatre->youtubePlaylistItems.has_value());
}
