#pragma once
// The treasure hunt: a map shows where the chest is hidden in the place; once the map is shrunk, a dig
// (a press on the place) close to the chest finds it and after a moment a new map comes; a dig close to a
// hidden trinket shows the trinket and Scrimp strikes a pose.
//   { "type": "PirateTreasureGameManager", "allowedTreasureSpawnAreaSize": [11, 6.6],
//     "maps": [ {"mapImage": ..., "roomImage": ..., "itemLocations": [[75, 50], ...]} ],
//     "miniTreasureSprites": [...], "mainTreasureImage": "#1/SpriteRenderer", "miniTreasureImages": [...],
//     "treasureMapClick": "#2/TreasureMapClick", "scrimp": 3, "audioBankName": "PirateTreasure", ... }
#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "src/characters/ScrimpSpineRigAnimationController.h"
#include "src/minigames/fairygarden/TreasureMapStruct.h"

namespace nookery {

class TreasureMapClick;

class PirateTreasureGameManager : public engine::Behaviour {
    ENGINE_OBJECT(PirateTreasureGameManager, engine::Behaviour)
public:
    engine::Vector2 allowedTreasureSpawnAreaSize{10, 10};
    float maxDistanceClickFindsTreasure = 2;
    int numberOfMiniTreasures = 5;
    float timeBetweenMaps = 1;
    std::vector<TreasureMapStruct> maps;
    std::vector<engine::Sprite*> miniTreasureSprites;
    engine::Ref<engine::SpriteRenderer> mainTreasureImage;
    engine::Ref<engine::ParticleSystem> mainTreasureParticle;
    std::vector<engine::Ref<engine::SpriteRenderer>> miniTreasureImages;
    engine::Ref<engine::SpriteRenderer> roomImage;  // on the map
    engine::Ref<engine::SpriteRenderer> mapImage;
    engine::Ref<engine::SpriteRenderer> worldSpaceRoomRenderer;  // the place itself
    engine::Ref<engine::SpriteRenderer> worldSpaceTreasureMapRenderer;
    engine::Ref<TreasureMapClick> treasureMapClick;
    engine::Ref<engine::Camera> minigameCamera;
    engine::Ref<engine::GameObject> scrimp;
    float zPosition = 0;
    std::string audioBankName;
    std::string incorrectChoiceSound;
    std::string correctChoiceSound;
    std::string mapSound;
    std::string chestSound;
    template <class V>
    void Fields(V& v) {
        v("allowedTreasureSpawnAreaSize", allowedTreasureSpawnAreaSize);
        v("maxDistanceClickFindsTreasure", maxDistanceClickFindsTreasure);
        v("numberOfMiniTreasures", numberOfMiniTreasures);
        v("timeBetweenMaps", timeBetweenMaps);
        v("maps", maps);
        v("miniTreasureSprites", miniTreasureSprites);
        v("mainTreasureImage", mainTreasureImage);
        v("mainTreasureParticle", mainTreasureParticle);
        v("miniTreasureImages", miniTreasureImages);
        v("roomImage", roomImage);
        v("mapImage", mapImage);
        v("worldSpaceRoomRenderer", worldSpaceRoomRenderer);
        v("worldSpaceTreasureMapRenderer", worldSpaceTreasureMapRenderer);
        v("treasureMapClick", treasureMapClick);
        v("minigameCamera", minigameCamera);
        v("scrimp", scrimp);
        v("zPosition", zPosition);
        v("audioBankName", audioBankName);
        v("incorrectChoiceSound", incorrectChoiceSound);
        v("correctChoiceSound", correctChoiceSound);
        v("mapSound", mapSound);
        v("chestSound", chestSound);
    }

    // Run time.
    TreasureMapStruct currentMap;
    std::vector<engine::Sprite*> miniTreasureSpritesCopy;
    engine::Vector2 currentMainTreasureInspectorLocation;
    engine::Vector2 currentMainTreasureWorldPosition;
    engine::Vector2 currentMainTreasureWorldPercentPosition;
    std::vector<engine::Vector3> currentMiniTreasureWorldLocations;
    static inline engine::Vector2 treasureLocationForFTU;
    bool isShowingOverlay = false;
    bool hasMainTreasure = false;
    int numberOfMiniTreasuresFound = 0;
    int index = 0;
    engine::Ref<ScrimpSpineRigAnimationController> scrimpAnimator;
    engine::Vector3 cameraPos;
    engine::Vector2 screenSize;

    void Start() override;
    void Update() override;
    void ResetGame();
    void ShowOverlay(bool setTrigger);
    void HandleGettingMainTreasure();
    void FTUHandler() {}
    // A dig at a world point (what a press on the place does).
    void Dig(engine::Vector2 p);
    // Percent point of the map to a world point.
    engine::Vector2 WorldPoint(engine::Vector2 percent) const;

private:
    void ResetVariables();
    void ChooseMap();
    void HideTreasures();
    void ShowMap();
    engine::Routine NewMap();
    std::string Where() const;
};

}  // namespace nookery
