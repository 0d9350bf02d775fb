/*
 * Builds small physics scenes in code and records what the engine reports about them. A test makes
 * its objects with Box, adds Body where something should move, attaches a ContactLog and then
 * advances the game with Steps. Callbacks reach the log only while steps run, and its enter and
 * exit entries keep their order of arrival, so tests can compare whole lists. Stays are only
 * counted, since they repeat with every step.
 */
#pragma once
// Helpers for the physics tests: objects with colliders made in code, and a behaviour that writes down
// the physics callbacks it gets.
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldIO.h"
#include "engine/testing/Game.h"

namespace phystest {

// One fixed step per frame.
inline void Steps(engine::testing::Game& game, int n) {
    // The step of 0.02 is built into the distances and speeds that the tests expect, so changing
    // it changes their numbers.
    for (int i = 0; i < n; ++i) game.Step(0.02);
}

class ContactLog : public engine::Behaviour {
    ENGINE_OBJECT_INLINE(ContactLog, engine::Behaviour)
public:
    std::vector<std::string> events;  // "TriggerEnter Other", "CollisionEnter Other", ...
    int triggerStays = 0;
    int collisionStays = 0;
    // Holds one entry for each CollisionEnter in events, in the same order.
    std::vector<engine::Collision> enters;
    std::vector<std::string>* sink = nullptr;  // also written here (it outlives the object)

    void Note(const std::string& e) {
        events.push_back(e);
        if (sink) sink->push_back(e);
    }
    void OnTriggerEnter(engine::Collider* c) override { Note("TriggerEnter " + c->gameObject()->name); }
    void OnTriggerStay(engine::Collider*) override {
        ++triggerStays;
        if (sink) sink->push_back("TriggerStay");
    }
    void OnTriggerExit(engine::Collider* c) override { events.push_back("TriggerExit " + c->gameObject()->name); }
    void OnCollisionEnter(const engine::Collision& c) override {
        Note("CollisionEnter " + c.gameObject()->name);
        enters.push_back(c);
    }
    void OnCollisionStay(const engine::Collision&) override { ++collisionStays; }
    void OnCollisionExit(const engine::Collision& c) override {
        // The other object may already be gone when a contact ends, so a missing one is written as
        // "?".
        Note("CollisionExit " + (c.gameObject() ? c.gameObject()->name : std::string("?")));
    }
};

inline engine::GameObject* Box(const std::string& name, engine::Vector3 pos, engine::Vector2 size = {1, 1},
                               bool trigger = false) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(pos);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
}

inline engine::Rigidbody* Body(engine::GameObject* go, engine::RigidbodyType type = engine::RigidbodyType::Dynamic) {
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetBodyType(type);
    return rb;
}

// Keeps the order of the input, which lets tests check hit order by name.
inline std::vector<std::string> Names(const std::vector<engine::Collider*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->gameObject()->name);
    return out;
}

}  // namespace phystest
