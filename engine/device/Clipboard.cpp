/*
 * Keeps each text set here in an in-memory service as well as passing it to SDL, so reading still
 * works without video or when SDL reports no text.
 */
#include "engine/device/Clipboard.h"

#include <SDL.h>

#include "engine/app/Application.h"

namespace engine {

namespace {
struct ClipboardText : Service {
    std::string text;
};
bool HaveSystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

void Clipboard::SetText(const std::string& text) {
    Application::GetService<ClipboardText>().text = text;
    if (HaveSystemClipboard()) SDL_SetClipboardText(text.c_str());
}

std::string Clipboard::GetText() {
    if (HaveSystemClipboard() && SDL_HasClipboardText()) {
        // SDL allocates this buffer for the caller, so it is copied and then released with
        // SDL_free.
        char* t = SDL_GetClipboardText();
        std::string out = t ? t : "";
        SDL_free(t);
        return out;
    }
    return Application::GetService<ClipboardText>().text;
}

}  // namespace engine
