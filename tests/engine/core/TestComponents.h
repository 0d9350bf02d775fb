/*
 * Provides the behaviours and the asset type that the core tests load, clone and look up.
 * Life-cycle callbacks append "label.Event" lines to one process-wide journal, so a test can
 * compare the order of calls across several objects. The Fields templates pass each serialised
 * member to a visitor under its text key, and a member left out of them stays out of the data.
 */
#pragma once
// Small components for the engine core tests: they record their life-cycle calls.
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resources/Asset.h"

namespace coretest {

// A static inside an inline function gives one vector for the whole test program, created on first
// use. Nothing here empties it, so a test that compares its full contents has to clear it first.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public engine::Behaviour {
    ENGINE_OBJECT_INLINE(Recorder, engine::Behaviour)
public:
    std::string label;
    int counter = 0;                   // serialised
    int runtimeOnly = 0;               // not serialised
    engine::Ref<Recorder> partner;     // serialised, remapped on clone
    engine::Ref<engine::GameObject> target;
    std::vector<float> numbers;
    template <class V>
    void Fields(V& v) {
        v("label", label);
        v("counter", counter);
        v("partner", partner);
        v("target", target);
        v("numbers", numbers);
    }
    // Before fields are set (Awake of an added component) the object's name stands in.
    void Note(const char* what) { Journal().push_back((label.empty() ? gameObject()->name : label) + "." + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        // Just the first update is noted, so the journal stays short over many frames; the counter
        // still records each one.
        if (updates == 1) Note("Update");
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    int updates = 0;
    int fixedUpdates = 0;
};

class SpecialRecorder : public Recorder {
    ENGINE_OBJECT_INLINE(SpecialRecorder, Recorder)
public:
    float extra = 0;
    // Lists the added field alone; calling this does not visit the members of Recorder.
    template <class V>
    void Fields(V& v) {
        v("extra", extra);
    }
};

// Makes a new object with a Recorder when it starts.
class Spawner : public engine::Behaviour {
    ENGINE_OBJECT_INLINE(Spawner, engine::Behaviour)
public:
    void Start() override {
        Journal().push_back("Spawner.Start");
        auto* go = engine::GameObject::Create("Spawned");
        // The label is set after AddComponent returns, so a note made during that call carries the
        // object's name, "Spawned", and later notes carry "spawned".
        go->AddComponent<Recorder>()->label = "spawned";
    }
};

// The gap in the values makes Pear's position in the list, 1, differ from its value, 5, so code
// that confuses the two shows up.
enum class Fruit { Apple = 0, Pear = 5 };
ENGINE_ENUM(Fruit, Apple, Pear)

class FruitBox : public engine::Asset {
    ENGINE_OBJECT_INLINE(FruitBox, engine::Asset)
public:
    // A plain struct with its own Fields, so a visitor can descend into the elements of the slots
    // list.
    struct Slot {
        Fruit fruit = Fruit::Apple;
        int count = 0;
        template <class V>
        void Fields(V& v) {
            v("fruit", fruit);
            v("count", count);
        }
    };
    std::vector<Slot> slots;
    engine::Color tint;
    template <class V>
    void Fields(V& v) {
        v("slots", slots);
        v("tint", tint);
    }
};

}  // namespace coretest
