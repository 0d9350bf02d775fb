// The sketch pad through its board: a finger on the paper draws ribbons of the chosen pot's colour, the
// erasers take them away, and every change a child makes is reported once.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/input/InputSimulator.h"
#include "engine/object/World.h"
#include "engine/physics/RibbonCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Game.h"
#include "src/core/QFLog.h"
#include "src/minigames/craftroom/FreeDrawingDrawable.h"
#include "src/minigames/craftroom/FreeDrawingPaintSpawner.h"
#include "src/minigames/craftroom/FreeDrawingPaintTap.h"
#include "src/minigames/craftroom/FreeDrawingPaperCollisionHandler.h"
#include "src/tutorials/FTUManager.h"

using namespace nookery;
using engine::Vector2;
using engine::Vector3;

namespace {

// The fixture counts playing voices through the audio system, and it runs on a game started with
// these hooks.
engine::testing::GameOptions WithSound() {
    engine::testing::GameOptions o;
    o.runStartupHooks = true;
    return o;
}

// Voices of the clip playing now.
int Playing(const std::string& clip) {
    // A voice counts when both its clip and its state match, so one that has stopped or paused is
    // left out, and two overlapping plays of a clip count as 2.
    auto voices = engine::AudioSystem::Get().Voices();
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [&](const auto& v) {
        return v.clip == clip && v.state == engine::AudioSource::State::Playing;
    }));
}

// The board outside any minigame, as the drawing wall has it.
const char* kWallScene = R"({"objects": [
  {"id": 1, "name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"id": 2, "name": "Main Camera", "position": [0, 0, -10], "tag": "MainCamera",
   "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5}, {"type": "PhysicsRaycaster"}]},
  {"id": 3, "prefab": "Minigames/CraftRoom/FreeDrawingBoard"}]})";

class FreeDrawing : public ::testing::Test {
protected:
    // Loading is a call of its own and not part of SetUp, because tests choose between the
    // minigame and the wall, and some must first start a log capture, add the hint manager or
    // switch the renderer.
    void Load(bool inMinigame = true) {
        if (inMinigame) {
            // The minigame's scene as it loads over the house, whose event system it uses.
            game.LoadSceneFromText("House", R"({"objects": [{"name": "EventSystem", "components": [{"type": "EventSystem"}]}]})");
            game.Step();
            game.LoadScene("Minigames/Craftroom/FreeDrawing", engine::LoadSceneMode::Additive);
        } else
            game.LoadSceneFromText("DrawingWallTest", kWallScene);
        game.StepFrames(4);  // the first pot is chosen at the end of the first frame
        drawable = game.Find<FreeDrawingDrawable>();
        paper = game.Find<FreeDrawingPaperCollisionHandler>();
        ASSERT_NE(drawable, nullptr);
        ASSERT_NE(paper, nullptr);
        // The event is static and shared by every drawable, so this counts reports from any board,
        // not just the one loaded. The listener captures the fixture, which is why TearDown has to
        // remove it before the fixture goes away.
        token = FreeDrawingDrawable::OnDrawingChange().Add([this](FreeDrawingDrawable*, int, std::vector<engine::GameObject*>) { ++changes; });
    }
    void TearDown() override { FreeDrawingDrawable::OnDrawingChange().Remove(token); }

