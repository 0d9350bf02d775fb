#pragma once
// The base of the rooms' music props (Radio, RecordPlayer). A prop that plays replaces the room's
// background music; a tap on a prop (the engine's pointer click on its collider) switches every prop of
// the same kind in the room at once, which keeps its copies in the room strip in step, and stops the
// props of other kinds; once no prop of the tapped kind is on, the room's own music comes back. The
// first particle system at or below the prop (notes) runs while it plays.
//
// A prop registers with the active room when it starts and leaves it when destroyed. It needs a collider
// for the tap, and the scene's camera an engine PhysicsRaycaster (with an EventSystem) to deliver clicks.
// Subclasses: see Radio.h and RecordPlayer.h for scene examples.
#include "engine/fx/ParticleSystem.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace nookery {

class Room;

class MusicPlayer : public engine::Behaviour {
    ENGINE_OBJECT(MusicPlayer, engine::Behaviour)
public:
    static constexpr float kMusicFade = 1.0f;
    static constexpr float kMusicVolume = 1.0f;
    static constexpr float kNotesDelay = 3.0f;  // after a room load

    bool isOn = false;
    template <class V>
    void Fields(V& v) {
        v("isOn", isOn);
    }

    // Run-time state.
    engine::Ref<engine::ParticleSystem> musicParticleSystem;

    // The tap: the active room toggles every prop of this prop's own class.
    void OnMouseUpAsButton() override;
    virtual bool IsOn() const { return isOn; }
    virtual void SetIsOn(bool on) { isOn = on; }
    void Awake() override;  // the creation hook
    void Start() override;  // registers with the active room and plays
    void OnDestroy() override;

    virtual void Switch() = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;

    // Started by the room for every prop that is on when it (re)starts its music: the notes follow 3 s
    // later, once the room has settled (and only if the prop is still on).
    static engine::Routine WaitForRoomLoad(engine::Ref<MusicPlayer> player);

protected:
    // The room manager's active room, else the room this prop lies under.
    Room* ActiveRoom() const;
    void PlayNotes();
    void StopNotes();

private:
    engine::Ref<Room> registeredWith_;
};

}  // namespace nookery
