#pragma once
// Code attached to animator states by name in the controller file ("behaviours": [{"type": "...", ...}]).
// Each animator gets its own instances, with the fields given in the file. The animator calls
// OnStateEnter when a state begins, OnStateUpdate on each later update while it stays (after the time
// moved, before transitions are tried), and OnStateExit when it is left.
//
//   class PlaySoundOnEnter : public engine::StateMachineBehaviour {
//       ENGINE_OBJECT(PlaySoundOnEnter, engine::StateMachineBehaviour)
//   public:
//       std::string sound;
//       template <class V> void Fields(V& v) { v("sound", sound); }
//       void OnStateEnter(engine::Animator& a, const engine::AnimatorStateInfo& s, int layer) override;
//   };
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/object/Object.h"

namespace engine {

class Animator;
class ReadContext;

class StateMachineBehaviour : public Object {
    ENGINE_OBJECT(StateMachineBehaviour, Object)
public:
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}

    // A fresh instance with the same fields (one per animator).
    std::unique_ptr<StateMachineBehaviour> Instantiate() const;
};

// {"type": "<registered StateMachineBehaviour class>", fields...}
bool EngineRead(const nlohmann::json& j, std::shared_ptr<StateMachineBehaviour>& out, ReadContext& ctx);

}  // namespace engine
