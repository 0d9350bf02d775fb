/*
 * Loads the page addresses from a JSON resource on first use and hands out one shared copy. Get
 * fills the static optional behind Cache, Read checks each entry before storing it, and Reload
 * empties the cache so that the next Get reads the resource again.
 */
#include "src/shell/ui/panels/WebPageSettings.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/device/OpenURL.h"
#include "engine/resources/Resources.h"

namespace nookery {

namespace {
constexpr const char* kFile = "settings/WebPages.json";
std::optional<WebPageSettings>& Cache() {
    static std::optional<WebPageSettings> s;
    return s;
}

void Read(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) {
        engine::Log::Error("{}: \"{}\" is missing or not a text; that page will not open", kFile, key);
        return;
    }
    std::string why;
    if (!engine::WebPages::IsOpenableURL(it->get<std::string>(), &why)) {
        engine::Log::Error("{}: \"{}\" is not a web address ({}); that page will not open", kFile, key, why);
        return;
    }
    out = it->get<std::string>();
}
}  // namespace

const WebPageSettings& WebPageSettings::Get() {
    auto& cache = Cache();
    if (cache) return *cache;
    // Filled before the read, so a failed load also counts as done: later calls return the empty
    // fields without reading again.
    cache.emplace();
    auto j = engine::Resources::ReadJson(kFile);
    if (!j || !j->is_object()) {
        if (j) engine::Log::Error("{}: expected an object of page addresses", kFile);
        return *cache;
    }
    Read(*j, "privacyPolicy", cache->privacyPolicy);
    Read(*j, "termsOfService", cache->termsOfService);
    Read(*j, "privacyCertification", cache->privacyCertification);
    Read(*j, "storePage", cache->storePage);
    return *cache;
}

// Destroys the cached object, so a reference kept from an earlier Get must not be used afterwards.
void WebPageSettings::Reload() { Cache().reset(); }

}  // namespace nookery
