#pragma once
// The privacy policy or the terms of service as scrolling text in the game, under a localised title. It
// always opens at the top. While it shows, the room does not scroll.
//   { "type": "PolicyPlainTextPanel", "scrollRect": "#6050/ScrollRect", "content": "#6052/RectTransform",
//     "titleText": "#6053/Localize", "privacyPolicyTitleKey": "Settings/PrivacyPolicy",
//     "termsOfServiceTitleKey": "Settings/TermsOfService", "privacyPolicyParent": 6054,
//     "termsOfServiceParent": 6055 }
#include <string>

#include "engine/base/Enum.h"
#include "engine/i18n/Localize.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/shell/ui/panels/DisableUIPanel.h"

namespace nookery {

class PolicyPlainTextPanel : public DisableUIPanel {
    ENGINE_OBJECT(PolicyPlainTextPanel, DisableUIPanel)
public:
    enum class PolicyTypeToShow { PrivacyPolicy = 0, TermsOfService = 1 };
    ENGINE_NESTED_ENUM(PolicyTypeToShow, PrivacyPolicy, TermsOfService)

    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::ui::RectTransform> content;
    engine::Ref<engine::Localize> titleText;
    std::string privacyPolicyTitleKey;
    std::string termsOfServiceTitleKey;
    engine::Ref<engine::GameObject> privacyPolicyParent;
    engine::Ref<engine::GameObject> termsOfServiceParent;
    template <class V>
    void Fields(V& v) {
        v("scrollRect", scrollRect);
        v("content", content);
        v("titleText", titleText);
        v("privacyPolicyTitleKey", privacyPolicyTitleKey);
        v("termsOfServiceTitleKey", termsOfServiceTitleKey);
        v("privacyPolicyParent", privacyPolicyParent);
        v("termsOfServiceParent", termsOfServiceParent);
    }

    PolicyTypeToShow currentTypeShowing = PolicyTypeToShow::PrivacyPolicy;

    void Initialize(PolicyTypeToShow type);
    void SetCurrentType(PolicyTypeToShow type) { currentTypeShowing = type; }
    void ResetScroll();

    void OnShow() override;
    void OnHide() override;
};

}  // namespace nookery
