#pragma once
// One completion flag per guided tutorial in the preference store: "FTU/Overworld" for Beginner, otherwise
// "FTU/" + the type's value name; 1 for complete, 0 for not. A write does not save the store by itself.
#include <string>

#include "src/tutorials/FTUType.h"

namespace nookery {

class FTUSaveAssistant {
public:
    static constexpr const char* DefaultSaveID = "FTU/";
    static std::string GetFormattedFTUSaveString(FTUType type);
    static void SaveFTUCompleted(FTUType type, bool isComplete = true);
    // Only a stored 1 reads as complete.
    static bool GetIsFTUComplete(FTUType type);
};

}  // namespace nookery
