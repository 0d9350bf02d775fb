/*
 * Resolves a season query in two steps: a permitted forced season wins outright, otherwise the
 * listed assets are asked for their own dates.
 */
#include "src/shell/seasonal/SeasonalEventManager.h"

#include "engine/app/Application.h"
#include "engine/app/Platform.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/seasonal/SeasonalEvent.h"

namespace nookery {
ENGINE_REGISTER(SeasonalEventManager)

bool SeasonalEventManager::ForcingAllowed() {
    return engine::Platform::Get().isDevelopmentBuild || engine::Application::isEditor();
}

bool SeasonalEventManager::IsForced(SeasonEventType type) const {
    // NoneAvailable is also the resting value of the forced field; without this test, a query for
    // it would count as forced.
    return ForcingAllowed() && type != SeasonEventType::NoneAvailable && debug_ForcedEventEnabled == type;
}

bool SeasonalEventManager::IsEventTypeActive(SeasonEventType type) {
    if (IsForced(type)) return true;
    for (auto& season : allSupportedSeasonalEvents)
        if (season && season->EventType() == type) return season->IsEventActive();
    return false;
}

}  // namespace nookery
