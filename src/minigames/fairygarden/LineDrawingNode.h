#pragma once
// A checkpoint of an outline picture: a trigger that any collider (the stroke's ribbon) marks by entering.
#include "engine/object/Behaviour.h"

namespace nookery {

class LineDrawingNode : public engine::Behaviour {
    ENGINE_OBJECT(LineDrawingNode, engine::Behaviour)
public:
    bool nodeComplete = false;
    template <class V>
    void Fields(V& v) {
        v("nodeComplete", nodeComplete);
    }

    bool NodeComplete() const { return nodeComplete; }
    void SetNode(bool complete) { nodeComplete = complete; }

protected:
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace nookery
