// The skeleton: bones and slots by name, attachments and skins, sorting as one, bad entries in the file.
#include <gtest/gtest.h>

#include "engine/anim/Skeleton.h"
#include "engine/art/Sprite.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/testing/Game.h"

using namespace engine;

namespace {

// A cat with a body, a head on it, a tail and an empty hair slot; one skin turns the body and tail orange.
const char* kCat = R"({ "objects": [
  {"id": 1, "name": "Cat", "components": [{"type": "Skeleton", "sortingOrder": 10, SKELETON }]},
  {"id": 2, "name": "Tail", "parent": 1, "components": [{"type": "SpriteRenderer", "sprite": "Tolla_ArmLeft"}]},
  {"id": 3, "name": "Body", "parent": 1},
  {"id": 4, "name": "Head", "parent": 3, "components": [{"type": "SpriteRenderer"}]},
  {"id": 5, "name": "Hair_front", "parent": 4},
  {"id": 6, "name": "Prop", "components": [{"type": "SpriteRenderer", "sprite": "Food_Apple", "sortingOrder": 12}]}
] })";

// Slots without a path use their name as the path, as Tail and Body do. Their order here is their
// drawing order. Both skins name the same two slots, so putting on Plain takes back all that
// Orange changed.
const char* kGoodSkeleton = R"("bones": ["Body", "Body/Head"],
  "slots": [
    {"name": "Tail", "attachment": "Tail", "attachments": {"Tail": "Tolla_ArmLeft", "TailOrange": "Tolla_ArmRight"}},
    {"name": "Body", "attachment": "Body", "attachments": {"Body": "Tolla_Body", "BodyOrange": "Tolla_Head"}},
    {"name": "Head", "path": "Body/Head", "attachment": "Head", "attachments": {"Head": "Tolla_Head"}},
    {"name": "Hair_front", "path": "Body/Head/Hair_front", "attachments": {"Bob": "Wear_PirateHat"}}],
  "skins": [{"name": "Orange", "attachments": {"Body": "BodyOrange", "Tail": "TailOrange"}},
            {"name": "Plain", "attachments": {"Body": "Body", "Tail": "Tail"}}])";

// Puts a skeleton's fields into the scene at the upper-case SKELETON, which is 8 characters long;
// the search is case-sensitive and passes over the type name "Skeleton". The text before it ends
// in a comma, so the fields must be whole JSON members with no comma of their own at the end.
std::string CatScene(const std::string& skeleton) {
    std::string s = kCat;
    s.replace(s.find("SKELETON"), 8, skeleton);
    return s;
}

// A missing renderer and a renderer without a sprite both read as "none", so the checks can
// compare text without testing for null first.
const char* SpriteName(SpriteRenderer* r) { return r && r->sprite ? r->sprite->name().c_str() : "none"; }

}  // namespace

