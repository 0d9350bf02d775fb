/*
 * Gives each UI test a fresh engine with a screen, an event system and a root canvas, and takes it
 * down again afterwards. Tests derive from UITest, build rectangles or coloured boxes under the
 * canvas, then step the game or call Frame for a picture. The handler components write into a
 * string list owned by the test, so the order of events across several objects can be compared in
 * one place. Colour helpers compare pixels with a tolerance and print them in failure messages.
 */
#pragma once
// A small user interface for the UI tests: a headless game (software back end, 400 x 300 screen), an
// overlay canvas with a ray caster, an event system, helpers to make rectangles and images, a pointer
// simulator and a recorder of the events a handler receives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/art/Sprite.h"
#include "engine/base/Log.h"
#include "engine/input/InputSimulator.h"
#include "engine/reflect/FieldIO.h"
#include "engine/render/RenderService.h"
#include "engine/testing/Game.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;
using UIImage = engine::ui::Image;

// Writes down the pointer events it receives ("down Name", "click Name", ...).
class EventLog : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
    ENGINE_OBJECT_INLINE(EventLog, Behaviour)
public:
    // Not owned, and it must outlive the component's events. While it is null, events are dropped.
    // Several logs can share one list, which then holds their events in order of arrival.
    std::vector<std::string>* out = nullptr;
    void Note(const char* what) {
        if (out) out->push_back(std::string(what) + " " + gameObject()->name);
    }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
};

// The same for drags.
class DragLog : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    ENGINE_OBJECT_INLINE(DragLog, Behaviour)
public:
    std::vector<std::string>* out = nullptr;
    // Moves are counted instead of listed, so the list holds just "begin" and "end" entries
    // however many steps a drag takes.
    int drags = 0;
    void OnBeginDrag(PointerEventData&) override {
        if (out) out->push_back("begin " + gameObject()->name);
    }
    void OnDrag(PointerEventData&) override { ++drags; }
    void OnEndDrag(PointerEventData&) override {
        if (out) out->push_back("end " + gameObject()->name);
    }
};

// The limit is inclusive and applies to each channel on its own, alpha included: at the default,
// 245 matches 255 and 244 does not.
inline bool Near(Color32 a, Color32 b, int tolerance = 10) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}
inline std::string Str(Color32 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}
constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255},
    kWhite{255, 255, 255, 255};

class UITest : public ::testing::Test {
protected:
    // The game comes first, since the objects made below live in it. The software back end is
    // requested just when `software` is set, and a failure there is fatal, so the test body does
    // not run without it.
    void SetUp() override {
        game = std::make_unique<engine::testing::Game>();
        Screen::SetSize(400, 300);
        if (software) {
            ASSERT_TRUE(RenderService::Get().UseSoftwareBackend());
        }
        RenderService::Get().background = Color::black();
        GameObject* es = GameObject::Create("EventSystem");
        events = es->AddComponent<EventSystem>();
        canvas = MakeCanvas("Canvas", 0);
    }
    void TearDown() override {
        // The game is destroyed before the sprites are cleared, so the sprites outlast the scene
        // that may show them. `events` and `canvas` must not be used after this.
        game.reset();
        Sprite::ClearAll();
    }

    Canvas* MakeCanvas(const std::string& name, int order) {
        GameObject* go = GameObject::Create(name);
        go->UseTransform<RectTransform>();
        Canvas* c = go->AddComponent<Canvas>();
        c->sortingOrder = order;
        go->AddComponent<GraphicRaycaster>();
        return c;
    }
    // A rectangle under `parent` with its anchors together at `anchor`, placed at `pos` with `size`.
    static RectTransform* Rect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                               Vector2 anchor = {0.5f, 0.5f}) {
        GameObject* go = GameObject::Create(name, parent);
        auto* r = go->UseTransform<RectTransform>();
        // With both anchors at one point, the size delta is the size itself. A test that spreads
        // the anchors afterwards turns the same numbers into a difference from the parent's size,
        // which is why some pass negative sizes.
        r->SetAnchors(anchor, anchor);
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(pos);
        return r;
    }
    // An image of one colour at a screen-pixel rectangle of the root canvas (bottom-left anchored).
    static UIImage* Box(const std::string& name, Transform* parent, ::engine::Rect screen,
                                  Color color = Color::white()) {
        // The anchored position places the pivot, here the centre, so half the size is added: a
        // box at (10, 20) of 100 x 50 is placed at (60, 45). This matches screen pixels when the
        // parent fills the root canvas at scale 1.
        RectTransform* r = Rect(name, parent, {screen.x + screen.width / 2, screen.y + screen.height / 2},
                                {screen.width, screen.height}, {0, 0});
        auto* img = r->gameObject()->AddComponent<UIImage>();
        img->color = color;
        return img;
    }
    engine::Image Frame() {
        // Runs a frame before drawing so that changes made by the test have been laid out when the
        // picture is taken.
        game->Step();
        return RenderService::Get().RenderToImage();
    }
    // Takes y from the bottom, as the UI does, and flips it to the image's rows: in a picture 300
    // high, y = 0 reads row 299.
    static Color32 At(const engine::Image& img, int x, int y) { return img.GetPixel(x, img.height() - 1 - y); }

    // Read in SetUp, so a derived fixture has to set it earlier, for example in its constructor.
    bool software = false;
    std::unique_ptr<engine::testing::Game> game;
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
    InputSimulator input;
};

}  // namespace uitest
