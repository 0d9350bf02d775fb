/*
 * Collects hooks registered from anywhere in the program and runs those of one phase in dependency
 * order. Order sorts by a depth-first walk over hook names, and Run looks each name up again to
 * call it.
 */
#include "engine/app/StartupHooks.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/object/World.h"

namespace engine {
namespace {
// A function-local static exists by the first call, so hooks can register during static
// initialisation whatever the order of files.
std::vector<StartupHook>& Hooks() {
    static std::vector<StartupHook> h;
    return h;
}
}  // namespace

bool StartupHooks::Register(StartupHook hook) {
    Hooks().push_back(std::move(hook));
    return true;
}

std::vector<std::string> StartupHooks::Order(StartupPhase phase) {
    // Of two hooks with the same name in a phase, the later registered replaces the earlier.
    std::map<std::string, const StartupHook*> byName;
    for (auto& h : Hooks())
        if (h.phase == phase) byName[h.name] = &h;
    std::vector<std::string> order;
    std::set<std::string> done, visiting;
    std::function<void(const std::string&)> visit = [&](const std::string& n) {
        if (done.count(n)) return;
        auto it = byName.find(n);
        if (it == byName.end()) return;  // a dependency of another phase or not linked in
        // Reached again while its own dependencies are being visited. The link is ignored rather
        // than the hook: with A after B and B after A, the order is B, A.
        if (visiting.count(n)) {
            Log::Error("Start-up hooks depend on each other in a loop at \"{}\"", n);
            return;
        }
        visiting.insert(n);
        std::vector<std::string> deps = it->second->after;
        std::sort(deps.begin(), deps.end());
        for (auto& d : deps) visit(d);
        visiting.erase(n);
        done.insert(n);
        order.push_back(n);
    };
    for (auto& [n, h] : byName) visit(n);
    return order;
}

void StartupHooks::Run(StartupPhase phase) {
    std::map<std::string, const StartupHook*> byName;
    for (auto& h : Hooks())
        if (h.phase == phase) byName[h.name] = &h;
    for (auto& n : Order(phase)) {
        const StartupHook* h = byName[n];
        if (h->run) World::SafeCall(nullptr, ("start-up hook " + n).c_str(), h->run);
    }
}

}  // namespace engine
