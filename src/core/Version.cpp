/*
 * Converts between dotted text and a version number, dropping leading zeros on the way: "1.02"
 * parses to 1 and 2 and prints as "1.2".
 */
#include "src/core/Version.h"

#include <vector>

namespace nookery {

std::optional<Version> Version::Parse(const std::string& text) {
    std::vector<int> parts;
    std::string cur;
    auto push = [&]() -> bool {
        // Nine digits at most keep std::stoi within int, and the empty test rejects "1..2" as well
        // as a trailing dot, since the last part is pushed after the loop.
        if (cur.empty() || cur.size() > 9) return false;
        for (char c : cur)
            if (c < '0' || c > '9') return false;
        parts.push_back(std::stoi(cur));
        cur.clear();
        return true;
    };
    for (char c : text) {
        if (c == '.') {
            if (!push()) return std::nullopt;
        } else {
            cur.push_back(c);
        }
    }
    if (!push() || parts.size() < 2 || parts.size() > 4) return std::nullopt;
    Version v{parts[0], parts[1]};
    if (parts.size() > 2) v.build = parts[2];
    if (parts.size() > 3) v.revision = parts[3];
    return v;
}

std::string Version::ToString() const {
    std::string s = std::to_string(major) + "." + std::to_string(minor);
    if (build >= 0) s += "." + std::to_string(build);
    if (build >= 0 && revision >= 0) s += "." + std::to_string(revision);
    return s;
}

}  // namespace nookery
