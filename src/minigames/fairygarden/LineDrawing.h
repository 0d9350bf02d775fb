#pragma once
// An outline picture to trace: checkpoints along the outline, an outline look and a finished look.
//   { "type": "LineDrawing", "nodes": ["#5201", ...], "incompleteSprite": "#5210/SpriteRenderer",
//     "completeSprite": "#5211/SpriteRenderer", "audioBankName": "StarDrawing", "completedSoundName": "Chime" }
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "src/minigames/fairygarden/LineDrawingNode.h"

namespace nookery {

class LineDrawing : public engine::Behaviour {
    ENGINE_OBJECT(LineDrawing, engine::Behaviour)
public:
    // Fewer checkpoints than this leave the tracing hint no place to start and end.
    static constexpr size_t kNodesForHint = 14;

    std::vector<engine::Ref<LineDrawingNode>> nodes;
    engine::Ref<engine::SpriteRenderer> incompleteSprite;
    engine::Ref<engine::SpriteRenderer> completeSprite;
    std::string audioBankName;
    std::string completedSoundName;
    template <class V>
    void Fields(V& v) {
        v("nodes", nodes);
        v("incompleteSprite", incompleteSprite);
        v("completeSprite", completeSprite);
        v("audioBankName", audioBankName);
        v("completedSoundName", completedSoundName);
    }

    const std::vector<engine::Ref<LineDrawingNode>>& Nodes() const { return nodes; }
    engine::SpriteRenderer* CompleteSprite() const { return completeSprite.get(); }
    const std::string& AudioBankName() const { return audioBankName; }
    const std::string& CompletedSoundName() const { return completedSoundName; }
    std::string ToString() const override;

    // Particles, the fade to the finished look and the completion sound.
    void CompleteDrawing();
    void FadeToComplete();
};

}  // namespace nookery
