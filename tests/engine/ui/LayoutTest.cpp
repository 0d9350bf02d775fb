// Rectangles from anchors and offsets, the canvas scaler, and the layout groups and fitters.
#include "UITestUtil.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace uitest;

namespace {

// Fixture for the rectangle tests. The expected numbers below rely on its canvas being 400 x 300
// units at scale 1 once a frame has run, so a box in world units can be read as screen pixels.
class LayoutTest : public UITest {
protected:
    // Parent for the rectangles built in the tests. Its centre is at (200, 150), the point that
    // default anchors measure from.
    RectTransform* root() { return canvas->rectTransform(); }
    // Gives null when the object has a plain transform, so callers pass objects known to carry a
    // RectTransform.
    static RectTransform* As(GameObject* g) { return dynamic_cast<RectTransform*>(g->transform()); }
    // The box around the world corners (for an overlay canvas at scale 1: screen pixels).
    static engine::Rect WorldBox(RectTransform* r) {
        // Corner 0 is used as the lower left and corner 2 as the upper right. Two opposite corners
        // describe the box fully only while the rectangle is not rotated.
        Vector3 c[4];
        r->GetWorldCorners(c);
        return engine::Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
    }
};

// Compares edges rather than position and size, so a failure shows which side is off. The checks
// are non-fatal, so all four edges are reported, each with `what` to tell apart the many boxes of
// one test.
void ExpectBox(const engine::Rect& got, float x0, float y0, float x1, float y1, const std::string& what) {
    EXPECT_NEAR(got.xMin(), x0, 0.01f) << what;
    EXPECT_NEAR(got.yMin(), y0, 0.01f) << what;
    EXPECT_NEAR(got.xMax(), x1, 0.01f) << what;
    EXPECT_NEAR(got.yMax(), y1, 0.01f) << what;
}

// Lays out the children and then centres the last line under the full ones, as a game's own grid might.
class CentredLastLineGrid : public GridLayoutGroup {
    ENGINE_OBJECT_INLINE(CentredLastLineGrid, GridLayoutGroup)
public:
    // Overrides only the vertical pass. The base call comes first so that the positions written
    // afterwards are the ones that stay. The arithmetic treats the constraint count as the cells
    // in a horizontal line, which fits a fixed column count with the horizontal start axis.
    void SetLayoutVertical() override {
        GridLayoutGroup::SetLayoutVertical();
        const auto& kids = rectChildren();
        int perLine = safeConstraintCount();
        // Cells in an incomplete last line: 7 children in lines of 3 leave 1. Zero means the last
        // line is full or there are no children, and then there is nothing to move. The divisor
        // must not be zero.
        int last = static_cast<int>(kids.size()) % perLine;
        if (last == 0) return;
        // There is one gap fewer than there are cells: one cell of 100 is 100 wide, two with
        // spacing 10 are 210.
        float lineWidth = float(last) * cellSize.x + float(last - 1) * spacing.x;
        // Asks for the start as if this short line were the whole content, so the group's own
        // alignment decides it. With 400 units of width and a centred alignment, a line of 100
        // starts at 150.
        float start = GetStartOffset(0, lineWidth);
        // Walks the last `last` entries of the child list: with 7 children and one left over, that
        // is index 6. Column i starts i steps of cell plus spacing after the line's start.
        for (int i = 0; i < last; ++i)
            SetChildAlongAxis(kids[kids.size() - size_t(last) + size_t(i)], 0,
                              start + float(i) * (cellSize.x + spacing.x), cellSize.x);
    }
};

}  // namespace

