#pragma once
// A version number: major.minor[.build[.revision]] (absent parts are -1).
#include <optional>
#include <string>

namespace nookery {

struct Version {
    int major = 0, minor = 0, build = -1, revision = -1;
    // Two to four dot-separated whole numbers; nullopt otherwise.
    static std::optional<Version> Parse(const std::string& text);
    std::string ToString() const;
    bool operator==(const Version&) const = default;
};

}  // namespace nookery
