#pragma once
// What the hint hand does in one minigame: a delay, whether an automatic request shows it, and the stages
// shown one per request. One asset per minigame identity, all loaded from assets/data/FTUAssets/.
//
//   { "type": "FTUAsset", "id": "FeedBunno", "delayBeforeTutorialShows": 1.5,
//     "stages": [ { "startPositions": [[0, -200]], "endPositions": [[300, 100]], "drag": true } ] }
#include <vector>

#include "engine/base/Math.h"
#include "engine/resources/Asset.h"
#include "src/minigames/framework/MinigameID.h"

namespace nookery {

class FTUAsset : public engine::Asset {
    ENGINE_OBJECT(FTUAsset, engine::Asset)
public:
    struct FTUStage {
        std::vector<engine::Vector2> startPositions;  // in the hint panel's local space
        std::vector<engine::Vector2> endPositions;
        bool zigzagThroughPositions = false;
        bool drag = false;
        bool followOnCommand = false;
        float followTime = 0;
        bool repeatFollow = false;
        template <class V>
        void Fields(V& v) {
            v("startPositions", startPositions);
            v("endPositions", endPositions);
            v("zigzagThroughPositions", zigzagThroughPositions);
            v("drag", drag);
            v("followOnCommand", followOnCommand);
            v("followTime", followTime);
            v("repeatFollow", repeatFollow);
        }
    };

    MinigameID id = MinigameID::FeedBunno;
    float delayBeforeTutorialShows = 0;
    bool automaticallyStartFTU = true;
    std::vector<FTUStage> stages;
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("delayBeforeTutorialShows", delayBeforeTutorialShows);
        v("automaticallyStartFTU", automaticallyStartFTU);
        v("stages", stages);
    }

    MinigameID ID() const { return id; }
    float DelayBeforeTutorialShows() const { return delayBeforeTutorialShows; }
    bool AutomaticallyStartFTU() const { return automaticallyStartFTU; }
    std::vector<FTUStage>& Stages() { return stages; }

    // A random point of the stage's list; (0, 0) when there is no such stage, or (with a log line) when
    // its list is empty.
    engine::Vector2 GetRandomStartPosition(int stage) const;
    engine::Vector2 GetRandomEndPosition(int stage) const;
};

}  // namespace nookery
