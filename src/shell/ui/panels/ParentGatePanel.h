#pragma once
// The parent gate in front of settings, web pages and the photo booth: "tap the <colour> <shape>" among
// four buttons; only one has both the asked shape and colour, the other three share at most one of them.
// While it shows, touches belong to it, not to the room.
//
//   { "type": "ParentGatePanel", "question_TMP": "#6011/Text", "buttons": ["#6012/Image", ...],
//     "colourNames": ["ParentGate/Color/Blue", ...], "colours": ["#3C8CFF", ...],
//     "shapeNames": ["ParentGate/Shape/Circle", ...], "shapeImages": ["Gate_Circle", ...] }
//
// Callers set the destination (or a success action) and show it:
//   gate->Initialize(ParentGatePanel::Destination::URL, address, /*singleChance*/ false, nullptr);
// Correct answer: the gate hides, then the success action runs if one is set, else the destination opens.
// Wrong answer: a new question, or with single chance the gate hides and the failure action runs. Both
// actions are dropped whenever the gate hides, however it hides, so a stale one never runs later.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/art/Sprite.h"
#include "engine/base/Enum.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class ParentGatePanel : public Panel {
    ENGINE_OBJECT(ParentGatePanel, Panel)
public:
    enum class Destination { Settings = 0, URL = 1, PhotoBooth = 2 };
    ENGINE_NESTED_ENUM(Destination, Settings, URL, PhotoBooth)

    engine::Ref<engine::ui::Text> question_TMP;
    std::vector<engine::Ref<engine::ui::Image>> buttons;  // four
    std::vector<std::string> colourNames;                 // terms, parallel to colours
    std::vector<engine::Color> colours;
    std::vector<std::string> shapeNames;                  // terms, parallel to shapeImages
    std::vector<engine::Sprite*> shapeImages;
    template <class V>
    void Fields(V& v) {
        v("question_TMP", question_TMP);
        v("buttons", buttons);
        v("colourNames", colourNames);
        v("colours", colours);
        v("shapeNames", shapeNames);
        v("shapeImages", shapeImages);
    }

    // Run time.
    int correctButton = 0;
    std::array<bool, 4> buttonConfigured{};
    Destination destination = Destination::Settings;
    std::string url;
    std::function<void()> onSuccess;
    std::function<void()> onFail;
    bool singleChanceEnabled = false;
    // The colour and shape asked for (indices into the lists); -1 while no question could be made.
    int askedColour = -1, askedShape = -1;

    // The panel manager's gate aimed at a destination (single chance off, no actions) and shown;
    // false (logged) when there is no gate.
    static bool Request(Destination dest, const std::string& address = "");

    void Initialize(Destination dest, const std::string& address, bool singleChance, std::function<void()> fail);
    void Initialize(std::function<void()> success);
    void ButtonClicked(int index);
    void PrivacyPolicyButtonPressed();
    // A new question; false (logged) when the lists cannot make one, and then nothing opens behind it.
    bool SetupButtons();

    void OnEnable() override;
    void OnHide() override;

private:
    void OpenDestination();
    bool ready_ = false;
};

}  // namespace nookery
