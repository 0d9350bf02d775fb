/*
 * Shows one of two policy texts in a single panel: Initialize stores the type, and OnShow turns it
 * into a title term and one active text block.
 */
#include "src/shell/ui/panels/PolicyPlainTextPanel.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {

ENGINE_REGISTER(PolicyPlainTextPanel)

void PolicyPlainTextPanel::Initialize(PolicyTypeToShow type) {
    currentTypeShowing = type;
    Show();
}

void PolicyPlainTextPanel::ResetScroll() {
    // A vertical position of 1 is the top of the scroll.
    if (engine::ui::ScrollRect* s = scrollRect.get()) s->SetNormalizedPosition({0, 1});
    if (engine::ui::RectTransform* c = content.get()) {
        c->SetOffsetMin({0, 0});
        c->SetOffsetMax({0, 0});
    }
}

void PolicyPlainTextPanel::OnShow() {
    // Read here, so the type has to be set before Show. For TermsOfService this is false: the
    // terms title is set, the privacy block goes off and the terms block on.
    bool privacy = currentTypeShowing == PolicyTypeToShow::PrivacyPolicy;
    if (engine::Localize* t = titleText.get()) t->SetTerm(privacy ? privacyPolicyTitleKey : termsOfServiceTitleKey);
    if (engine::GameObject* p = privacyPolicyParent.get()) p->SetActive(privacy);
    if (engine::GameObject* t = termsOfServiceParent.get())
        t->SetActive(currentTypeShowing == PolicyTypeToShow::TermsOfService);
    ResetScroll();
    DisableUIPanel::OnShow();
}

void PolicyPlainTextPanel::OnHide() {
    DisableUIPanel::OnHide();
    ResetScroll();
}

}  // namespace nookery