    Vector2 Screen(Vector3 world) {
        // The camera is looked up at each call, so the same helper serves both the minigame's
        // scene and the wall's.
        engine::Camera* cam = engine::Camera::allCameras().front();
        Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Press at `from`, move to each point in turn (`frames` frames each), release.
    void Stroke(std::vector<Vector3> points, int frames = 15, bool release = true) {
        // The press gets a frame to itself, so the board sees the finger go down before it sees it
        // move.
        input.Press(Screen(points[0]));
        input.Step();
        for (size_t i = 1; i < points.size(); ++i)
            for (int f = 1; f <= frames; ++f) {
                // The share runs from 1/frames up to exactly 1, so the last step lands on the
                // point itself. From x -3 to 3 in 15 frames the finger moves 0.4 units a frame.
                float t = static_cast<float>(f) / frames;
                input.MoveTo(Screen(points[i - 1] + (points[i] - points[i - 1]) * t));
                input.Step();
            }
        // Leaving the finger down lets a test act in the middle of a stroke; that test must
        // release it.
        if (!release) return;
        input.Release();
        input.Step();
    }
    engine::MeshFilter* Ribbon(int i) {
        // An index beyond the list throws, while a stroke whose object is gone gives null, so the
        // two cases fail differently.
        engine::GameObject* g = drawable->allTrails.at(static_cast<size_t>(i)).get();
        return g ? g->GetComponent<engine::MeshFilter>() : nullptr;
    }

    engine::testing::Game game{WithSound()};
    engine::InputSimulator input;
    FreeDrawingDrawable* drawable = nullptr;
    FreeDrawingPaperCollisionHandler* paper = nullptr;
    int changes = 0;
    int token = 0;
};

TEST_F(FreeDrawing, TheFirstPotIsChosenAndEveryPotIsDifferent) {
    Load();
    auto* spawner = FreeDrawingPaintSpawner::Instance();
    ASSERT_EQ(spawner->paintSlots.size(), 6u);
    std::set<std::string> names;
    for (size_t i = 0; i < spawner->paintSlots.size(); ++i) {
        engine::Transform* slot = spawner->paintSlots[i].get();
        ASSERT_EQ(slot->childCount(), 1);
        names.insert(slot->GetChild(0)->gameObject()->name);
        // The enlarged pot is the chosen one. Checking the others for 1.0 shows that exactly one
        // pot is chosen at the start.
        EXPECT_FLOAT_EQ(slot->GetChild(0)->localScale().x, i == 0 ? 1.2f : 1.0f) << "slot " << i;
    }
    EXPECT_EQ(names.size(), 6u);
    auto* first = spawner->paintSlots[0]->GetChild(0)->gameObject()->GetComponent<FreeDrawingPaintTap>();
    EXPECT_EQ(drawable->CurrentColor(), first->color);
}

// The pot chosen at the start is a click like the child's: it must not ask for the hint the minigame's
// start already asked for, or two hands would mime the drawing at once.
TEST_F(FreeDrawing, TheHintIsAskedForOnceAtTheStart) {
    // The capture and the hint manager are both in place before Load, or a hint asked for during
    // the opening would go uncounted.
    engine::LogCapture log;
    engine::GameObject::Create("Hints")->AddComponent<FTUManager>();
    Load();
    auto* spawner = FreeDrawingPaintSpawner::Instance();
    // A second pot is clicked as a child would, and the two seconds after it leave time for a
    // further hint to show itself. The count must still be 1.
    spawner->paintSlots[1]->GetChild(0)->gameObject()->GetComponent<FreeDrawingPaintTap>()->Click();
    game.StepSeconds(2.0);
    EXPECT_EQ(log.Count("Showing FTU for FreeDrawing"), 1);
}

TEST_F(FreeDrawing, APotTappedColoursTheNextStrokeOnScreen) {
    // Pixels are read back below, so the test cannot go on without a backend that really draws. It
    // is chosen before the scene loads.
    ASSERT_TRUE(engine::RenderService::Get().UseSoftwareBackend());
    Load();
    auto* spawner = FreeDrawingPaintSpawner::Instance();
    engine::Transform* pot = spawner->paintSlots[3]->GetChild(0);
    input.Tap(Screen(pot->position()));
    EXPECT_FLOAT_EQ(pot->localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(spawner->paintSlots[0]->GetChild(0)->localScale().x, 1.0f);
    engine::Color colour = pot->gameObject()->GetComponent<FreeDrawingPaintTap>()->color;
    EXPECT_EQ(drawable->CurrentColor(), colour);

    Stroke({{-3, 0.5f, 0}, {3, 0.5f, 0}});
    ASSERT_EQ(drawable->NumTrails(), 1);
    game.Step();
    engine::Image image = engine::RenderService::Get().RenderToImage();
    // The stroke runs along y 0.5, so the first point lies in its middle and the second 1.5 units
    // above it, on bare paper.
    Vector2 on = Screen({0, 0.5f, 0}), off = Screen({0, 2.0f, 0});
    // Screen y runs up, image rows down.
    engine::Color32 drawn = image.GetPixel(static_cast<int>(on.x), image.height() - 1 - static_cast<int>(on.y));
    engine::Color32 paperPixel = image.GetPixel(static_cast<int>(off.x), image.height() - 1 - static_cast<int>(off.y));
    // Colour channels run from 0 to 1 and pixels from 0 to 255; a difference of 3 allows for
    // rounding.
    EXPECT_NEAR(drawn.r, colour.r * 255, 3);
    EXPECT_NEAR(drawn.g, colour.g * 255, 3);
    EXPECT_NEAR(drawn.b, colour.b * 255, 3);
    // Pure white adds up to 765, so a sum above 700 accepts a faint tint but not a stroke.
    EXPECT_GT(paperPixel.r + paperPixel.g + paperPixel.b, 700) << "the paper beside the stroke stays white";

    // The sponge takes the last stroke away, the bin all of them.
    Stroke({{-3, -1, 0}, {3, -1, 0}});
    input.Tap(Screen(game.FindObject("Undo")->transform()->position()));
    EXPECT_EQ(drawable->NumTrails(), 1);
    Stroke({{-3, 2, 0}, {3, 2, 0}});
    input.Tap(Screen(game.FindObject("ClearAll")->transform()->position()));
    EXPECT_EQ(drawable->NumTrails(), 0);
    // The five reports are three strokes, one undo and one clearing. Choosing a pot changes
    // nothing on the paper and adds none.
    EXPECT_EQ(changes, 5);
}

TEST_F(FreeDrawing, DraggingOffThePaperEndsTheStrokeOnce) {
    Load();
    // Across the paper and on past its right edge (x 5), still pressed.
    Stroke({{-3, 0, 0}, {3, 0, 0}, {6.5f, 0, 0}, {6.5f, -2, 0}});
    // The finger leaves the paper in the second leg and keeps moving, pressed, through a third.
    // Neither that movement nor the final release may start or end another stroke.
    EXPECT_EQ(drawable->NumTrails(), 1);
    EXPECT_EQ(changes, 1) << "the lift sounds and reports only when a stroke ends";
    EXPECT_FALSE(drawable->Drawing());
    // The vertex count shows that the stroke kept the ribbon drawn up to the edge and is not an
    // empty entry in the list.
    EXPECT_GT(Ribbon(0)->sharedMesh()->vertexCount(), 10);
}

TEST_F(FreeDrawing, ATapLeavesNoInvisibleStroke) {
    Load(false);
    // A quota of 1 makes the case strict: if the tap left even an empty stroke behind, the real
    // stroke below would be refused.
    paper->maxNumTrails = 1;
    input.Tap(Screen({0, 0, 0}));
    EXPECT_EQ(drawable->NumTrails(), 0);
    EXPECT_EQ(changes, 0);
    Stroke({{-3, 0, 0}, {3, 0, 0}});
    EXPECT_EQ(drawable->NumTrails(), 1) << "the tap took no place of the paper's quota";
}

TEST_F(FreeDrawing, OnTheWallThePaperTakesItsQuotaAndStrokesHaveNoCollider) {
    Load(false);
    paper->maxNumTrails = 2;
    Stroke({{-3, 0, 0}, {3, 0, 0}});
    Stroke({{-3, 1, 0}, {3, 1, 0}});
    // The third stroke comes when the quota of 2 is already used up, so it must leave nothing.
    Stroke({{-3, 2, 0}, {3, 2, 0}});
    EXPECT_EQ(drawable->NumTrails(), 2);
    // The undo frees one place. Had the paper counted strokes ever drawn instead of those still
    // there, the next stroke would be refused.
    drawable->DeleteLastTrail(true, true);
    Stroke({{-3, -1, 0}, {3, -1, 0}});
    EXPECT_EQ(drawable->NumTrails(), 2) << "after an undo it draws again";
    for (int i = 0; i < 2; ++i) {
        // The argument includes inactive children, and the check that the list is not empty keeps
        // the loop below from passing without having looked at a collider.
        auto colliders = drawable->allTrails[static_cast<size_t>(i)]->GetComponentsInChildren<engine::RibbonCollider>(true);
        EXPECT_FALSE(colliders.empty());
        for (auto* c : colliders) EXPECT_FALSE(c->enabled()) << "stroke " << i;
    }
    // The camera stands at z -10 and looks towards larger z, so the later stroke must not lie
    // behind the earlier one. The small margin also accepts equal depth.
    EXPECT_LT(drawable->allTrails[1]->transform()->position().z, drawable->allTrails[0]->transform()->position().z + 0.0001f);
}

TEST_F(FreeDrawing, UndoByASecondFingerEndsTheStrokeFirst) {
    Load();
    Stroke({{-3, 0, 0}, {3, 0, 0}});
    Stroke({{-3, 1, 0}, {0, 1, 0}}, 15, false);  // still drawing
    ASSERT_TRUE(drawable->Drawing());
    // Undo is called directly because the simulated finger is busy holding the stroke. The stroke
    // must be closed before it is removed, or the board would go on drawing into a ribbon that no
    // longer exists.
    drawable->DeleteLastTrail(true, true);
    EXPECT_FALSE(drawable->Drawing());
    EXPECT_EQ(drawable->NumTrails(), 1) << "the stroke just drawn is the one undone";
    // The finger was never lifted. It moves on from x 0.2 to 3.0 in steps of 0.2, which must begin
    // a fresh stroke beside the first one.
    for (int f = 1; f <= 15; ++f) {
        input.MoveTo(Screen({f * 0.2f, 1, 0}));
        input.Step();
    }
    input.Release();
    input.Step();
    ASSERT_EQ(drawable->NumTrails(), 2) << "the finger still on the paper draws on";
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(Ribbon(i), nullptr) << "stroke " << i;
        // More than four vertices means more than a single quad, so both strokes have some length
        // to them.
        EXPECT_GT(Ribbon(i)->sharedMesh()->vertexCount(), 4) << "stroke " << i;
    }
}

TEST_F(FreeDrawing, UndoAndClearOnAnEmptyPaper) {
    Load();
    // Undoing with nothing to undo is silent and unreported, whereas clearing an empty paper still
    // sounds and reports once.
    drawable->DeleteLastTrail(true, true);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Playing("Swish"), 0);
    drawable->ClearAllTrails(true, true);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Playing("Crumple"), 1);

    Stroke({{-3, 0, 0}, {3, 0, 0}});
    Stroke({{-3, 1, 0}, {3, 1, 0}});
    changes = 0;
    drawable->ClearAllTrails(true, true);
    EXPECT_EQ(drawable->NumTrails(), 0);
    // Two strokes go in one clearing, and listeners hear of it once, not once for each stroke.
    EXPECT_EQ(changes, 1);
    game.Step();
    // The list is already empty before the step; this checks that the strokes' objects have left
    // the scene as well.
    EXPECT_EQ(drawable->trailParent->childCount(), 0);
}

