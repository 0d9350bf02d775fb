#pragma once
// Bases of the managers of which one lives at a time, reached through `T::Instance()`.
//   class RoomManager : public nookery::PersistentSingleton<RoomManager> { ... };
// Singleton: the first instance to wake keeps the slot; a later one destroys its own object (at the end of the
// frame, so its own set-up after the base Awake still runs). Instance() searches the loaded scenes while the
// slot is empty. PersistentSingleton also keeps its object across scene loads.
#include <string>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"

namespace nookery {

// "nookery::RoomManager".
std::string FullTypeName(const std::type_info& t);

template <class T>
class Singleton : public engine::Behaviour {
    ENGINE_OBJECT_INLINE(Singleton, engine::Behaviour)
public:
    static T* Instance() {
        if (!instance_) {
            instance_ = engine::FindObjectOfType<T>();
            if (!instance_ && engine::Application::isPlaying())
                engine::Log::Info("Could not find instance of " + FullTypeName(typeid(T)));
        }
        return instance_.get();
    }
    // True when the slot holds a live object; never searches.
    static bool Available() { return instance_.get() != nullptr; }
    // The live instance, or null; never searches (and so never logs).
    static T* IfAvailable() { return instance_.get(); }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (instance_ && instance_.get() != self) {
            engine::Destroy(gameObject());
            return;
        }
        instance_ = self;
    }
    void OnDestroy() override {
        if (instance_.get() == static_cast<T*>(this)) instance_ = nullptr;
    }

protected:
    static inline engine::Ref<T> instance_;
};

template <class T>
class PersistentSingleton : public Singleton<T> {
    ENGINE_OBJECT_INLINE(PersistentSingleton, Singleton<T>)
public:
    void Awake() override {
        Singleton<T>::Awake();
        engine::DontDestroyOnLoad(this->gameObject());  // a duplicate's pending destruction still wins
    }
};

// The persistent base of the release-milestone gate: the same, but its accessor never logs and it has no
// Available.
template <class T>
class QuietPersistentSingleton : public engine::Behaviour {
    ENGINE_OBJECT_INLINE(QuietPersistentSingleton, engine::Behaviour)
public:
    static T* Instance() {
        if (!instance_) instance_ = engine::FindObjectOfType<T>();
        return instance_.get();
    }
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (instance_ && instance_.get() != self) {
            engine::Destroy(gameObject());
        } else {
            instance_ = self;
        }
        engine::DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override {
        if (instance_.get() == static_cast<T*>(this)) instance_ = nullptr;
    }

protected:
    static inline engine::Ref<T> instance_;
};

}  // namespace nookery