// Goes from the loaded defaults through single attachments to skins, and ends with wrong names,
// which must change nothing.
TEST(Skeleton, SlotsShowTheirAttachmentsAndSkinsLayThemOver) {
    engine::testing::Game game;
    game.LoadSceneFromText("CatSkeleton", CatScene(kGoodSkeleton));
    game.Step();
    auto* sk = game.FindObject("Cat")->GetComponent<Skeleton>();
    ASSERT_NE(sk, nullptr);

    // Bones are listed by path but looked up by their last name: "Body/Head" is found as "Head".
    EXPECT_EQ(sk->FindBone("Head"), game.FindObject("Cat/Body/Head")->transform());
    EXPECT_EQ(sk->FindBone("Tail"), nullptr) << "a slot, not a bone";
    ASSERT_NE(sk->FindSlot("Body"), nullptr) << "a slot's object without a renderer is given one";
    EXPECT_STREQ(SpriteName(sk->FindSlot("Body")), "Tolla_Body");
    EXPECT_STREQ(SpriteName(sk->FindSlot("Hair_front")), "none") << "no attachment: nothing drawn";
    // An empty slot has no attachment name, which is told apart from an unknown one by the empty
    // optional.
    EXPECT_EQ(sk->GetAttachment("Hair_front"), std::nullopt);

    EXPECT_TRUE(sk->SetAttachment("Hair_front", "Bob"));
    EXPECT_STREQ(SpriteName(sk->FindSlot("Hair_front")), "Wear_PirateHat");
    EXPECT_EQ(sk->GetAttachment("Hair_front"), "Bob");
    // Passing no attachment is a valid request that empties the slot, so it returns true.
    EXPECT_TRUE(sk->SetAttachment("Hair_front", std::nullopt));
    EXPECT_STREQ(SpriteName(sk->FindSlot("Hair_front")), "none");

    EXPECT_TRUE(sk->SetSkin("Orange"));
    EXPECT_EQ(sk->CurrentSkin(), "Orange");
    // A skin works by changing the slots' attachments, so GetAttachment gives the skin's choice.
    EXPECT_EQ(sk->GetAttachment("Body"), "BodyOrange");
    EXPECT_STREQ(SpriteName(sk->FindSlot("Tail")), "Tolla_ArmRight");
    EXPECT_STREQ(SpriteName(sk->FindSlot("Head")), "Tolla_Head") << "slots the skin leaves alone stay";
    // Body goes back because Plain names it, not because Orange was taken off.
    EXPECT_TRUE(sk->SetSkin("Plain"));
    EXPECT_STREQ(SpriteName(sk->FindSlot("Body")), "Tolla_Body");

    // Unknown names: logged with the character, nothing changes.
    LogCapture log;
    // Three different faults: an unknown slot, a known slot with an unknown attachment, and an
    // unknown skin. Each returns false.
    EXPECT_FALSE(sk->SetAttachment("Wing", "Bob"));
    EXPECT_FALSE(sk->SetAttachment("Body", "Wing"));
    EXPECT_FALSE(sk->SetSkin("Green"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Skeleton on \"Cat\": SetAttachment: no slot \"Wing\""));
    EXPECT_TRUE(log.Contains("slot \"Body\" has no attachment \"Wing\""));
    EXPECT_TRUE(log.Contains("Skeleton on \"Cat\": SetSkin: no skin \"Green\""));
    // The failed calls must leave both the skin's name and the shown sprite as they were.
    EXPECT_EQ(sk->CurrentSkin(), "Plain");
    EXPECT_STREQ(SpriteName(sk->FindSlot("Body")), "Tolla_Body");
}

