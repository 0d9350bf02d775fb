#pragma once
// The addresses of the game's web pages, a setting in assets/settings/WebPages.json:
//   { "privacyPolicy": "https://...", "termsOfService": "https://...", "privacyCertification": "https://...",
//     "storePage": "https://..." }
// Read once; a missing or malformed file, or an entry that is not an http(s) address, is logged and that
// page stays empty (nothing opens for it).
#include <string>

namespace nookery {

struct WebPageSettings {
    std::string privacyPolicy;
    std::string termsOfService;
    std::string privacyCertification;  // the privacy seals' page
    std::string storePage;             // the game's page in the store

    static const WebPageSettings& Get();
    static void Reload();
};

}  // namespace nookery
