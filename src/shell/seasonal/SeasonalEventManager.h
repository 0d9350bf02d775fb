#pragma once
// Answers whether a season is on, from the season assets it lists: the first asset of a type decides.
// Development builds can force one season on (the debug panel), for as long as the game runs.
//
// One on a persistent object of the main scene (later duplicates remove themselves):
//   { "name": "SeasonalEventManager", "components": [ { "type": "SeasonalEventManager",
//       "allSupportedSeasonalEvents": ["Seasons/Christmas", "Seasons/Easter"] } ] }
#include <vector>

#include "engine/object/Ref.h"
#include "src/core/Singleton.h"
#include "src/shell/seasonal/SeasonEventType.h"

namespace nookery {

class SeasonalEvent;

class SeasonalEventManager : public PersistentSingleton<SeasonalEventManager> {
    ENGINE_OBJECT(SeasonalEventManager, PersistentSingleton<SeasonalEventManager>)
public:
    using SeasonEventType = nookery::SeasonEventType;

    std::vector<engine::AssetRef<SeasonalEvent>> allSupportedSeasonalEvents;
    template <class V>
    void Fields(V& v) {
        v("allSupportedSeasonalEvents", allSupportedSeasonalEvents);
    }

    // Run-time state: the season forced on (NoneAvailable: none); only development builds and the
    // editor heed it.
    SeasonEventType debug_ForcedEventEnabled = SeasonEventType::NoneAvailable;
    SeasonEventType Debug_ForcedEventEnabled() const { return debug_ForcedEventEnabled; }
    void Debug_ForceEventType(SeasonEventType type) { debug_ForcedEventEnabled = type; }

    bool IsEventTypeActive(SeasonEventType type);
    // Development build or editor: the forced season counts.
    static bool ForcingAllowed();
    // `type` is the forced season and forcing is allowed.
    bool IsForced(SeasonEventType type) const;
};

}  // namespace nookery
