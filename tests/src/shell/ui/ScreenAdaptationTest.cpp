// Safe-area insets, backgrounds filling back to the screen edge, the tablet scaling match, and the grid
// cell sizes and aligned last line.
#include <cmath>

#include "UITestKit.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/core/OrientationChecker.h"
#include "src/shell/ui/screen/FillScreen.h"
#include "src/shell/ui/screen/GridLayoutAlignedGroup.h"
#include "src/shell/ui/screen/GridLayoutResizer.h"
#include "src/shell/ui/screen/UIDeviceScaling.h"

using namespace uikit;
using engine::Rect;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

// A 1920 x 1080 reference canvas matched by width; the safe-area rectangle with a full-screen background
// and a background that fills only to the top.
std::string SafeAreaScene(bool tabletScaling) {
    return std::string(R"({ "objects": [
      { "id": 10, "name": "UICanvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" },
          { "type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
            "matchWidthOrHeight": 0 } ] },
      { "id": 11, "name": "SafeArea", "parent": 10, "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
          { "type": "UIDeviceScaling", "scaleDownUIonTablet": )") +
           (tabletScaling ? "true" : "false") + R"( } ] },
      { "id": 12, "name": "Backdrop", "parent": 11, "components": [ { "type": "RectTransform" },
          { "type": "FillScreen" } ] },
      { "id": 13, "name": "TopBand", "parent": 11, "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -60],
            "anchoredPosition": [0, -10] },
          { "type": "FillScreen", "fillLeft": false, "fillRight": false, "fillBottom": false } ] } ] })";
}

class ScreenAdaptation : public ShellUITest {
protected:
    RectTransform* R(const std::string& name) { return P<RectTransform>(name); }
    static void ExpectVec(Vector2 v, Vector2 want, const char* what) {
        EXPECT_NEAR(v.x, want.x, 0.01f) << what;
        EXPECT_NEAR(v.y, want.y, 0.01f) << what;
    }
};

}  // namespace

TEST_F(ScreenAdaptation, ANotchOnTheLeftInsetsThePanelsAndTheBackgroundReachesBackToTheEdge) {
    engine::Screen::SetSize(2400, 1080);                  // canvas 1920 x 864: 0.8 canvas units a pixel
    engine::Screen::SetSafeArea(Rect(120, 40, 2280, 1000));  // notch left, rounded corners top and bottom
    Load(SafeAreaScene(false), false);
    ExpectVec(R("SafeArea")->offsetMin(), {96, 32}, "padded min");
    ExpectVec(R("SafeArea")->offsetMax(), {0, -32}, "padded max");
    Rect safe = nookery::UIDeviceScaling::Instance()->ScaledSafeSpace();
    EXPECT_NEAR(safe.width, 1824, 0.01f);
    EXPECT_NEAR(safe.height, 800, 0.01f);
    ExpectVec(R("Backdrop")->offsetMin(), {-96, -32}, "backdrop min");
    ExpectVec(R("Backdrop")->offsetMax(), {0, 32}, "backdrop max");

    // Only the top: the other three offsets stay as they were.
    // From sizeDelta (-40, -60) at (0, -10): offsets (20, 20) and (-20, -40) before the fill.
    ExpectVec(R("TopBand")->offsetMin(), {20, 20}, "band min");
    ExpectVec(R("TopBand")->offsetMax(), {-20, 32}, "band max");

    // Turned the other way round, the notch is on the right.
    engine::Screen::SetSafeArea(Rect(0, 40, 2280, 1000));
    nookery::OrientationChecker::OnOrientationChange().Invoke(nookery::DeviceOrientation::LandscapeRight);
    ExpectVec(R("SafeArea")->offsetMin(), {0, 32}, "turned min");
    ExpectVec(R("SafeArea")->offsetMax(), {-96, -32}, "turned max");
    ExpectVec(R("Backdrop")->offsetMax(), {96, 32}, "turned backdrop");
    std::string debug = nookery::UIDeviceScaling::Instance()->GetDebugText();
    EXPECT_NE(debug.find(", Width:2400, Height:1080"), std::string::npos) << debug;
    EXPECT_NE(debug.find("x 0, xMin 0, xMax 2280, width 2280\ny 40, yMin 40, yMax 1040, height 1000"), std::string::npos)
        << debug;
    EXPECT_NE(debug.find("\n\nAnchorsmin 0.000,32.000 max -96.000,-32.000"), std::string::npos) << debug;
}