// Works through one canvas from simple anchors to parent changes, world positions and screen
// points. World corners are read straight after each setter without another frame, so the setters
// must take effect at once.
TEST_F(LayoutTest, AnchorsOffsetsAndPivotsPlaceRectangles) {
    game->Step();  // the canvas takes the screen's size: 400 x 300 at scale 1
    ExpectBox(WorldBox(root()), 0, 0, 400, 300, "canvas");

    // The anchor is the canvas centre (200, 150), so the pivot lands at (210, 170), and half of
    // 100 x 50 on either side gives 160..260 by 145..195. The local rect is measured from the
    // pivot, hence its minimum of (-50, -25).
    RectTransform* centred = Rect("Centred", root(), {10, 20}, {100, 50});
    ExpectBox(WorldBox(centred), 160, 145, 260, 195, "centred");
    EXPECT_EQ(centred->rect(), engine::Rect(-50, -25, 100, 50));

    // Once the anchors span the parent, the size delta is added to the parent's size: 400 - 40 =
    // 360 and 300 - 20 = 280. Centred, that leaves margins of 20 and 10.
    RectTransform* stretched = Rect("Stretched", root(), {0, 0}, {-40, -20});
    stretched->SetAnchors({0, 0}, {1, 1});
    ExpectBox(WorldBox(stretched), 20, 10, 380, 290, "stretched");
    EXPECT_EQ(stretched->offsetMin(), Vector2(20, 10));
    EXPECT_EQ(stretched->offsetMax(), Vector2(-20, -10));
    // Offsets run from each anchor to the matching corner, so the upper right one is negative when
    // it lies inside: 400 - 50 = 350 and 300 - 5 = 295.
    stretched->SetOffsetMin({10, 30});
    stretched->SetOffsetMax({-50, -5});
    ExpectBox(WorldBox(stretched), 10, 30, 350, 295, "offsets set");

    RectTransform* corner = Rect("Corner", root(), {5, -5}, {50, 50}, {0, 1});
    // The anchored position places the pivot, so changing the pivot moves the box. The pivot sits
    // at (0 + 5, 300 - 5) = (5, 295), and the box now extends right and down from there.
    corner->SetPivot({0, 1});
    ExpectBox(WorldBox(corner), 5, 245, 55, 295, "top-left pivot");

    RectTransform* banner = Rect("Banner", root(), {0, 0}, {100, 100});
    banner->SetAnchors({0, 0.5f}, {1, 0.5f});
    // Each call settles one axis. From the top edge, 300 - 20 = 280 is the upper side and 280 - 60
    // = 220 the lower one.
    banner->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 60);
    banner->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, 400);
    ExpectBox(WorldBox(banner), 0, 220, 400, 280, "inset from the top");

    // A stretched child follows its parent's size; an anchored one keeps its place against its anchor.
    RectTransform* panel = Rect("Panel", root(), {0, 0}, {200, 100});
    RectTransform* fill = Rect("Fill", panel, {0, 0}, {-10, -10});
    fill->SetAnchors({0, 0}, {1, 1});
    RectTransform* badge = Rect("Badge", panel, {-10, -10}, {20, 20}, {1, 1});
    ExpectBox(WorldBox(fill), 105, 105, 295, 195, "fill");
    // The panel grows about its centre to 50..350 by 50..250. The fill keeps its margin of 5 on
    // each side, and the badge's centre stays 10 inside the top right corner, at (340, 240).
    panel->SetSizeDelta({300, 200});
    ExpectBox(WorldBox(fill), 55, 55, 345, 245, "fill after the parent grew");
    ExpectBox(WorldBox(badge), 330, 230, 350, 250, "badge after the parent grew");

    // Writing the world position moves the anchored position with it.
    badge->SetPosition({100, 100, 0});
    // The badge's anchor is the panel's top right corner, now (350, 250), so the anchored position
    // is the new world position minus that point.
    EXPECT_NEAR(badge->anchoredPosition().x, 100 - 350, 0.01f);
    EXPECT_NEAR(badge->anchoredPosition().y, 100 - 250, 0.01f);
    ExpectBox(WorldBox(badge), 90, 90, 110, 110, "badge moved");

    // Screen points to local points, without a camera (overlay).
    Vector2 local;
    // The local point is relative to the panel's pivot at (200, 150), which gives (10, 10). The
    // assertion is fatal because `local` has no meaningful value if the conversion fails.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {210, 160}, nullptr, local));
    EXPECT_NEAR(local.x, 10, 0.01f);
    EXPECT_NEAR(local.y, 10, 0.01f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(panel, {60, 60}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(panel, {40, 60}, nullptr));

    // Pixel-adjusted points snap to whole screen pixels on a pixel-perfect canvas only.
    RectTransform* dot = Rect("Dot", root(), {10.3f, 20.6f}, {4, 4});
    EXPECT_EQ(RectTransformUtility::PixelAdjustPoint({0, 0}, dot, canvas), Vector2(0, 0));
    canvas->pixelPerfect = true;
    // The dot's pivot is at (210.3, 170.6) on the screen. The nearest whole pixel is (210, 171),
    // and the result is the local point that lands there: (-0.3, 0.4).
    Vector2 snapped = RectTransformUtility::PixelAdjustPoint({0, 0}, dot, canvas);
    EXPECT_NEAR(snapped.x, -0.3f, 1e-3f);
    EXPECT_NEAR(snapped.y, 0.4f, 1e-3f);
}

