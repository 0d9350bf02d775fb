#pragma once
// A trigger zone in a room (the ball pit, the bathtub, the radio, ...) that reports a character dropped
// into it. A character carried in by the finger counts as inside without a report; the report comes when
// a dropped character (or an item in its hands) enters. A character stays inside while any of its
// colliders is in the zone, so a hand leaving does not take out a body that is still there.
//   { "type": "CharacterPlacementArea", "AreaType": "PlayRoom_BallPit" }   (beside a trigger collider)
#include <map>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"

namespace nookery {

class SpineRig;

class CharacterPlacementArea : public engine::Behaviour {
    ENGINE_OBJECT(CharacterPlacementArea, engine::Behaviour)
public:
    enum class PlayArea {
        PlayRoom_BallPit = 0,
        PlayRoom_Garage = 1,
        PlayRoom_ToyboxCastle = 2,
        Bathroom_Puddle = 3,
        Bathroom_Bathtub = 4,
        Bathroom_ClamChair = 5,
        MusicRoom_Radio = 6
    };
    ENGINE_NESTED_ENUM(PlayArea, PlayRoom_BallPit, PlayRoom_Garage, PlayRoom_ToyboxCastle, Bathroom_Puddle,
                       Bathroom_Bathtub, Bathroom_ClamChair, MusicRoom_Radio)

    PlayArea AreaType = PlayArea::PlayRoom_BallPit;
    template <class V>
    void Fields(V& v) {
        v("AreaType", AreaType);
    }

    engine::Event<PlayArea, SpineRig*> onCharacterPlacedInside;
    std::vector<engine::Ref<SpineRig>> SpinesInside;

    bool CharacterInsideArea(SpineRig* heroSpine) const;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    std::map<int, int> collidersInside_;  // per character, how many of its colliders are in
};

}  // namespace nookery
