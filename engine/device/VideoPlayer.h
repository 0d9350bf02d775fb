#pragma once
// The clip player: plays a VideoClip (VideoClip.h), an animated scene of sprites, curves and sounds,
// either in the world under the player's own object or, through a camera of its own, into a render texture
// that a raw image or a sprite can show.
//
//   player->clip = Resources::Load<VideoClip>("Clips/Intro");
//   player->loopPointReached.Add(this, &Splash::EndReached);
//   player->Play();
//
// With `playOnAwake` it plays from the start whenever its object becomes active, and disabling it stops
// it. Time runs on unscaled time by default, so a clip goes on while the game is paused. At the end a
// clip stays on its last frame and raises `loopPointReached` (a looping clip raises it on every lap and
// goes on). A player without a clip logs it and raises the end a frame later, so whoever waits for the
// end is never left waiting.
//
// In RenderTexture mode the clip's objects take the player's layer and the player's camera sees only that
// layer; give the player a layer no other camera draws, or place it out of their view.
#include <vector>

#include "engine/base/Enum.h"
#include "engine/device/VideoClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/tween/AnimatableProperties.h"

namespace engine {

class AudioSource;
class Camera;
class GameObject;
class RenderTexture;

enum class VideoRenderMode { World, RenderTexture };
ENGINE_ENUM(VideoRenderMode, World, RenderTexture)

class VideoPlayer : public Behaviour {
    ENGINE_OBJECT(VideoPlayer, Behaviour)
public:
    AssetRef<VideoClip> clip;  // "Clips/<Name>"
    bool playOnAwake = true;
    bool isLooping = false;
    bool unscaledTime = true;
    float playbackSpeed = 1;
    VideoRenderMode renderMode = VideoRenderMode::World;
    Ref<RenderTexture> targetTexture;  // RenderTexture mode
    bool mute = false;
    float volume = 1;
    std::string mixer;       // asset path of a mixer for the clip's sounds
    std::string mixerGroup;  // a group of that mixer
    template <class V>
    void Fields(V& v) {
        v("clip", clip);
        v("playOnAwake", playOnAwake);
        v("isLooping", isLooping);
        v("unscaledTime", unscaledTime);
        v("playbackSpeed", playbackSpeed);
        v("renderMode", renderMode);
        v("targetTexture", targetTexture);
        v("mute", mute);
        v("volume", volume);
        v("mixer", mixer);
        v("mixerGroup", mixerGroup);
    }

    // From the start (a paused player goes on from where it was).
    void Play();
    void Pause();
    // Back to the start; the clip's objects are hidden and its sounds stop. No end event.
    void Stop();

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    double time() const { return time_; }
    // Seeks (clamped to the clip); sounds whose time was skipped over do not play.
    void SetTime(double t);
    double length() const;
    // The object the clip's elements live under (null before the first play).
    GameObject* content() const { return content_.get(); }
    Camera* textureCamera() const { return camera_.get(); }

    // The end of the clip was reached (every lap when looping).
    Event<VideoPlayer&> loopPointReached;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Element {
        Ref<GameObject> object;
        std::vector<PropertyBinding> bindings;  // parallel to the element's curves
    };
    void Build();
    void Sample();
    void PlaySoundsUpTo(double t);
    void Finish();

    Ref<GameObject> content_;
    Ref<Camera> camera_;
    VideoClip* builtFor_ = nullptr;
    std::vector<Element> elements_;
    std::vector<Ref<AudioSource>> sounds_;  // parallel to the clip's sounds
    size_t nextSound_ = 0;
    double time_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool endPending_ = false;  // no clip: the end is raised at the next update
};

}  // namespace engine