// The two values of SetParent's second argument are checked in turn on one child. A is centred at
// (100, 150) and B at (300, 150), so the same anchored position differs by 200 pixels between
// them.
TEST_F(LayoutTest, ReparentingKeepsTheAnchoredPositionOrTheWorldPosition) {
    game->Step();
    RectTransform* a = Rect("A", root(), {-100, 0}, {100, 100});
    RectTransform* b = Rect("B", root(), {100, 0}, {100, 100});
    RectTransform* child = Rect("Child", a, {10, 10}, {20, 20});
    child->SetParent(b, false);  // the element's own values stay: same place in B as in A
    EXPECT_EQ(child->anchoredPosition(), Vector2(10, 10));
    ExpectBox(WorldBox(child), 300, 150, 320, 170, "moved under B");
    child->SetParent(a, true);  // the world position stays
    ExpectBox(WorldBox(child), 300, 150, 320, 170, "kept its place under A");
    // The child's centre stays at x = 310 while A's centre is at 100, so the anchored position has
    // to absorb the difference of 210.
    EXPECT_NEAR(child->anchoredPosition().x, 210, 0.01f);
}

TEST_F(LayoutTest, CanvasScalerFactors) {
    struct Case {
        ScreenMatchMode mode;
        float match;
        Vector2 screen;
        float factor;
    };
    // Against the 800 x 600 reference, a 1600 x 600 screen has a width ratio of 2 and a height
    // ratio of 1. Match 0 takes the width and 1 the height, while 0.5 gives their geometric mean,
    // the square root of 2, not the average 1.5. Expand takes the smaller ratio and Shrink the
    // larger.
    const Case cases[] = {
        {ScreenMatchMode::MatchWidthOrHeight, 0, {400, 300}, 0.5f},
        {ScreenMatchMode::MatchWidthOrHeight, 0, {1600, 600}, 2.0f},
        {ScreenMatchMode::MatchWidthOrHeight, 1, {1600, 600}, 1.0f},
        {ScreenMatchMode::MatchWidthOrHeight, 0.5f, {1600, 600}, std::sqrt(2.0f)},
        {ScreenMatchMode::Expand, 0, {1600, 600}, 1.0f},
        {ScreenMatchMode::Shrink, 0, {1600, 600}, 2.0f},
    };
    // This scaler is attached to no object, so the factor is tested as plain arithmetic, apart
    // from canvas and frames.
    CanvasScaler s;
    s.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {800, 600};
    for (const Case& c : cases) {
        s.screenMatchMode = c.mode;
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ComputeScaleFactor(c.screen, 96), c.factor, 1e-4f)
            << EnumName(c.mode) << " match " << c.match << " on " << c.screen.x << "x" << c.screen.y;
    }

    // On a canvas, a change of the match at run time resizes the canvas in the next frame.
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // A square reference on the 400 x 300 screen makes the two ratios differ. By width the factor
    // is 400 / 800 = 0.5, and the canvas then measures 800 x 600 units.
    scaler->referenceResolution = {800, 800};
    game->Step();
    EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-4f);
    EXPECT_NEAR(root()->rect().width, 800, 0.01f);
    EXPECT_NEAR(root()->rect().height, 600, 0.01f);
    RectTransform* half = Rect("Half", root(), {0, 0}, {400, 400});
    game->Step();
    ExpectBox(WorldBox(half), 100, 50, 300, 250, "a 400-unit box at scale 0.5");
    // Switching to the height gives 300 / 800 = 0.375, so the canvas becomes 800 units high.
    // Nothing but the field is written, so the next frame must notice the change by itself.
    scaler->matchWidthOrHeight = 1;
    game->Step();
    EXPECT_NEAR(canvas->scaleFactor(), 300.0f / 800.0f, 1e-4f);
    EXPECT_NEAR(root()->rect().height, 800, 0.01f);
}

