#pragma once
// Where a decor item may stand (reach it as MetaGameEditorItem::EditorItemPlacementRestrictions).
#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/Math.h"

namespace nookery {

class MetagameArea;

struct EditorItemPlacementRestrictions {
    enum class PlacementRestrictionType { FloorOnly = 0, WallOnly = 1, TopOfScreenOnly = 2 };
    ENGINE_NESTED_ENUM(PlacementRestrictionType, FloorOnly, WallOnly, TopOfScreenOnly)

    PlacementRestrictionType restrictionType = PlacementRestrictionType::FloorOnly;
    float PercentageOfSpriteThatNeedsToBeWithinParameters = 0;  // a fraction of the sprite's height
    template <class V>
    void Fields(V& v) {
        v("restrictionType", restrictionType);
        v("PercentageOfSpriteThatNeedsToBeWithinParameters", PercentageOfSpriteThatNeedsToBeWithinParameters);
    }
};

// The restrictions in order against the area, for a sprite with these world bounds: the first that fails
// decides; an empty list passes.
bool MeetsPlacementRestrictions(const std::vector<EditorItemPlacementRestrictions>& restrictions,
                                const engine::Bounds& sprite, const MetagameArea& area);

}  // namespace nookery
