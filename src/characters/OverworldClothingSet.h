#pragma once
// An outfit: slot changes on a character's skeleton, perhaps a skin, perhaps filled hands, and the task
// that unlocks it (index 0 of a character's list is its everyday look).
//   { "setName": "PirateCaptain", "RequiresUnlock": true, "UnlockTask": "TaskPack05", "RightHandFull": true,
//     "ClothingSet": [ { "SlotName": "Hair_front", "AttachmentName": "PirateHat" } ] }
#include <string>
#include <vector>

#include "src/progression/TaskTypes.h"

namespace nookery {

struct OverworldClothingItem {
    std::string SlotName = "Hair_front";
    std::string AttachmentName = "Hair_Front";  // empty: the slot shows nothing
    template <class V>
    void Fields(V& v) {
        v("SlotName", SlotName);
        v("AttachmentName", AttachmentName);
    }
};

struct OverworldClothingSet {
    std::string setName;
    bool RequiresUnlock = true;
    UnlockContentTaskTypes::MainTaskType UnlockTask = UnlockContentTaskTypes::MainTaskType::TaskPack00;
    bool LeftHandFull = false;
    bool RightHandFull = false;
    bool SkinChange = false;
    std::string SkinName;
    std::vector<OverworldClothingItem> ClothingSet;
    template <class V>
    void Fields(V& v) {
        v("setName", setName);
        v("RequiresUnlock", RequiresUnlock);
        v("UnlockTask", UnlockTask);
        v("LeftHandFull", LeftHandFull);
        v("RightHandFull", RightHandFull);
        v("SkinChange", SkinChange);
        v("SkinName", SkinName);
        v("ClothingSet", ClothingSet);
    }
};

}  // namespace nookery
