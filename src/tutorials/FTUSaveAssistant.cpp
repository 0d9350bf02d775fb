/*
 * Builds the preference key for a tutorial type and reads or writes its flag there.
 */
#include "src/tutorials/FTUSaveAssistant.h"

#include "src/core/QFPlayerPrefs.h"

namespace nookery {

using Quillforge::QFPlayerPrefs;

std::string FTUSaveAssistant::GetFormattedFTUSaveString(FTUType type) {
    if (type == FTUType::Beginner) return std::string(DefaultSaveID) + "Overworld";
    // The key contains the enum value's name, so renaming a value would lose its saved flag.
    return std::string(DefaultSaveID) + engine::EnumName(type);
}

void FTUSaveAssistant::SaveFTUCompleted(FTUType type, bool isComplete) {
    QFPlayerPrefs::SetInt(GetFormattedFTUSaveString(type), isComplete ? 1 : 0);
}

bool FTUSaveAssistant::GetIsFTUComplete(FTUType type) {
    // A flag never written reads as 0, not complete.
    return QFPlayerPrefs::GetInt(GetFormattedFTUSaveString(type), 0) == 1;
}

}  // namespace nookery