TEST_F(FreeDrawing, AnotherSurfaceCopiesTheDrawingWithoutEchoing) {
    Load();
    engine::GameObject* other = engine::GameObject::Create("OtherSurface");
    // Twenty units to the side, the second surface is well away from the paper being drawn on.
    other->transform()->SetPosition({20, 0, 0});
    engine::GameObject* strokes = engine::GameObject::Create("Strokes", other->transform());
    auto* copy = other->AddComponent<FreeDrawingDrawable>();
    // A drawable added by code has neither prefab nor parent, so both are set before the first
    // SetDrawing. Its strokes then hang under its own object.
    copy->trailRendererPrefab = drawable->trailRendererPrefab;
    copy->trailParent = strokes->transform();
    int echoes = 0;
    // The listener receives the whole drawing with index -1 and passes it on. If SetDrawing itself
    // raised the event, the copy would be the sender and the call would land in echoes. The lambda
    // refers to local variables, so it has to be removed before the test ends.
    int t = FreeDrawingDrawable::OnDrawingChange().Add([&](FreeDrawingDrawable* from, int index, std::vector<engine::GameObject*> trails) {
        EXPECT_EQ(index, -1);
        if (from == drawable) copy->SetDrawing(trails);
        else ++echoes;
    });
    Stroke({{-3, 0, 0}, {3, 0, 0}});
    Stroke({{-3, 1, 0}, {3, 2, 0}});
    game.Step();
    FreeDrawingDrawable::OnDrawingChange().Remove(t);
    EXPECT_EQ(echoes, 0);
    // The copy was handed one stroke and then two. SetDrawing must replace what it had, since
    // adding would leave three.
    ASSERT_EQ(copy->NumTrails(), 2);
    for (size_t i = 0; i < 2; ++i) {
        engine::GameObject* mine = drawable->allTrails[i].get();
        engine::GameObject* theirs = copy->allTrails[i].get();
        ASSERT_TRUE(theirs);
        EXPECT_EQ(theirs->transform()->parent(), strokes->transform());
        // The points are compared by value, but the material by pointer, so the copy has to share
        // the original's material.
        EXPECT_EQ(theirs->GetComponent<engine::MeshFilter>()->sharedMesh()->vertices,
                  mine->GetComponent<engine::MeshFilter>()->sharedMesh()->vertices);
        EXPECT_EQ(theirs->GetComponent<engine::MeshRenderer>()->sharedMaterial(),
                  mine->GetComponent<engine::MeshRenderer>()->sharedMaterial());
    }
    copy->SetDrawing({});
    EXPECT_EQ(copy->NumTrails(), 0);
}

