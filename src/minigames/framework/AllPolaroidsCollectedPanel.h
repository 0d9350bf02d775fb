#pragma once
// Shown after the unboxing that completes a room's photos: a message with a play control, then the room's
// celebration clip (played into a texture the panel shows; the clip player runs on real time while the game
// is paused). The minigame stays paused until this hides, when the clip ends; then it is left or played
// on, as the unboxing decided (the flag is shared by the class).
//   { "type": "AllPolaroidsCollectedPanel", "videoPlayer": 8656, "panel": 8652, "blur": 8651,
//     "roomClips": ["Clips/Celebration_Kitchen", ...] }
// The video player object holds a VideoPlayer and a RawImage; without a player the celebration shows for
// videoLength seconds of real time.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/device/VideoClip.h"
#include "engine/device/VideoPlayer.h"
#include "engine/object/Ref.h"
#include "engine/render/RenderTexture.h"
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class AllPolaroidsCollectedPanel : public Panel {
    ENGINE_OBJECT(AllPolaroidsCollectedPanel, Panel)
public:
    engine::Ref<engine::GameObject> videoPlayer;  // the celebration, played on real time
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> blur;
    std::shared_ptr<engine::AudioClip> audioCip;
    float videoLength = 4.0f;  // seconds of real time the celebration runs without a player
    std::vector<engine::Ref<engine::VideoClip>> roomClips;  // by room; none: the player's own clip
    template <class V>
    void Fields(V& v) {
        v("roomClips", roomClips);
        v("videoPlayer", videoPlayer);
        v("panel", panel);
        v("blur", blur);
        v("audioCip", audioCip);
        v("videoLength", videoLength);
    }

    static inline bool exitAfterShow = false;
    static void ExitAfterShow(bool exit) { exitAfterShow = exit; }

    void Awake() override;  // the texture the clip plays into
    void OnShow() override;
    void OnHide() override;
    void PlayVideo();
    void EndOfVideoReached(engine::VideoPlayer& player);

private:
    engine::Routine PlayOut();
    engine::VideoPlayer* Player() const;
    engine::RoutineHandle playing_;
    engine::Ref<engine::RenderTexture> texture_;
};

}  // namespace nookery
