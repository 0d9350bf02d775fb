/*
 * Turns a clip into live objects and moves them along its timeline. Play makes a fresh set through
 * Build; Update then advances time_, starts the sounds that are due and has Sample write curve
 * values into the bound properties. Bindings and sounds_ match the clip by index, and builtFor_
 * records which clip they came from, so a swapped clip is noticed before the indices are used.
 * nextSound_ is the next sound to start and has to move together with time_.
 */
#include "engine/device/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Time.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"

namespace engine {

ENGINE_REGISTER(VideoPlayer)

namespace {

// Sprite keys carry no numbers, so their value size is 0; other kinds need exactly as many numbers
// as the property has channels.
bool KeysFit(const AnimationCurve& c, PropertyKind kind) {
    int size = c.ValueSize();
    return kind == PropertyKind::Sprite ? size == 0 : size == ChannelCount(kind);
}

}  // namespace

double VideoPlayer::length() const {
    VideoClip* c = clip.get();
    return c ? c->Length() : 0.0;
}

void VideoPlayer::OnEnable() {
    if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() {
    // The sounds stop with their objects; the clip starts over when played again.
    playing_ = paused_ = endPending_ = false;
    time_ = 0;
    nextSound_ = 0;
    // So that a player without playOnAwake shows nothing stale when it is shown again.
    GameObject* c = content_.get();
    if (c && !gameObject()->IsPendingDestroy() && !c->IsPendingDestroy()) c->SetActive(false);
}

void VideoPlayer::Play() {
    // Resuming comes before the other checks and skips Build, so the objects, time_ and the sounds
    // carry on from where they were.
    if (paused_) {
        paused_ = false;
        for (auto& s : sounds_)
            if (AudioSource* a = s.get()) a->UnPause();
        return;
    }
    if (!clip.get()) {
        Log::Error(this, "there is no clip to play; the end is raised at once");
        endPending_ = true;
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning(this, "cannot play while inactive");
        return;
    }
    Build();
    time_ = 0;
    nextSound_ = 0;
    playing_ = true;
    endPending_ = false;
    // The first frame is posed at once and sounds at 0 start now, without waiting for the next
    // Update.
    Sample();
    PlaySoundsUpTo(0);
}

void VideoPlayer::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    for (auto& s : sounds_)
        if (AudioSource* a = s.get()) a->Pause();
}

void VideoPlayer::Stop() {
    playing_ = paused_ = endPending_ = false;
    time_ = 0;
    nextSound_ = 0;
    for (auto& s : sounds_)
        if (AudioSource* a = s.get()) a->Stop();
    if (GameObject* c = content_.get()) c->SetActive(false);
    if (Camera* cam = camera_.get()) cam->gameObject()->SetActive(false);
}

void VideoPlayer::SetTime(double t) {
    if (!clip.get()) return;
    time_ = std::clamp(t, 0.0, length());
    const auto& cues = clip->sounds;
    // Sounds strictly before the new time are passed over; one exactly at it can still play. With
    // sounds at 1, 2 and 3, seeking to 2 leaves nextSound_ at index 1.
    nextSound_ = 0;
    while (nextSound_ < cues.size() && cues[nextSound_].time < time_) ++nextSound_;
    if (content_.get()) Sample();
}

void VideoPlayer::Update() {
    // Raised here and not in Play, so a listener added right after Play still hears it. The flag
    // is cleared before the call, so a handler that calls Play can set it again.
    if (endPending_) {
        endPending_ = false;
        loopPointReached.Invoke(*this);
        return;
    }
    if (!playing_ || paused_) return;
    if (clip.get() != builtFor_) {  // the clip was changed while playing: start the new one
        Play();
        return;
    }
    double dt = (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * playbackSpeed;
    double len = length();
    // A negative playbackSpeed holds the clip still; it does not run backwards.
    time_ += std::max(0.0, dt);
    if (time_ < len) {
        PlaySoundsUpTo(time_);
        Sample();
        return;
    }
    // Sounds due between the last update and the end must start before the index is reset or
    // playing ends. One placed after a given length is not reached.
    PlaySoundsUpTo(len);
    // The len > 0 test keeps fmod from dividing by zero; a looping clip of length 0 ends like a
    // plain one. With length 6, time 6.1 becomes 0.1, and the new lap's sounds up to 0.1 start in
    // the same frame.
    if (isLooping && len > 0) {
        time_ = std::fmod(time_, len);
        nextSound_ = 0;
        PlaySoundsUpTo(time_);
        Sample();
        loopPointReached.Invoke(*this);
        return;
    }
    time_ = len;
    Sample();
    Finish();
}

// playing_ is cleared before the event, so a handler that calls Play starts a run that nothing
// here undoes afterwards.
void VideoPlayer::Finish() {
    playing_ = false;
    loopPointReached.Invoke(*this);
}

void VideoPlayer::Build() {
    VideoClip* c = clip.get();
    if (GameObject* old = content_.get()) Destroy(old);
    if (Camera* cam = camera_.get()) Destroy(cam->gameObject());
    content_ = nullptr;
    camera_ = nullptr;
    elements_.clear();
    sounds_.clear();
    builtFor_ = c;

    GameObject* root = GameObject::Create(gameObject()->name + " Clip", transform());
    root->layer = gameObject()->layer;
    content_ = root;
    std::vector<GameObject*> made;
    for (const VideoClipElement& e : c->elements) {
        Transform* parent = root->transform();
        if (!e.parent.empty()) {
            auto it = std::find_if(c->elements.begin(), c->elements.end(),
                                   [&](const VideoClipElement& o) { return o.name == e.parent; });
            // Only elements already made can be parents. An unknown name gives the list's size and
            // an element naming itself gives made.size(), so both fail the test and stay under the
            // root. A repeated name means its first element.
            size_t index = static_cast<size_t>(it - c->elements.begin());
            if (index < made.size()) parent = made[index]->transform();
            else Log::Error(this, "clip \"{}\": element \"{}\" names parent \"{}\", which is not an earlier element",
                            c->assetPath, e.name, e.parent);
        }
        GameObject* o = GameObject::Create(e.name, parent);
        o->layer = root->layer;
        o->transform()->SetLocalPosition(e.position);
        o->transform()->SetLocalEulerAngles(e.rotation);
        o->transform()->SetLocalScale(e.scale);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = e.sprite;
        r->color = e.color;
        r->SetSortingLayerName(e.sortingLayer);
        r->sortingOrder = e.sortingOrder;
        made.push_back(o);

        Element el;
        el.object = o;
        for (const AnimationCurve& curve : e.curves) {
            PropertyBinding b;
            Transform* t = curve.path.empty() ? o->transform() : o->transform()->Find(curve.path);
            Component* comp = t ? t->gameObject()->GetComponent(std::string_view(curve.component)) : nullptr;
            if (comp) b = AnimatableProperties::Bind(*comp, curve.property);
            if (!b.property() || !KeysFit(curve, b.kind())) {
                Log::Error(this, "clip \"{}\": element \"{}\" cannot animate {}{}.{}; that curve is left out",
                           c->assetPath, e.name, curve.path.empty() ? "" : curve.path + "/", curve.component,
                           curve.property);
                // The empty binding still takes its slot: Sample pairs curves and bindings by
                // index, and a gap would shift later curves onto the wrong properties.
                b = {};
            }
            el.bindings.push_back(b);
        }
        elements_.push_back(std::move(el));
    }

    AudioMixerGroup* group = nullptr;
    if (!mixer.empty()) {
        auto* m = Resources::Load<AudioMixer>(mixer);
        group = m ? m->FindGroup(mixerGroup) : nullptr;
        if (!group) Log::Error(this, "no mixer group \"{}\" in \"{}\"; the clip's sounds play straight out", mixerGroup, mixer);
    }
    for (size_t i = 0; i < c->sounds.size(); ++i) {
        GameObject* o = GameObject::Create("Sound " + std::to_string(i), root->transform());
        auto* a = o->AddComponent<AudioSource>();
        a->playOnAwake = false;
        a->SetClip(c->sounds[i].clip);
        if (group) a->SetOutputAudioMixerGroup(group);
        sounds_.push_back(a);
    }

    if (renderMode == VideoRenderMode::RenderTexture) {
        if (!targetTexture.get()) {
            Log::Error(this, "draws into a render texture but has none; the clip plays in the world");
            return;
        }
        GameObject* co = GameObject::Create(gameObject()->name + " Clip Camera", transform());
        co->transform()->SetLocalPosition({0, 0, -10});
        auto* cam = co->AddComponent<Camera>();
        cam->orthographic = true;
        // The orthographic size is half the view's height: 9 units high gives 4.5.
        cam->orthographicSize = c->viewSize.y / 2;
        // One bit for the player's layer: layer 5 gives 32. A layer outside 0 to 31 gives 0, which
        // avoids an out-of-range shift and leaves the camera nothing to draw.
        cam->cullingMask = root->layer >= 0 && root->layer < 32 ? static_cast<int>(1u << root->layer) : 0;
        cam->backgroundColor = c->background;
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->targetTexture = targetTexture.get();
        camera_ = cam;
    }
}

void VideoPlayer::Sample() {
    VideoClip* c = clip.get();
    // SetTime can come here after the clip was swapped but before Update rebuilds; the old
    // bindings must not take the new clip's curves.
    if (!c || c != builtFor_) return;
    float t = static_cast<float>(time_);
    for (size_t i = 0; i < elements_.size() && i < c->elements.size(); ++i) {
        const auto& curves = c->elements[i].curves;
        const auto& binds = elements_[i].bindings;
        for (size_t k = 0; k < curves.size() && k < binds.size(); ++k)
            if (binds[k].IsValid()) binds[k].Set(curves[k].Evaluate(t));
    }
}

void VideoPlayer::PlaySoundsUpTo(double t) {
    VideoClip* c = clip.get();
    if (!c || c != builtFor_) return;
    while (nextSound_ < c->sounds.size() && c->sounds[nextSound_].time <= t) {
        // The index moves on before the mute test, so a muted sound is used up and does not play
        // late once unmuted.
        size_t i = nextSound_++;
        AudioSource* a = i < sounds_.size() ? sounds_[i].get() : nullptr;
        if (!a || mute) continue;
        // The volume is taken when the sound starts, so a later change reaches only sounds still
        // to come: 0.5 here and 0.8 in the clip give 0.4.
        a->volume = std::clamp(volume * c->sounds[i].volume, 0.0f, 1.0f);
        a->Play();
    }
}

}  // namespace engine