// Three columns of 100 with two gaps of 10 are 320 wide, and seven children need three rows, also
// 320 high. The grid is larger than this block in both directions, so alignment and start corner
// can be told apart.
TEST_F(LayoutTest, GridOfSevenInThreeColumns) {
    game->Step();
    RectTransform* gridRect = Rect("Grid", root(), {0, 0}, {400, 340});
    auto* grid = gridRect->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    std::vector<RectTransform*> kids;
    // The children begin at 10 x 10, so finding them at 100 x 100 later shows that the grid sets
    // their size as well as their place.
    for (int i = 0; i < 7; ++i) kids.push_back(Rect("Cell" + std::to_string(i), gridRect, {0, 0}, {10, 10}));
    auto place = [&](int i) {
        // Left and top edge of the cell inside the grid.
        Vector3 c[4];
        kids[size_t(i)]->GetWorldCorners(c);
        // World y grows upward while rows count downward, so the top edge is subtracted from the
        // screen height of 300. A cell whose top is at world y 320 gives -20.
        return Vector2{c[0].x - 0, 300 - c[2].y};
    };
    // The grid spans x 0..400 and y (screen) 130..470 from the top: its top edge is 300 - (150 + 170) = -20.
    const float top = -20;

    // `cells` holds grid indices, not positions. One index step is 110, a cell plus its spacing,
    // and `startX` is where column 0 begins: 0, or (400 - 320) / 2 = 40 when centred.
    struct Case {
        TextAnchor alignment;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        std::vector<Vector2> cells;  // column, row of each child
        float startX;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}}, 0},
        // Centred: the block of three columns is centred; the last line starts at the block's left.
        {TextAnchor::UpperCenter, GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}}, 40},
        {TextAnchor::UpperLeft, GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::Axis::Horizontal,
         {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}, {0, 1}, {2, 2}}, 0},
        {TextAnchor::UpperLeft, GridLayoutGroup::Corner::LowerLeft, GridLayoutGroup::Axis::Horizontal,
         {{0, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}, {2, 1}, {0, 0}}, 0},
        // Columns first: three rows a column.
        {TextAnchor::UpperLeft, GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical,
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}, 0},
    };
    for (const Case& c : cases) {
        grid->childAlignment = c.alignment;
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        // The same grid and children serve every case, so the frame has to re-place cells left
        // over from the case before. Reading positions without it would test the old arrangement.
        game->Step();
        for (int i = 0; i < 7; ++i) {
            Vector2 p = place(i);
            EXPECT_NEAR(p.x, c.startX + c.cells[size_t(i)].x * 110, 0.01f)
                << "child " << i << " " << EnumName(c.alignment) << " " << EnumName(c.corner) << " " << EnumName(c.axis);
            EXPECT_NEAR(p.y, top + c.cells[size_t(i)].y * 110, 0.01f)
                << "child " << i << " " << EnumName(c.alignment) << " " << EnumName(c.corner) << " " << EnumName(c.axis);
            EXPECT_EQ(kids[size_t(i)]->rect().size(), Vector2(100, 100));
        }
    }
    // Its preferred height (for a content-size fitter): three rows.
    EXPECT_NEAR(LayoutUtility::GetPreferredSize(gridRect, 1), 3 * 110 - 10, 0.01f);

    // An inactive child or one whose layout element ignores layout takes no cell.
    kids[1]->gameObject()->SetActive(false);
    kids[2]->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    grid->childAlignment = TextAnchor::UpperLeft;
    grid->startCorner = GridLayoutGroup::Corner::UpperLeft;
    grid->startAxis = GridLayoutGroup::Axis::Horizontal;
    game->Step();
    EXPECT_NEAR(place(3).x, 110, 0.01f);
    EXPECT_NEAR(place(6).x, 110, 0.01f);
    EXPECT_NEAR(place(6).y, top + 110, 0.01f);
}

// Checks that a frame calls the overridden pass of a derived grid. Full rows start at (400 - 320)
// / 2 = 40, and the lone seventh cell at (400 - 100) / 2 = 150, where the plain grid would leave
// it at 40.
TEST_F(LayoutTest, AGameGridCanOverrideTheLayoutPasses) {
    game->Step();
    RectTransform* gridRect = Rect("Grid", root(), {0, 0}, {400, 340});
    auto* grid = gridRect->gameObject()->AddComponent<CentredLastLineGrid>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = TextAnchor::UpperCenter;
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 7; ++i) kids.push_back(Rect("Cell" + std::to_string(i), gridRect, {0, 0}, {10, 10}));
    game->Step();
    Vector3 c[4];
    kids[6]->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 150, 0.01f) << "the last cell is centred under the full rows";
    kids[0]->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 40, 0.01f);
}

