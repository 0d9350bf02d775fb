/*
 * Checks a web address, starts the opener program on it and collects the ended process later.
 * OpenURL validates first and only then calls Launch, which either records the arguments or spawns
 * a child and stores its pid. An end-of-frame hook calls Reap, which polls those pids without
 * blocking. The settings, recordings and pids all live in the one WebPages service.
 */
#include "engine/device/OpenURL.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"

extern char** environ;

namespace engine {

namespace {
WebPages& W() { return Application::GetService<WebPages>(); }

// Only s is lowered, so prefix must already be in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

WebPages::WebPages() {
    hook_ = Application::AddFrameHook(FramePhase::EndOfFrame, 0, [] { Reap(); });
}

WebPages::~WebPages() {
    // Unhooks first, so that no frame calls Reap on a service being destroyed.
    Application::RemoveFrameHook(hook_);
    // Openers still running are left to finish by themselves; only those that have ended are collected.
    for (int pid : children_) waitpid(pid, nullptr, WNOHANG);
}

bool WebPages::IsOpenableURL(std::string_view url, std::string* why) {
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (url.empty()) return fail("the address is empty");
    if (url.size() > 2048) return fail("the address is too long");
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return fail("the address holds a space or a control character");
    size_t rest;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return fail("only http and https addresses are opened");
    std::string_view host = url.substr(rest);
    // The host part is cut off before looking for '@', so an '@' in the path or query is not
    // mistaken for the end of user details.
    host = host.substr(0, host.find_first_of("/?#"));
    if (auto at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
    if (host.empty() || host.front() == ':') return fail("the address has no host");
    return true;
}

void WebPages::SetOpener(const std::string& program) { W().opener_ = program; }
const std::string& WebPages::opener() { return W().opener_; }
void WebPages::Record(bool on) {
    // Switching either way clears the list, so read Recorded before turning recording off.
    W().recording_ = on;
    W().recorded_.clear();
}
const std::vector<std::vector<std::string>>& WebPages::Recorded() { return W().recorded_; }
int WebPages::Running() { return static_cast<int>(W().children_.size()); }

void WebPages::Reap() {
    WebPages* w = Application::TryGetService<WebPages>();
    if (!w) return;
    // Returning true drops the pid. That includes a waitpid error, since a child that cannot be
    // waited for would otherwise be polled every frame.
    std::erase_if(w->children_, [](int pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == 0) return false;  // still running
        if (r == pid && WIFEXITED(status) && WEXITSTATUS(status) != 0)
            Log::Warning("OpenURL: the page opener ended with status {}; the page may not have opened",
                         WEXITSTATUS(status));
        return true;
    });
}

bool WebPages::Launch(const std::string& url) {
    std::vector<std::string> args{opener_, url};
    if (recording_) {
        recorded_.push_back(args);
        return true;
    }
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay alive and unchanged until the spawn
    // returns. The closing null marks the end of the list.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error code itself, so the message uses err, not errno.
    int err = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        Log::Error("OpenURL: cannot run \"{}\" to open {}: {}", opener_, url, std::strerror(err));
        return false;
    }
    // Without this entry the ended child would remain a zombie while the program runs.
    children_.push_back(pid);
    return true;
}

bool OpenURL(const std::string& url) {
    std::string why;
    if (!WebPages::IsOpenableURL(url, &why)) {
        std::string shown = url.substr(0, 200);  // a refused address may hold anything: keep the log line one line
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        Log::Error("OpenURL: refused \"{}\": {}", shown, why);
        return false;
    }
    return W().Launch(url);
}

}  // namespace engine
