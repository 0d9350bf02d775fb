/*
 * Checks meshes, lines and trails by drawing them through an orthographic camera and reading
 * single pixels back. A test builds its objects, then Frame() steps the game and returns the
 * screen, and At() picks a pixel counted from the bottom left. The fixture's 160x90 screen with a
 * half height of 4.5 units gives 10 pixels a unit, so world (x, y) lands on pixel (80 + 10x, 45 +
 * 10y); the sample points below rest on that.
 */
#include "RenderTestUtil.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"

using namespace rendertest;

namespace {
class Geometry : public RenderTest {};
}  // namespace

TEST_F(Geometry, AMeshTriangleFillsWhereExpected) {
    OrthoCamera();
    GameObject* go = GameObject::Create("Tri");
    auto* filter = go->AddComponent<MeshFilter>();
    auto* mr = go->AddComponent<MeshRenderer>();
    Mesh* mesh = filter->mesh();
    // Right triangle from the view's bottom-left corner: (-8,-4.5), (0,-4.5), (-8,4.5).
    mesh->SetVertices({{-8, -4.5f, 0}, {0, -4.5f, 0}, {-8, 4.5f, 0}});
    mesh->SetColors({Color::green(), Color::green(), Color::green()});
    mesh->SetTriangles({0, 1, 2});
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 10, 10), kGreen)) << Str(At(img, 10, 10));
    // The hypotenuse crosses row 10 (y = -3.5) at x = -8/9, about column 71, so column 60 is still
    // inside.
    EXPECT_TRUE(Near(At(img, 60, 10), kGreen));
    EXPECT_TRUE(Near(At(img, 60, 70), kBlack));   // across the hypotenuse
    EXPECT_TRUE(Near(At(img, 100, 10), kBlack));  // right of the triangle
    // The material's colour multiplies; the object's transform moves it.
    mr->SetSharedMaterial(Material::Create());
    mr->sharedMaterial()->color = Color(1, 0, 0, 1);
    // Without vertex colours the material's red shows by itself; multiplied with the green ones it
    // would give black.
    mesh->SetColors({});
    // Eight units right is 80 pixels: what was at column 10 now lies at column 90.
    go->transform()->SetPosition({8, 0, 0});
    img = Frame();
    EXPECT_TRUE(Near(At(img, 90, 10), kRed)) << Str(At(img, 90, 10));
    EXPECT_TRUE(Near(At(img, 10, 10), kBlack));

    // A bad index is reported once and nothing is drawn.
    LogCapture log;
    mesh->SetTriangles({0, 1, 7});
    img = Frame();
    // A second frame with the same bad index, so that a report per frame would count two.
    Frame();
    EXPECT_EQ(log.Count("triangle index 7"), 1);
    EXPECT_TRUE(Near(At(img, 90, 10), kBlack));
}

// Opaque untextured triangles skip blending; translucent ones still show what lies under them.
TEST_F(Geometry, UntexturedMeshesBlendOnlyWhenTranslucent) {
    OrthoCamera();
    Place("Under", SolidSprite("Blue", kBlue, 160, 90), {0, 0, 0});
    GameObject* go = GameObject::Create("Quad");
    Mesh* mesh = go->AddComponent<MeshFilter>()->mesh();
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->sortingOrder = 1;
    // The quad covers pixels 40..120 by 25..65 and the loose triangle the bottom-left 20 pixels,
    // which is why (80, 45) and (3, 3) are sampled.
    mesh->SetVertices({{-4, -2, 0}, {4, -2, 0}, {4, 2, 0}, {-4, 2, 0}, {-8, -4.5f, 0}, {-6, -4.5f, 0}, {-8, -2.5f, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3, 4, 5, 6});  // not only an aligned quad, so it goes as triangles
    struct Case {
        float alpha;
        Color32 want;
    };
    // Going from alpha 1 to 0.5 on the same mesh shows that the choice follows the current
    // colours: a no-blend choice kept from the first frame would leave no blue in the second. Half
    // of 255 is 127.5, hence 128 and 127.
    for (Case c : {Case{1, kRed}, Case{0.5f, {128, 0, 127, 255}}, Case{1, kRed}}) {
        mesh->SetColors(std::vector<Color>(7, Color(1, 0, 0, c.alpha)));
        Image img = Frame();
        EXPECT_TRUE(Near(At(img, 80, 45), c.want, 2)) << c.alpha << " " << Str(At(img, 80, 45));
        EXPECT_TRUE(Near(At(img, 3, 3), c.want, 2)) << c.alpha << " " << Str(At(img, 3, 3));
        // Row 70 is y = 2.5, above the quad's top at 2, so the blue there must be untouched and is
        // compared exactly.
        EXPECT_EQ(At(img, 80, 70), kBlue);
    }
}

TEST_F(Geometry, MeshesInSceneFilesAndTexturedMeshes) {
    // Made before the material, which names it as its main texture.
    TwoToneSprite("Tex", kRed, kBlue);
    ASSERT_NE(Resources::LoadAssetFromText("Materials/TexMat", R"({"type": "Material", "mainTexture": "Tex"})"),
              nullptr);
    LogCapture log;
    game->LoadSceneFromText("Meshes", R"({ "objects": [
      { "name": "Quad", "components": [
        { "type": "MeshFilter", "mesh": { "vertices": [[-2,-2,0], [2,-2,0], [2,2,0], [-2,2,0]],
                                          "uv": [[0,0], [1,0], [1,1], [0,1]], "triangles": [0,1,2, 0,2,3] } },
        { "type": "MeshRenderer", "material": "Materials/TexMat" } ] },
      { "name": "Broken", "components": [ { "type": "MeshFilter", "mesh": { "vertices": [[0,0,0]], "triangles": [0,1,2] } },
                                          { "type": "MeshRenderer" } ] } ] })");
    // One vertex cannot serve triangle 0,1,2. The log must name the object, while the Quad in the
    // same scene still loads and draws.
    EXPECT_TRUE(log.Contains("Broken"));
    OrthoCamera();
    Image img = Frame();
    // Column 70 is x = -1, a quarter of the way across the 4-unit quad, so u = 0.25 falls in the
    // red half; column 90 gives u = 0.75, blue.
    EXPECT_TRUE(Near(At(img, 70, 45), kRed)) << Str(At(img, 70, 45));
    EXPECT_TRUE(Near(At(img, 90, 45), kBlue)) << Str(At(img, 90, 45));
    // Copies share the mesh until one edits its own.
    GameObject* copy = Instantiate(GameObject::Find("Quad"));
    auto* f0 = GameObject::Find("Quad")->GetComponent<MeshFilter>();
    auto* f1 = copy->GetComponent<MeshFilter>();
    EXPECT_EQ(f0->sharedMesh(), f1->sharedMesh());
    // mesh() gives this filter its own copy before the write, so the mesh both filters shared
    // until now stays as it was.
    f1->mesh()->vertices[0] = {-3, -3, 0};
    EXPECT_NE(f0->sharedMesh(), f1->sharedMesh());
    EXPECT_EQ(f0->sharedMesh()->vertices[0], (Vector3{-2, -2, 0}));
}