TEST_F(ScreenAdaptation, TabletsBelowTheAspectThresholdScaleByWidthAndHeightAlike) {
    struct Case {
        int w, h;
        bool tabletScaling;
        float match;
    };
    for (Case c : {Case{2048, 1536, true, 0.5f},   // 4:3 tablet
                   Case{1920, 1080, true, 0.5f},   // 16:9 is 1.7777..., under 1.778
                   Case{2340, 1080, true, 0.0f},   // 19.5:9 phone
                   Case{2048, 1536, false, 0.0f}}) {
        engine::Screen::SetSize(c.w, c.h);
        engine::Screen::ClearSafeArea();
        Load(SafeAreaScene(c.tabletScaling), false);
        EXPECT_FLOAT_EQ(game->Find<engine::ui::CanvasScaler>()->matchWidthOrHeight, c.match) << c.w << "x" << c.h;
        TearDown();
        SetUp();
    }
}

namespace {

struct GridCase {
    const char* what;
    int mode;
    const char* constraint;
    int count, children;
    Vector2 parent, spacing;
    float padding, aspect;
    Vector2 cell;
};

std::string GridScene(const GridCase& c) {
    std::string children;
    for (int i = 0; i < c.children; ++i)
        children += ",\n{ \"id\": " + std::to_string(30 + i) + ", \"name\": \"Cell" + std::to_string(i) +
                    "\", \"parent\": 20, \"components\": [ { \"type\": \"RectTransform\" } ] }";
    std::string pad = std::to_string(c.padding);
    return CanvasScene(",\n{ \"id\": 20, \"name\": \"Grid\", \"parent\": 10, \"components\": [ "
                       "{ \"type\": \"RectTransform\", \"sizeDelta\": [" +
                       std::to_string(c.parent.x) + ", " + std::to_string(c.parent.y) +
                       "] }, { \"type\": \"GridLayoutGroup\", \"constraint\": \"" + c.constraint +
                       "\", \"constraintCount\": " + std::to_string(c.count) + ", \"spacing\": [" +
                       std::to_string(c.spacing.x) + ", " + std::to_string(c.spacing.y) +
                       "], \"padding\": { \"left\": " + pad + ", \"right\": " + pad + ", \"top\": " + pad +
                       ", \"bottom\": " + pad + " } }, { \"type\": \"GridLayoutResizer\", \"aspectMode\": " +
                       std::to_string(c.mode) + ", \"aspectRatio\": " + std::to_string(c.aspect) + " } ] }" +
                       children);
}

}  // namespace

TEST_F(ScreenAdaptation, TheResizerSharesOutTheSpaceByItsAspectMode) {
    const GridCase cases[] = {
        // Width: (1000 - 2 x 20 - 2 x 30) / 3 = 300; height = 300 x 0.5.
        {"width, 3 columns", 1, "FixedColumnCount", 3, 5, {1000, 400}, {30, 10}, 20, 0.5f, {300, 150}},
        // Height: rows = ceil(5 / 3) = 2: (400 - 40 - 10) / 2 = 175; width = 175 / 0.5.
        {"height, 3 columns", 2, "FixedColumnCount", 3, 5, {1000, 400}, {30, 10}, 20, 0.5f, {350, 175}},
        // Fixed rows for the width: columns = ceil(7 / 2) = 4: (1000 - 3 x 20) / 4 = 235.
        {"width, 2 rows", 1, "FixedRowCount", 2, 7, {1000, 400}, {20, 20}, 0, 1, {235, 235}},
        // Fit, wide parent: two columns of 500 but only 400 high, so by height: as tall as the height allows.
        {"fit, wide", 3, "FixedRowCount", 1, 2, {1000, 400}, {0, 0}, 0, 1, {400, 400}},
        // The same with three columns of 333: by width, the smaller way.
        {"fit, wide, 3 columns", 3, "FixedRowCount", 1, 3, {1000, 400}, {0, 0}, 0, 1, {1000.0f / 3, 1000.0f / 3}},
        // Fit, tall parent: by width.
        {"fit, tall", 3, "FixedColumnCount", 1, 3, {300, 900}, {0, 0}, 0, 1, {300, 300}},
        // Envelope, wide parent: by width, cells as wide as the width allows.
        {"envelope, wide", 4, "FixedRowCount", 1, 1, {1000, 400}, {0, 0}, 0, 1, {1000, 1000}},
        // No constraint: the whole space.
        {"width, flexible", 1, "Flexible", 1, 2, {500, 300}, {10, 10}, 0, 0.5f, {500, 250}},
        // No child with fixed rows: one column.
        {"width, 2 rows, empty", 1, "FixedRowCount", 2, 0, {600, 300}, {10, 10}, 0, 1, {600, 600}},
    };
    for (const GridCase& c : cases) {
        Load(GridScene(c));
        auto* grid = game->Find<engine::ui::GridLayoutGroup>();
        EXPECT_NEAR(grid->cellSize.x, c.cell.x, 0.01f) << c.what;
        EXPECT_NEAR(grid->cellSize.y, c.cell.y, 0.01f) << c.what;
        EXPECT_EQ(game->Find<nookery::GridLayoutResizer>()->childCount, c.children) << c.what;
        TearDown();
        SetUp();
    }
}

