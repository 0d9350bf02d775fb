// The album's spreads, the room HUD's stars, the overworld's paw prints and starting the photos again, on the
// shipped interface canvas.
#include <gtest/gtest.h>

#include "MinigameTestUtil.h"
#include "src/minigames/framework/OverworldPawPrint.h"
#include "src/minigames/framework/PhotoAlbumPanel.h"
#include "src/minigames/framework/ResetChallengesModalPanel.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/shell/ui/hud/OverworldHUDPanel.h"
#include "src/shell/ui/hud/RoomHUDPanel.h"
#include "src/shell/ui/panels/PanelManager.h"

using namespace nookery;
using minigametest::House;
using minigametest::PanelOf;

namespace {
// Earns a photo directly, without playing the steps. The id must be the exact name of a MinigameID
// with a loaded challenge, because neither the parse result nor the lookup is checked.
void Reward(const char* id) {
    ChallengeManager::Instance()->GetChallengeByID(*engine::EnumParse<MinigameID>(id))->GetChallenge()->Reward();
}
// Counts the active stars. An empty reference counts as unlit.
int Lit(const std::vector<engine::Ref<engine::GameObject>>& stars) {
    int n = 0;
    for (auto& s : stars) n += s && s->activeSelf();
    return n;
}
// Lists the pages whose header is showing, in page order, so an open spread gives the left page
// first and then the right one.
std::vector<std::string> HeadersShown(PhotoAlbumPanel* album) {
    std::vector<std::string> out;
    for (auto& page : album->settings)
        if (page.header && page.header->activeSelf()) out.push_back(page.name);
    return out;
}
}  // namespace

// Seven pages make spreads that begin at 0, 2, 4 and 6. Page 6 is the last, so its right-hand side
// stays empty.
TEST(PhotoAlbum, OpensAtTheSpreadOfTheRoomAndTurnsTwoPagesAtATime) {
    House h("MusicRoom", 1);
    auto* album = PanelOf<PhotoAlbumPanel>();
    ASSERT_NE(album, nullptr);
    ASSERT_EQ(album->settings.size(), 7u);
    Reward("MixingBoard");
    album->Show();
    h.game.Step();
    EXPECT_EQ(album->currentIndex, 4) << "the music room is page 4";
    EXPECT_EQ(HeadersShown(album), (std::vector<std::string>{"MusicRoom", "Playroom"}));
    EXPECT_TRUE(album->leftButton->activeSelf());
    EXPECT_TRUE(album->rightButton->activeSelf());
    EXPECT_TRUE(album->leftPage[2]->polaroid->activeSelf()) << "MixingBoard is the music room's third photo";
    EXPECT_EQ(album->leftPage[2]->minigameID, MinigameID::MixingBoard);
    EXPECT_TRUE(album->rightPage[5]->gameObject()->activeSelf()) << "the play room has six photos";
    EXPECT_FALSE(album->leftPage[5]->gameObject()->activeSelf()) << "the music room has five";

    album->PageRight();
    EXPECT_EQ(album->currentIndex, 6);
    EXPECT_EQ(HeadersShown(album), (std::vector<std::string>{"Bedroom"}));
    EXPECT_FALSE(album->rightButton->activeSelf());
    for (auto& cell : album->rightPage) EXPECT_FALSE(cell->gameObject()->activeSelf()) << "no page after the last";
    // Another turn would lead to 8, past the seven pages, so the index stays at 6.
    album->PageRight();
    EXPECT_EQ(album->currentIndex, 6);
    // From 6 the turns give 4, 2 and 0, and the fourth one has to stay at 0.
    for (int i = 0; i < 4; ++i) album->PageLeft();
    EXPECT_EQ(album->currentIndex, 0);
    EXPECT_FALSE(album->leftButton->activeSelf());

    // An earned photo opens big; an empty place does not.
    album->leftPage[1]->PopUpPanel();
    EXPECT_FALSE(album->photoPopUp->activeSelf());
    Reward("KitchenBubbles");
    // The photo was earned while the album was already open, so the cells are filled again before
    // the same place is tapped.
    album->SetupCells();
    album->leftPage[1]->PopUpPanel();
    EXPECT_TRUE(album->photoPopUp->activeSelf());
    EXPECT_EQ(album->photoPopUp->GetComponentInChildren<engine::ui::Image>()->sprite->name(), "Photo_KitchenBubbles");
}