TEST_F(Geometry, LinesDrawAlongTheirPointsWithWidthAndColour) {
    OrthoCamera();
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    // On screen: (20, 45) to (80, 45), then up to (80, 75).
    line->SetPositions({{-6, 0, 0}, {0, 0, 0}, {0, 3, 0}});
    // One unit is 10 pixels, 5 to either side of the path; row 52 is 7 above it and must stay
    // black.
    line->startWidth = line->endWidth = 1;
    line->startColor = Color::red();
    line->endColor = Color::blue();
    Image img = Frame();
    Color32 start = At(img, 22, 45), corner = At(img, 80, 45), end = At(img, 80, 72);
    EXPECT_GT(start.r, 200) << Str(start);
    EXPECT_GT(end.b, 200) << Str(end);
    EXPECT_FALSE(Near(corner, kBlack));          // the joint is filled
    EXPECT_TRUE(Near(At(img, 22, 52), kBlack));  // beyond half the width
    EXPECT_TRUE(Near(At(img, 40, 70), kBlack));
    // Local space follows the object.
    line->useWorldSpace = false;
    // The points now count from the object, so 3 units down moves row 45 to row 15.
    line->transform()->SetPosition({0, -3, 0});
    img = Frame();
    EXPECT_TRUE(Near(At(img, 22, 45), kBlack));
    EXPECT_GT(At(img, 22, 15).r, 200);
    LogCapture log;
    // The line has three points; an index past them is logged with its number.
    line->SetPosition(9, {});
    EXPECT_TRUE(log.Contains("position index 9"));
}

TEST_F(Geometry, TrailsFollowEmitAndFade) {
    OrthoCamera();
    auto* trail = GameObject::Create("Trail")->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->startWidth = trail->endWidth = 1;
    trail->startColor = trail->endColor = Color::yellow();
    trail->transform()->SetPosition({-6, 0, 0});
    // Thirteen steps, one unit apart, from x = -6 to 6.
    for (int i = 0; i <= 12; ++i) {
        trail->transform()->SetPosition({-6.0f + i, 0, 0});
        game->Step();
    }
    EXPECT_GE(trail->positionCount(), 12);
    // Drawn without Frame(), whose extra step would age the trail before it is looked at.
    Image img = RenderService::Get().RenderToImage();
    EXPECT_FALSE(Near(At(img, 120, 45), kBlack));  // x = 4: recent
    EXPECT_FALSE(Near(At(img, 110, 45), kBlack));
    // Old points go after `time`; a still object leaves no trail.
    game->StepSeconds(1);
    // The second just stepped is twice the trail's lifetime; one point may remain.
    EXPECT_LE(trail->positionCount(), 1);
    img = Frame();
    EXPECT_TRUE(Near(At(img, 110, 45), kBlack));
    // Not emitting: moving adds nothing.
    trail->emitting = false;
    int before = trail->positionCount();
    for (int i = 0; i < 5; ++i) {
        trail->transform()->SetPosition({float(i), 2, 0});
        game->Step();
    }
    // Not an equality, since a point left from before may expire during these steps.
    EXPECT_LE(trail->positionCount(), before);
    // Clear() drops what is left, and the object is moved before the next step, so its old place
    // at (4, 2) is not recorded and two steps give exactly two points.
    trail->Clear();
    trail->emitting = true;
    trail->transform()->SetPosition({0, 0, 0});
    game->Step();
    trail->transform()->SetPosition({3, 0, 0});
    game->Step();
    EXPECT_EQ(trail->positionCount(), 2);
    EXPECT_EQ(trail->GetPosition(1), (Vector3{3, 0, 0}));
}
