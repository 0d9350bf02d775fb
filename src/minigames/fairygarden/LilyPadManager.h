#pragma once
// The pond's rules: lays the pads and their holes out at random places, sizes and pictures, snaps a pad
// dropped near its hole, counts the matches (a challenge step each) and lays the pond out anew 1.5 s after
// the last pad is in. One per lily-pad scene; the scene's minigame must start before it.
//   { "type": "LilyPadManager", "minimumLilySize": 0.8, "maximumLilySize": 1.2,
//     "currentLilys": ["#10/LilyPad", ...], "LilyTypes": ["LilyPad_Frog", ...],
//     "potentialLilyPositions": [30, 31, ...], "animationController": "#40/PetalwingSpineRigAnimationController",
//     "audioBankName": "LilyPad", "lilyPadMatch": "LilyPadMatch", "lilyPadMoving": "LilyPadSwish",
//     "lilyPadDrop": "LilyPadPlop", "lilyPadWin": "LilyPadWin" }
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/art/Sprite.h"
#include "engine/routine/Routine.h"
#include "src/characters/PetalwingSpineRigAnimationController.h"
#include "src/core/Singleton.h"

namespace nookery {

class LilyPad;
class LilyPadHole;

class LilyPadManager : public Singleton<LilyPadManager> {
    ENGINE_OBJECT(LilyPadManager, Singleton<LilyPadManager>)
public:
    float furtherestDistanceToEnterHole = 5;
    float minimumLilySize = 1;
    float maximumLilySize = 1;
    bool allowPictureRepeats = false;
    std::vector<engine::Ref<LilyPadHole>> holes;
    std::vector<engine::Ref<LilyPad>> currentLilys;
    std::vector<engine::Sprite*> LilyTypes;
    std::vector<engine::Ref<engine::Transform>> potentialLilyPositions;
    engine::Ref<PetalwingSpineRigAnimationController> animationController;
    float zPosition = 0;
    std::string audioBankName;
    std::string lilyPadMatch;   // followed by the match count: "LilyPadMatch1", "LilyPadMatch2", ...
    std::string lilyPadMoving;
    std::string lilyPadDrop;
    std::string lilyPadWin;
    template <class V>
    void Fields(V& v) {
        v("furtherestDistanceToEnterHole", furtherestDistanceToEnterHole);
        v("minimumLilySize", minimumLilySize);
        v("maximumLilySize", maximumLilySize);
        v("allowPictureRepeats", allowPictureRepeats);
        v("holes", holes);
        v("currentLilys", currentLilys);
        v("LilyTypes", LilyTypes);
        v("potentialLilyPositions", potentialLilyPositions);
        v("animationController", animationController);
        v("zPosition", zPosition);
        v("audioBankName", audioBankName);
        v("lilyPadMatch", lilyPadMatch);
        v("lilyPadMoving", lilyPadMoving);
        v("lilyPadDrop", lilyPadDrop);
        v("lilyPadWin", lilyPadWin);
    }

    // Run time.
    int liliesCorrectlyPlaced = 0;
    int index = 0;  // matches since the scene loaded: the challenge step reported next
    std::vector<engine::Vector3> potentialLilyPositionsConverted;
    std::vector<engine::Sprite*> unusedLilyTypes;
    std::vector<engine::Vector3> unusedPositions;
    engine::Ref<engine::Camera> minigameCamera;
    engine::Vector3 cameraPos;
    engine::Vector2 screenSize;

    const std::string& LilyPadMoving() const { return lilyPadMoving; }
    const std::string& AudioBankName() const { return audioBankName; }

    void Start() override;
    void CheckDistanceToCorrectHole(LilyPad* pad);
    void SetAllLilysRandom();
    void ResetGame();

private:
    engine::Routine Win();
    std::string Where() const;
};

}  // namespace nookery
