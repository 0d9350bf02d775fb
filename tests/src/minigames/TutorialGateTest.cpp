// While the beginner tutorial is still to be played, the minigame's back button and the overworld's
// theatre, album and tasks buttons are the tutorial's to hand out.
#include <gtest/gtest.h>

#include "MinigameTestUtil.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/framework/MinigamePanel.h"
#include "src/shell/ui/hud/OverworldHUDPanel.h"
#include "src/shell/ui/panels/PanelManager.h"
#include "src/tutorials/FTUController.h"
#include "src/tutorials/FTUSaveAssistant.h"

using namespace nookery;
using minigametest::House;

namespace nookery {
// A beginner tutorial that starts but never ends: its routine waits on a condition that is always
// false. The gate therefore opens only when a test saves the tutorial as completed.
class IdleBeginnerFTU : public IndividualFTU {
    ENGINE_OBJECT_INLINE(IdleBeginnerFTU, IndividualFTU)
public:
    engine::Routine FTURoutine() override { co_await engine::Until([] { return false; }); }
};
ENGINE_REGISTER_INLINE(IdleBeginnerFTU)
}  // namespace nookery

namespace {
// Builds the controller with its one tutorial. The object stays inactive until the type and the
// list are filled in, so that the components do not start up half wired.
void AddBeginnerTutorial() {
    engine::GameObject* go = engine::GameObject::Create("Tutorials");
    go->SetActive(false);
    auto* controller = go->AddComponent<FTUController>();
    auto* beginner = go->AddComponent<IdleBeginnerFTU>();
    beginner->FTUType = FTUType::Beginner;
    controller->FTUs.emplace_back(beginner);
    go->SetActive(true);
}
}  // namespace

TEST(TutorialGate, TheBackButtonWaitsForTheBeginnerTutorial) {
    House h("Kitchen", 1);
    AddBeginnerTutorial();
    h.game.Step();
    ASSERT_TRUE(h.Enter("Trigger_FeedBunno", "FeedBunno"));
    h.game.StepSeconds(1.0);
    auto* panel = PanelManager::Instance()->GetPanel<MinigamePanel>();
    EXPECT_FALSE(panel->backButton->activeSelf());
    // Calls the handler directly, since a hidden button cannot be tapped. The handler must check
    // the gate itself, and the two seconds give a wrong exit time to show.
    panel->BackButtonPressed();
    h.game.StepSeconds(2.0);
    EXPECT_EQ(House::Active(), "FeedBunno") << "a hidden back button does nothing";

    // Saving alone is not relied on to bring the button back; the panel is asked to look again.
    FTUSaveAssistant::SaveFTUCompleted(FTUType::Beginner);
    panel->ShowBackButton();
    panel->BackButtonPressed();
    EXPECT_TRUE(h.StepUntilActive("Kitchen"));
}

TEST(TutorialGate, TheOverworldButtonsStayAsTheyAreUntilTheBeginnerTutorialIsDone) {
    House h("Kitchen", 1);
    AddBeginnerTutorial();
    h.game.Step();
    auto* hud = PanelManager::Instance()->GetPanel<OverworldHUDPanel>();
    // Switched off by hand first, so that the call below would show if it enabled the button too
    // early.
    hud->theatreButton->SetEnabled(false);
    hud->SetButtonsActive();
    EXPECT_FALSE(hud->theatreButton->enabled());
    FTUSaveAssistant::SaveFTUCompleted(FTUType::Beginner);
    // The same call as before, and only the saved tutorial has changed, so the buttons now being
    // on is due to that.
    hud->SetButtonsActive();
    EXPECT_TRUE(hud->theatreButton->enabled());
    EXPECT_TRUE(hud->photoAlbumButton->enabled());
    EXPECT_TRUE(hud->tasksButton->enabled());
}