namespace {

std::string AlignedScene(int children, const std::string& alignment, const std::string& corner,
                         const std::string& axis = "Horizontal") {
    std::string cells;
    for (int i = 0; i < children; ++i)
        cells += ",\n{ \"id\": " + std::to_string(30 + i) + ", \"name\": \"C" + std::to_string(i) +
                 "\", \"parent\": 20, \"components\": [ { \"type\": \"RectTransform\" } ] }";
    return CanvasScene(
        ",\n{ \"id\": 20, \"name\": \"Grid\", \"parent\": 10, \"components\": [ "
        "{ \"type\": \"RectTransform\", \"sizeDelta\": [700, 700] }, { \"type\": \"GridLayoutAlignedGroup\", "
        "\"cellSize\": [200, 100], \"spacing\": [10, 20], \"constraint\": \"FixedColumnCount\", \"constraintCount\": 3, "
        "\"childAlignment\": \"" + alignment + "\", \"startCorner\": \"" + corner + "\", \"startAxis\": \"" + axis +
        "\", \"padding\": { \"left\": 10, \"top\": 5 } } ] }" + cells);
}

}  // namespace

TEST_F(ScreenAdaptation, TheAlignedGridCentresItsIncompleteLastRowOnItsOwn) {
    struct Cell {
        int i;
        Vector2 topLeft;  // from the grid's top-left corner, y downwards
    };
    struct Case {
        const char* what;
        int children;
        const char* alignment;
        const char* corner;
        std::vector<Cell> cells;
    };
    // Width 700: the 3-column block is 620 wide, so centred it starts at 10 + (700 - 10 - 620) / 2 = 45;
    // one cell alone starts at 10 + (690 - 200) / 2 = 255, two at 10 + (690 - 410) / 2 = 150.
    const Case cases[] = {
        {"7 centred", 7, "UpperCenter", "UpperLeft",
         {{0, {45, 5}}, {2, {465, 5}}, {3, {45, 125}}, {5, {465, 125}}, {6, {255, 245}}}},
        {"8 centred", 8, "UpperCenter", "UpperLeft", {{6, {150, 245}}, {7, {360, 245}}}},
        {"6 centred: no short row", 6, "UpperCenter", "UpperLeft", {{3, {45, 125}}, {5, {465, 125}}}},
        {"7 left", 7, "UpperLeft", "UpperLeft", {{0, {10, 5}}, {6, {10, 245}}}},
        // Right to left: the short row's one cell still sits where the alignment puts it.
        {"7 right-to-left", 7, "UpperCenter", "UpperRight", {{0, {465, 5}}, {2, {45, 5}}, {6, {255, 245}}}},
        {"8 right-to-left", 8, "UpperCenter", "UpperRight", {{6, {360, 245}}, {7, {150, 245}}}},
        // Bottom first: the short row is drawn at the top.
        {"7 bottom-up", 7, "UpperCenter", "LowerLeft", {{0, {45, 245}}, {6, {255, 5}}}},
    };
    for (const Case& c : cases) {
        Load(AlignedScene(c.children, c.alignment, c.corner));
        game->Step();
        for (const Cell& cell : c.cells) {
            RectTransform* r = R("C" + std::to_string(cell.i));
            ASSERT_NE(r, nullptr);
            // Anchored at the grid's top-left with the default centre pivot.
            Vector2 topLeft{r->anchoredPosition().x - 100, -(r->anchoredPosition().y + 50)};
            EXPECT_NEAR(topLeft.x, cell.topLeft.x, 0.01f) << c.what << " child " << cell.i;
            EXPECT_NEAR(topLeft.y, cell.topLeft.y, 0.01f) << c.what << " child " << cell.i;
            ExpectVec(r->sizeDelta(), {200, 100}, c.what);
        }
        TearDown();
        SetUp();
    }
}
