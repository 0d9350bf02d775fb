/*
 * Puts a question in front of a destination or an action: of four pictures, the one with the asked
 * colour and shape must be picked. The entry methods store what lies behind the gate and then call
 * Show; enabling the object deals a fresh question, and ButtonClicked judges the answer. One gate
 * serves all callers, so what one request leaves in the fields is there for the next, and OnHide
 * drops the callbacks.
 */
#include "src/shell/ui/panels/ParentGatePanel.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/device/OpenURL.h"
#include "engine/i18n/Localization.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/media/PhotoBoothPopupPanel.h"
#include "src/shell/ui/panels/PanelManager.h"
#include "src/shell/ui/panels/PolicyPlainTextPanel.h"
#include "src/shell/ui/panels/SettingsPanel.h"
#include "src/shell/ui/panels/WebPageSettings.h"

namespace nookery {

ENGINE_REGISTER(ParentGatePanel)
ENGINE_METHOD(ParentGatePanel, ButtonClicked)
ENGINE_METHOD(ParentGatePanel, PrivacyPolicyButtonPressed)

bool ParentGatePanel::Request(Destination dest, const std::string& address) {
    PanelManager* pm = PanelManager::IfAvailable();
    ParentGatePanel* gate = pm ? pm->GetPanel<ParentGatePanel>() : nullptr;
    if (!gate) {
        engine::Log::Error("ParentGatePanel: there is no parent gate; what is behind it stays closed");
        return false;
    }
    gate->singleChanceEnabled = false;
    gate->destination = dest;
    gate->onFail = nullptr;
    gate->onSuccess = nullptr;  // a destination replaces an action
    gate->url = address;
    gate->Show();
    return true;
}

void ParentGatePanel::Initialize(Destination dest, const std::string& address, bool singleChance,
                                 std::function<void()> fail) {
    destination = dest;
    url = address;
    singleChanceEnabled = singleChance;
    onFail = std::move(fail);
    Show();
}

// The action wins over any stored destination, which ButtonClicked opens only when no action is
// set.
void ParentGatePanel::Initialize(std::function<void()> success) {
    onSuccess = std::move(success);
    Show();
}

void ParentGatePanel::OnEnable() {
    Panel::OnEnable();
    SetupButtons();
}

void ParentGatePanel::OnHide() {
    Panel::OnHide();
    // A back-key close must not leave an action behind for the next, unrelated answer.
    onSuccess = nullptr;
    onFail = nullptr;
}

bool ParentGatePanel::SetupButtons() {
    buttonConfigured.fill(false);
    // Stays false on the early return below, which makes ButtonClicked close the gate whatever is
    // pressed.
    ready_ = false;
    askedColour = askedShape = -1;
    // Names and values are paired by index, so only the shorter length counts: three names with
    // two colours give two usable colours.
    size_t nColours = std::min(colourNames.size(), colours.size());
    size_t nShapes = std::min(shapeNames.size(), shapeImages.size());
    if (nColours < 2 || nShapes < 2 || buttons.size() < 4) {
        engine::Log::Error(this, "needs two colours, two shapes and four buttons (has {}, {} and {}); nothing "
                                 "behind it opens",
                           nColours, nShapes, buttons.size());
        return false;
    }
    int n = static_cast<int>(nColours), m = static_cast<int>(nShapes);
    int a = engine::Random::Range(0, n);
    // Drawn from one value fewer and moved past a. With n = 4 and a = 1 the draw is 0, 1 or 2,
    // which becomes 0, 2 or 3.
    int b = engine::Random::Range(0, n - 1);
    if (b >= a) ++b;  // a second colour, never the first
    int c = engine::Random::Range(0, m);
    int d = engine::Random::Range(0, m - 1);
    if (d >= c) ++d;

    auto paint = [&](int button, int shape, int colour) {
        buttonConfigured[static_cast<size_t>(button)] = true;
        if (engine::ui::Image* img = buttons[static_cast<size_t>(button)].get()) {
            img->sprite = shapeImages[static_cast<size_t>(shape)];
            img->color = colours[static_cast<size_t>(colour)];
        }
    };
    // Picks among the unused buttons by counting them off. With button 2 used, three are left; a
    // pick of 1 passes over button 0 and returns 1.
    auto freeButton = [&] {
        int left = 0;
        for (bool used : buttonConfigured) left += used ? 0 : 1;
        int pick = engine::Random::Range(0, left);
        for (int i = 0; i < 4; ++i)
            if (!buttonConfigured[static_cast<size_t>(i)] && pick-- == 0) return i;
        return 0;
    };
    // The four buttons get the four pairings of shapes c and d with colours a and b, so just one
    // matches both halves of the question and knowing only the colour or the shape leaves two
    // candidates.
    correctButton = engine::Random::Range(0, 4);
    paint(correctButton, c, a);
    paint(freeButton(), c, b);
    paint(freeButton(), d, a);
    paint(freeButton(), d, b);
    askedColour = a;
    askedShape = c;
    ready_ = true;

    if (engine::ui::Text* q = question_TMP.get()) {
        q->text = engine::Localization::Format("Settings/ParentGateMessage",
                                               engine::Localization::Get(colourNames[static_cast<size_t>(a)]),
                                               engine::Localization::Get(shapeNames[static_cast<size_t>(c)]));
    }
    return true;
}

void ParentGatePanel::ButtonClicked(int index) {
    if (!ready_) {
        engine::Log::Error(this, "answered without a question; it closes and nothing opens");
        Hide();
        return;
    }
    if (index == correctButton) {
        // Taken out before Hide, which may complete at once and clear the callbacks in OnHide. The
        // action runs after Hide, so a panel it shows is stacked when the gate has already left
        // the active list.
        auto success = std::move(onSuccess);
        onSuccess = nullptr;
        onFail = nullptr;
        Hide();
        if (success) success();
        else OpenDestination();
        return;
    }
    // A wrong answer deals a new question and keeps the gate open with its callbacks, so repeated
    // tapping on one button does not work through the choices.
    if (!singleChanceEnabled) {
        SetupButtons();
        return;
    }
    auto fail = std::move(onFail);
    onSuccess = nullptr;
    onFail = nullptr;
    Hide();
    if (fail) fail();
}

// With the gate already open, Show only resumes it and the question stays, but its correct answer
// now opens the policy page.
void ParentGatePanel::PrivacyPolicyButtonPressed() {
    destination = Destination::URL;
    url = WebPageSettings::Get().privacyPolicy;
    singleChanceEnabled = false;
    onFail = nullptr;
    onSuccess = nullptr;  // the page, not whatever the gate was opened for
    Show();
}

void ParentGatePanel::OpenDestination() {
    PanelManager* pm = PanelManager::IfAvailable();
    switch (destination) {
        case Destination::Settings:
            if (pm) pm->ShowPanel<SettingsPanel>();
            break;
        case Destination::URL: {
            if (engine::OpenURL(url)) break;
            // No browser: the policies can still be read in the game.
            const WebPageSettings& pages = WebPageSettings::Get();
            engine::Log::Error(this, "the page {} did not open", url);
            PolicyPlainTextPanel* text = pm ? pm->GetPanel<PolicyPlainTextPanel>() : nullptr;
            if (!text) break;
            // An unset page address must not count as a match, or an empty url would bring up the
            // privacy policy.
            if (!pages.privacyPolicy.empty() && url == pages.privacyPolicy)
                text->Initialize(PolicyPlainTextPanel::PolicyTypeToShow::PrivacyPolicy);
            else if (!pages.termsOfService.empty() && url == pages.termsOfService)
                text->Initialize(PolicyPlainTextPanel::PolicyTypeToShow::TermsOfService);
            break;
        }
        case Destination::PhotoBooth:
            if (pm) pm->ShowPanel<PhotoBoothPopupPanel>();
            break;
        default:
            engine::Log::Warning(this, "destination {} opens nothing", static_cast<int>(destination));
            break;
    }
}

}  // namespace nookery