TEST_F(FreeDrawing, FewerPotsThanSlotsLeaveASlotEmpty) {
    // The log list is static and may hold lines from earlier tests, which could satisfy the search
    // below.
    Quillforge::QFLog::logs().clear();
    // Load is not used here: the spawner stands alone with two pots for three slots and no drawing
    // board in the scene.
    game.LoadSceneFromText("PotsTest", R"({"objects": [
      {"id": 1, "name": "Slot0"}, {"id": 2, "name": "Slot1"}, {"id": 3, "name": "Slot2"},
      {"id": 4, "name": "Pots", "components": [{"type": "FreeDrawingPaintSpawner",
        "paints": ["Minigames/CraftRoom/PaintPot_Red", "Minigames/CraftRoom/PaintPot_Blue"], "paintSlots": [1, 2, 3]}]}]})");
    game.StepFrames(3);
    EXPECT_EQ(game.FindObject("Slot0")->transform()->childCount(), 1);
    EXPECT_EQ(game.FindObject("Slot1")->transform()->childCount(), 1);
    EXPECT_EQ(game.FindObject("Slot2")->transform()->childCount(), 0);
    auto& logs = Quillforge::QFLog::logs();
    // Scene and field name must occur in the same line, so that the message leads to the list that
    // is too short.
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const std::string& l) {
        return l.find("PotsTest") != std::string::npos && l.find("paints") != std::string::npos;
    }));
}

}  // namespace
