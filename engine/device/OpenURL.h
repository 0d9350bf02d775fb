#pragma once
// Opens a web page in the user's browser: only http and https addresses, handed to the desktop's opener
// (xdg-open) as one argument of an argument vector, never through a shell. The opener runs on its own and
// is reaped later without waiting for it. Refused addresses and failed launches are logged and answer false.
//
//   if (!engine::OpenURL("https://example.org/privacy")) ShowTheTextInstead();
//
// Tests record the launches instead of running anything (WebPages::Record), or point the opener at
// another program (WebPages::SetOpener).
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Application.h"

namespace engine {

bool OpenURL(const std::string& url);

class WebPages : public Service {
public:
    WebPages();
    ~WebPages() override;

    // An absolute http(s) address with a host, without spaces or control characters. `why` says what is
    // wrong when it is not.
    static bool IsOpenableURL(std::string_view url, std::string* why = nullptr);

    // The program run with the address (default "xdg-open", found on the PATH).
    static void SetOpener(const std::string& program);
    static const std::string& opener();
    // While recording, launches are only written down (each as its argument vector) and succeed.
    static void Record(bool on);
    static const std::vector<std::vector<std::string>>& Recorded();
    // Openers started and not yet reaped.
    static int Running();
    // Reaps the openers that have ended (also run once a frame).
    static void Reap();

private:
    friend bool OpenURL(const std::string& url);
    bool Launch(const std::string& url);

    std::string opener_ = "xdg-open";
    bool recording_ = false;
    std::vector<std::vector<std::string>> recorded_;
    std::vector<int> children_;
    int hook_ = 0;
};

}  // namespace engine
