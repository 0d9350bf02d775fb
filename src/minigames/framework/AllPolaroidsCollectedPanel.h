#pragma once
// Shown after the unboxing that completes a room's photos: a message with a play control, then the room's
// celebration. The minigame stays paused until this hides; then it is left or played on, as the unboxing
// decided (the flag is shared by the class).
//   { "type": "AllPolaroidsCollectedPanel", "videoPlayer": 8431, "panel": 8432, "blur": 8433, "videoLength": 4 }
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/object/Ref.h"
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class AllPolaroidsCollectedPanel : public Panel {
    ENGINE_OBJECT(AllPolaroidsCollectedPanel, Panel)
public:
    engine::Ref<engine::GameObject> videoPlayer;  // the celebration, played on real time
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> blur;
    std::shared_ptr<engine::AudioClip> audioCip;
    float videoLength = 4.0f;  // seconds of real time the celebration runs
    template <class V>
    void Fields(V& v) {
        v("videoPlayer", videoPlayer);
        v("panel", panel);
        v("blur", blur);
        v("audioCip", audioCip);
        v("videoLength", videoLength);
    }

    static inline bool exitAfterShow = false;
    static void ExitAfterShow(bool exit) { exitAfterShow = exit; }

    void OnShow() override;
    void OnHide() override;
    void PlayVideo();
    void EndOfVideoReached();

private:
    engine::Routine PlayOut();
    engine::RoutineHandle playing_;
};

}  // namespace nookery