TEST_F(LayoutTest, RowsColumnsAndFitters) {
    game->Step();
    // A row: two fixed children and one that takes what is left.
    RectTransform* row = Rect("Row", root(), {0, 0}, {300, 60});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    h->padding = {5, 5, 5, 5};
    // Without forced expansion, spare width goes to children with a flexible width, so the two
    // fixed ones keep their preferred 50 and 70.
    h->childForceExpandWidth = false;
    std::vector<RectTransform*> cells;
    // The -1 marks the flexible child and is not passed on as a width.
    for (float w : {50.0f, 70.0f, -1.0f}) {
        RectTransform* r = Rect("C", row, {0, 0}, {10, 10});
        auto* le = r->gameObject()->AddComponent<LayoutElement>();
        if (w > 0)
            le->SetPreferredWidth(w);
        else
            le->SetFlexibleWidth(1);
        cells.push_back(r);
    }
    game->Step();
    // The row spans 50..350, or 55..345 inside its padding. Taking two gaps and 50 + 70 from those
    // 290 units leaves 150 for the last child. In height the children fill the 50 units between
    // the paddings.
    ExpectBox(WorldBox(cells[0]), 55, 125, 105, 175, "first");
    ExpectBox(WorldBox(cells[1]), 115, 125, 185, 175, "second");
    ExpectBox(WorldBox(cells[2]), 195, 125, 345, 175, "flexible");

    // A column sized by a content-size fitter to four rows.
    RectTransform* column = Rect("Column", root(), {0, 0}, {100, 10}, {0.5f, 1});
    column->SetPivot({0.5f, 1});
    auto* v = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    // The last two paddings are the vertical ones, as the expected height below counts both.
    v->padding = {0, 0, 5, 5};
    v->childForceExpandHeight = false;
    column->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i)
        Rect("Row" + std::to_string(i), column, {0, 0}, {10, 10})
            ->gameObject()
            ->AddComponent<LayoutElement>()
            ->SetPreferredHeight(40);
    // Lays the column out at once, so its height can be read without running a frame. The initial
    // height of 10 must give way to 5 + 160 + 30 + 5 = 200.
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_NEAR(column->rect().height, 5 + 4 * 40 + 3 * 10 + 5, 0.01f);

    // An aspect-ratio fitter fits a square into the canvas.
    RectTransform* square = Rect("Square", root(), {0, 0}, {10, 10});
    auto* fit = square->gameObject()->AddComponent<AspectRatioFitter>();
    // Fitting takes the largest square inside 400 x 300, so 300 a side with 50 free left and
    // right. Enveloping takes the smallest square that covers it, 400 a side, which overhangs by
    // 50 above and below.
    fit->aspectMode = AspectRatioFitter::AspectMode::FitInParent;
    fit->aspectRatio = 1;
    game->Step();
    ExpectBox(WorldBox(square), 50, 0, 350, 300, "fitted square");
    fit->aspectMode = AspectRatioFitter::AspectMode::EnvelopeParent;
    game->Step();
    ExpectBox(WorldBox(square), 0, -50, 400, 350, "enveloping square");
}

TEST_F(LayoutTest, SceneFilesAndCopiesKeepRectangles) {
    // Created before the scene is loaded so that errors logged during loading are counted too.
    LogCapture logs;
    game->LoadSceneFromText("Rects", R"({ "objects": [
      { "id": 1, "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ] },
      { "id": 2, "name": "Card", "parent": 1,
        "components": [ { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                          "anchoredPosition": [20, -30], "sizeDelta": [120, 80] },
                        { "type": "Image" } ] },
      { "id": 3, "name": "Loose", "parent": 1, "position": [10, 20], "components": [ { "type": "Image" } ] }
    ] })");
    GameObject* card = game->FindObject("Card");
    // The local origin is the pivot, and the card's pivot is its top left corner, so transforming
    // zero gives that corner in the world: (0 + 20, 300 - 30) = (20, 270).
    auto topLeft = [&] {
        Vector3 p = card->transform()->TransformPoint({0, 0, 0});
        return Vector2{p.x, p.y};
    };
    EXPECT_EQ(topLeft(), Vector2(20, 270)) << "placed as soon as the scene is loaded";
    game->Step();
    EXPECT_EQ(logs.CountLevel(LogLevel::Error), 0);
    ExpectBox(WorldBox(As(card)), 20, 190, 140, 270, "card from the file");
    // An image without a RectTransform entry gets one, its position as the anchored position.
    auto* loose = dynamic_cast<RectTransform*>(game->FindObject("Loose")->transform());
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->anchoredPosition(), Vector2(10, 20));
    ExpectBox(WorldBox(loose), 160, 120, 260, 220, "the default 100 x 100 around the centre, moved");

    // A copy under another parent keeps its own anchors and anchored position.
    RectTransform* other = Rect("Other", game->FindObject("Canvas")->transform(), {100, 0}, {200, 300});
    GameObject* copy = Instantiate(card, other);
    // Read before the next frame on purpose: a copy must have its place as soon as Instantiate
    // returns.
    EXPECT_EQ(Vector2(copy->transform()->position()), Vector2(200 + 20, 270)) << "placed when copied";
    game->Step();
    EXPECT_EQ(As(copy)->anchoredPosition(), Vector2(20, -30));
    ExpectBox(WorldBox(As(copy)), 200 + 20, 190, 200 + 140, 270, "the copy at the same place in its parent");
}