// The skeleton's sorting order is a base, and each slot adds its place in the list to it. Other
// objects can thus be put wholly above or below the character, as long as the number of slots is
// allowed for.
TEST(Skeleton, TheWholeSkeletonSortsAboveOrBelowAPropWithSlotOrderAsOffsets) {
    engine::testing::Game game;
    game.LoadSceneFromText("CatSkeleton", CatScene(kGoodSkeleton));
    game.Step();
    auto* sk = game.FindObject("Cat")->GetComponent<Skeleton>();
    auto* prop = game.FindObject("Prop")->GetComponent<SpriteRenderer>();
    // Reads the renderers again at each call, so the same helper serves before and after a change.
    auto orders = [&] {
        std::vector<int> o;
        for (auto* r : sk->SlotRenderers()) o.push_back(r->sortingOrder);
        return o;
    };
    EXPECT_EQ(orders(), (std::vector<int>{10, 11, 12, 13})) << "tail, body, head, hair";

    // The prop is at 12, so the base becomes 13 and the slots take 13 to 16.
    sk->SetSortingOrder(prop->sortingOrder + 1);
    for (auto* r : sk->SlotRenderers()) EXPECT_GT(r->sortingOrder, prop->sortingOrder);
    // Four slots need a gap of four: base 8 puts the hair at 11, just under the prop. With 3 less
    // the hair would be at 12, level with it.
    sk->SetSortingOrder(prop->sortingOrder - 4);
    for (auto* r : sk->SlotRenderers()) EXPECT_LT(r->sortingOrder, prop->sortingOrder);
    EXPECT_EQ(orders(), (std::vector<int>{8, 9, 10, 11}));

    sk->SetSortingLayerName("Characters");
    sk->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    // The loop includes the renderers that the skeleton added itself, so these get the layer and
    // the mask setting too.
    for (auto* r : sk->SlotRenderers()) {
        EXPECT_EQ(r->sortingLayerName(), "Characters");
        EXPECT_EQ(r->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
    }
}

// Each row spoils one entry and leaves the rest good. The message must name the exact field, and
// the good entries must still work.
TEST(Skeleton, BadEntriesInTheFileAreLoggedWithFileAndFieldAndLeftOut) {
    // The logged text is compared as a part of the message, so it leaves out what stands around
    // it, such as the file's name.
    const struct {
        const char* what;
        const char* skeleton;
        const char* logged;
    } table[] = {
        {"bone path", R"("bones": ["Body/Wing", "Body"])", "Skeleton.bones[0]: no child \"Body/Wing\""},
        {"slot path", R"("slots": [{"name": "Wing", "attachments": {}}, {"name": "Body", "attachment": "B",
            "attachments": {"B": "Tolla_Body"}}])", "Skeleton.slots[0]: slot \"Wing\" names no child \"Wing\""},
        {"attachment sprite", R"("slots": [{"name": "Body", "attachment": "B", "attachments": {"B": "Tolla_Body",
            "X": "NoSuchSprite"}}])", "Skeleton.slots[0].attachments.X: no sprite \"NoSuchSprite\""},
        {"default attachment", R"("slots": [{"name": "Tail", "attachment": "Nope", "attachments": {}},
            {"name": "Body", "attachment": "B", "attachments": {"B": "Tolla_Body"}}])",
         "Skeleton.slots[0].attachment: slot \"Tail\" has no attachment \"Nope\"; it keeps its sprite"},
        {"skin slot", R"("slots": [{"name": "Body", "attachment": "B", "attachments": {"B": "Tolla_Body"}}],
            "skins": [{"name": "S", "attachments": {"Wing": "B"}}], "skin": "S")",
         "Skeleton.skins[0].attachments.Wing: skin \"S\" names no slot \"Wing\""},
        {"skin attachment", R"("slots": [{"name": "Body", "attachment": "B", "attachments": {"B": "Tolla_Body"}}],
            "skins": [{"name": "S", "attachments": {"Body": "Q"}}])",
         "Skeleton.skins[0].attachments.Body: slot \"Body\" has no attachment \"Q\""},
        {"start skin", R"("slots": [{"name": "Body", "attachment": "B", "attachments": {"B": "Tolla_Body"}}],
            "skin": "Green")", "object \"Cat\" field Skeleton.skin: no skin \"Green\""},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.what);
        // A new game and a new capture for each row keep one row's messages from satisfying the
        // next.
        engine::testing::Game game;
        LogCapture log;
        game.LoadSceneFromText("BadCat", CatScene(c.skeleton));
        game.Step();
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.logged;
        EXPECT_TRUE(log.Contains("BadCat")) << "names the file";
        auto* sk = game.FindObject("Cat")->GetComponent<Skeleton>();
        // Only this row lists bones: the second one must survive the loss of the first.
        if (std::string(c.what) == "bone path") {
            EXPECT_NE(sk->FindBone("Body"), nullptr);
        }
        // The bone row defines no slots, so it has no Body slot to look at.
        if (SpriteRenderer* body = sk->FindSlot("Body")) {
            EXPECT_STREQ(SpriteName(body), "Tolla_Body");
        }
        // No row gives Tail a usable attachment. Even the row that makes it a slot names a default
        // that doesn't exist, so the sprite from the scene must stay.
        EXPECT_STREQ(SpriteName(game.FindObject("Cat/Tail")->GetComponent<SpriteRenderer>()), "Tolla_ArmLeft")
            << "the tail still shows its own sprite";
    }
}
