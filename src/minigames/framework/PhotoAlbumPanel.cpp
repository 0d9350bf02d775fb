/*
 * Shows the album as a spread around currentIndex, the left page's position in settings. OnShow
 * picks the spread and the page buttons move it by two; each of them then calls SetupCells, which
 * redraws buttons, headers and both pages from that index. roomNamesInOrder and settings are
 * matched by position alone, so the two lists have to keep the same order.
 */
#include "src/minigames/framework/PhotoAlbumPanel.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/services/backend/QFNetAnalytics.h"
#include "src/shell/rooms/RoomManager.h"

namespace nookery {
ENGINE_REGISTER(PhotoAlbumPanel)
ENGINE_METHOD(PhotoAlbumPanel, PageLeft)
ENGINE_METHOD(PhotoAlbumPanel, PageRight)

using Quillforge::QFAudioManager;

void PhotoAlbumPanel::OnShow() {
    DisableUIPanel::OnShow();
    // With no room manager, or a room that is not in the list, currentIndex keeps its value and
    // the album reopens at the spread it last showed.
    if (RoomManager* rooms = RoomManager::IfAvailable()) {
        std::string room = rooms->GetRoomString();
        for (size_t i = 0; i < roomNamesInOrder.size(); ++i)
            if (roomNamesInOrder[i] == room) currentIndex = static_cast<int>(i);
    }
    // Rounds down to the left page of a spread: a room at position 3 opens pages 2 and 3.
    if (currentIndex % 2 != 0) --currentIndex;
    SetupCells();
    if (photoPopUp) photoPopUp->SetActive(false);
    if (!openBookSound.empty()) QFAudioManager::Play(openBookSound, audiobankName, false, 1.0f, 0.1f);
    Quillforge::QFNetAnalytics::ReportEventLegacy("open_photo_album");
}

void PhotoAlbumPanel::PageLeft() {
    // Steps of two keep the index even, and it stops at 0.
    if (currentIndex > 1) currentIndex -= 2;
    if (!turnPageSound.empty()) QFAudioManager::Play(turnPageSound, audiobankName, false, 1.0f, 0.1f);
    SetupCells();
}

void PhotoAlbumPanel::PageRight() {
    // With 5 pages the limit is 3, so 2 moves on to 4 and 4 stays. The size is cast before the
    // subtraction, so an empty list gives -2 instead of wrapping round.
    if (currentIndex < static_cast<int>(settings.size()) - 2) currentIndex += 2;
    if (!turnPageSound.empty()) QFAudioManager::Play(turnPageSound, audiobankName, false, 1.0f, 0.1f);
    SetupCells();
}

// Goes by places, not photos: ids beyond the number of cells are left out without a message, while
// places without an id are logged and hidden.
void PhotoAlbumPanel::FillPage(std::vector<engine::Ref<PhotoCell>>& cells, const Settings& page,
                               engine::ui::Image* background) {
    if (background) background->color = page.pageColor;
    if (page.ids.size() < cells.size())
        engine::Log::Warning("PhotoAlbumPanel: page " + page.name + " has " + std::to_string(page.ids.size()) +
                             " photos for " + std::to_string(cells.size()) + " places; the rest stay empty");
    for (size_t i = 0; i < cells.size(); ++i) {
        PhotoCell* cell = cells[i].get();
        if (!cell) continue;
        if (i < page.ids.size())
            cell->Initialize(page.ids[i], page.polaroidShadowColor, page.polaroidNumberMaterial.get());
        else
            cell->gameObject()->SetActive(false);
    }
}

void PhotoAlbumPanel::SetupCells() {
    int pages = static_cast<int>(settings.size());
    if (leftButton) leftButton->SetActive(currentIndex > 1);
    if (rightButton) rightButton->SetActive(currentIndex < pages - 2);
    SetupHeaders();
    if (currentIndex >= 0 && currentIndex < pages)
        FillPage(leftPage, settings[static_cast<size_t>(currentIndex)], leftPageBackground.get());
    // An odd page count ends on a spread with a left page only. The right cells are hidden, as
    // they would otherwise keep the photos of the spread before.
    if (currentIndex + 1 >= pages || currentIndex < 0) {
        for (auto& cell : rightPage)
            if (cell) cell->gameObject()->SetActive(false);
        return;
    }
    FillPage(rightPage, settings[static_cast<size_t>(currentIndex + 1)], rightPageBackground.get());
}

void PhotoAlbumPanel::SetupHeaders() {
    // Goes through every header, so those of the spread just left are switched off too.
    for (size_t i = 0; i < settings.size(); ++i) {
        int page = static_cast<int>(i);
        if (settings[i].header) settings[i].header->SetActive(page == currentIndex || page == currentIndex + 1);
    }
}

}  // namespace nookery