TEST(PhotoAlbum, APageWithFewerPhotosThanPlacesHidesTheRestAndLogs) {
    House h("Kitchen", 1);
    auto* album = PanelOf<PhotoAlbumPanel>();
    // Cut down before Show, so that the cells are set up from two photos: places 0 and 1 are shown
    // and place 2 onwards is hidden.
    album->settings[0].ids.resize(2);
    engine::LogCapture log;
    album->Show();
    h.game.Step();
    EXPECT_TRUE(album->leftPage[1]->gameObject()->activeSelf());
    EXPECT_FALSE(album->leftPage[2]->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "page Kitchen has 2 photos for 6 places"));
}

// The stars count the photos of this room, while the text beside them counts those of the whole
// house. Two play room rewards and one from elsewhere therefore give 2 stars but "3/36".
TEST(RoomStars, OneLitStarPerFinishedChallengeOfTheRoomFromTheFirstStar) {
    House h("Playroom", 1);
    auto* hud = PanelOf<RoomHUDPanel>();
    ASSERT_TRUE(hud->isActiveAndEnabled());
    EXPECT_EQ(Lit(hud->stars), 0);
    EXPECT_EQ(hud->photoAlbumText->text, "0/36");
    Reward("VroomieDriving");
    Reward("Tennis");
    Reward("FeedBunno");  // another room's
    hud->SetPhotoCount(false);
    EXPECT_EQ(Lit(hud->stars), 2);
    EXPECT_TRUE(hud->stars[0]->activeSelf() && hud->stars[1]->activeSelf()) << "from the first star on";
    EXPECT_EQ(hud->photoAlbumText->text, "3/36");
    // The other four photos of the play room, which with the two above make six.
    for (const char* id : {"BouncyBall", "MagicCones", "Basketball", "BlockBuilding"}) Reward(id);
    hud->SetupStarTracker();
    EXPECT_EQ(Lit(hud->stars), 6) << "all six of the play room";
    EXPECT_EQ(hud->stars[0]->GetComponent<engine::ui::Image>()->sprite->name(), "Paw_Playroom");
}

TEST(ResetPhotos, EveryPhotoGoesThePawPrintsDarkenAndTheCountIsZero) {
    House h("Kitchen", 1);
    // Two of these belong to the kitchen and Potions does not, so the kitchen paw print lights two
    // of its three stars.
    for (const char* id : {"FeedBunno", "KitchenBubbles", "Potions"}) Reward(id);
    engine::GameObject* pawObject = engine::GameObject::Create("KitchenPaw");
    // Kept inactive until the room and the stars are assigned, so the component first becomes
    // active with its fields filled in.
    pawObject->SetActive(false);
    auto* paw = pawObject->AddComponent<OverworldPawPrint>();
    paw->roomName = RoomNames::Kitchen;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* star = engine::GameObject::Create("Star", pawObject->transform());
        paw->stars.emplace_back(star);
    }
    pawObject->SetActive(true);
    h.game.Step();
    EXPECT_EQ(Lit(paw->stars), 2) << "the kitchen's two";
    auto* reset = PanelOf<ResetChallengesModalPanel>();
    auto* overworld = PanelOf<OverworldHUDPanel>();
    ASSERT_NE(reset, nullptr);
    reset->Show();
    h.game.Step();
    // Capturing starts after the panel is shown, so the message checked below comes from the
    // confirmation.
    engine::LogCapture log;
    reset->ResetChallengesConfirmationPressed();
    h.game.StepFrames(30);
    EXPECT_EQ(Lit(paw->stars), 0);
    EXPECT_TRUE(log.Contains("Found 1 instances with this script attached"));
    EXPECT_EQ(overworld->photoAlbumText->text, "0/36");
    EXPECT_EQ(ChallengeManager::Instance()->GetTotalCompletedChallenges(), 0);
    // The default is true, so false can only come from a value that the reset stored.
    EXPECT_FALSE(Quillforge::QFPlayerPrefs::GetBool("Challenges/Potions/0", true));
    EXPECT_FALSE(reset->isActiveAndEnabled());
}
