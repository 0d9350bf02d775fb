#pragma once
// The splash scene (build index 0): shows the background that suits the screen's shape, scaled to cover
// the camera's view, plays the intro clip, lets Tolla and Moffin wave from the right edge, shows the two
// privacy seals after 5 s (and, on the very first launch, a message the player dismisses), and 4 s later,
// once no parent gate is open, hands over to the main scene (build index 1), loaded asynchronously. The
// panel manager the splash brings for its gate is removed first, so the main scene's own takes over.
//
// The three variants by the camera's aspect (width / height): "tall" devices (1.9 and longer) take
// tallBackground, 16:9-like ones (from 1.59) standardBackground, squarer ones (below 1.59) wideBackground.
//   { "type": "SplashSceneManager", "standardBackground": 3, "wideBackground": 4, "tallBackground": 5,
//     "videoPlayer": 6, "firstTimeObject": 6020, "firstTimePanelLocalize": "#6022/Localize",
//     "firstTimePanel_Key_Normal": "Splash/FirstTimeMessage", "GDPRSeal": 6030, "COPPASeal": 6031,
//     "tolla": "#7/TollaSpineRigAnimationController", "moffin": "#8/MoffinSpineRigAnimationController",
//     "zPosition": 0 }
// The message's button calls DismissMessage, the seals' buttons SealButtonPressed.
#include <string>

#include "engine/device/VideoPlayer.h"
#include "engine/i18n/Localize.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

namespace nookery {

class TollaSpineRigAnimationController;
class MoffinSpineRigAnimationController;

class SplashSceneManager : public engine::Behaviour {
    ENGINE_OBJECT(SplashSceneManager, engine::Behaviour)
public:
    static constexpr const char* key = "FTU/FirstTimeMessage";
    static constexpr float kTallAspect = 1.9f;
    static constexpr float kStandardAspect = 1.59f;
    static constexpr float kFirstWait = 5.0f;   // before the seals (and the message) show
    static constexpr float kSecondWait = 4.0f;  // after them, before the hand-over
    static constexpr int kMainSceneIndex = 1;

    engine::Ref<engine::Localize> firstTimePanelLocalize;
    std::string firstTimePanel_Key_Normal;
    engine::Ref<engine::GameObject> firstTimeObject;
    engine::Ref<engine::GameObject> standardBackground;
    engine::Ref<engine::GameObject> wideBackground;
    engine::Ref<engine::GameObject> tallBackground;
    engine::Ref<engine::GameObject> videoPlayer;
    engine::Ref<engine::GameObject> GDPRSeal;
    engine::Ref<engine::GameObject> COPPASeal;
    engine::Ref<TollaSpineRigAnimationController> tolla;
    engine::Ref<MoffinSpineRigAnimationController> moffin;
    float zPosition = 0;
    template <class V>
    void Fields(V& v) {
        v("firstTimePanelLocalize", firstTimePanelLocalize);
        v("firstTimePanel_Key_Normal", firstTimePanel_Key_Normal);
        v("firstTimeObject", firstTimeObject);
        v("standardBackground", standardBackground);
        v("wideBackground", wideBackground);
        v("tallBackground", tallBackground);
        v("videoPlayer", videoPlayer);
        v("GDPRSeal", GDPRSeal);
        v("COPPASeal", COPPASeal);
        v("tolla", tolla);
        v("moffin", moffin);
        v("zPosition", zPosition);
    }

    // Working values.
    engine::Ref<engine::Camera> mainCamera;
    engine::Vector3 cameraPos;
    engine::Vector2 screenSize;  // x: half the screen's width in world units

    void Start() override;
    // Hides all three, shows the one for that aspect and scales it to cover the main camera's view.
    void ChooseBackground(float aspect);
    // The variant for an aspect (one of the three fields; may be unset).
    engine::GameObject* BackgroundFor(float aspect) const;

    void DismissMessage();
    void SealButtonPressed();
    void EndReached(engine::VideoPlayer& player);

private:
    engine::Routine WaitThenLoadMain();
    void StartVideo();
    void PlaceCharacters();
    static void CoverView(engine::GameObject* background, engine::Camera* cam);
};

}  // namespace nookery
