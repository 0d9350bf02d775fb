#pragma once
// The photo album: two room pages at a time, opened at the room the child is in; each page shows its
// minigames' photos (earned ones filled in). While it shows, touches belong to it, not to the room.
//   { "type": "PhotoAlbumPanel", "roomNamesInOrder": ["Kitchen", ...], "settings": [ { "name": "Kitchen",
//     "pageColor": "#FFE0B2", "ids": ["FeedBunno", ...], "header": 8540 }, ... ],
//     "leftPage": ["#8550/PhotoCell", ...], "rightPage": [...], "leftButton": 8530, "rightButton": 8531 }
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "src/minigames/framework/MinigameID.h"
#include "src/minigames/framework/PhotoCell.h"
#include "src/shell/ui/panels/DisableUIPanel.h"

namespace nookery {

class PhotoAlbumPanel : public DisableUIPanel {
    ENGINE_OBJECT(PhotoAlbumPanel, DisableUIPanel)
public:
    struct Settings {
        std::string name;
        engine::Color pageColor = engine::Color::white();
        engine::Color polaroidShadowColor = engine::Color::white();
        engine::Ref<engine::Material> polaroidNumberMaterial;
        std::vector<MinigameID> ids;
        engine::Ref<engine::GameObject> header;
        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("pageColor", pageColor);
            v("polaroidShadowColor", polaroidShadowColor);
            v("polaroidNumberMaterial", polaroidNumberMaterial);
            v("ids", ids);
            v("header", header);
        }
    };

    std::vector<std::string> roomNamesInOrder;
    std::vector<Settings> settings;
    std::vector<engine::Ref<PhotoCell>> leftPage, rightPage;
    engine::Ref<engine::GameObject> leftButton, rightButton;
    engine::Ref<engine::ui::Image> leftPageBackground, rightPageBackground;
    engine::Ref<engine::GameObject> photoPopUp;  // the big photo, closed whenever the album opens
    std::string turnPageSound, openBookSound, audiobankName;
    template <class V>
    void Fields(V& v) {
        v("roomNamesInOrder", roomNamesInOrder);
        v("settings", settings);
        v("leftPage", leftPage);
        v("rightPage", rightPage);
        v("leftButton", leftButton);
        v("rightButton", rightButton);
        v("leftPageBackground", leftPageBackground);
        v("rightPageBackground", rightPageBackground);
        v("photoPopUp", photoPopUp);
        v("turnPageSound", turnPageSound);
        v("openBookSound", openBookSound);
        v("audiobankName", audiobankName);
    }

    int currentIndex = 0;  // the left page; always even

    void OnShow() override;
    void PageLeft();
    void PageRight();
    void SetupCells();
    void SetupHeaders();

private:
    void FillPage(std::vector<engine::Ref<PhotoCell>>& cells, const Settings& page, engine::ui::Image* background);
};

}  // namespace nookery
