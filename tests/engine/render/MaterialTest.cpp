/*
 * Checks how a sprite's pixels come from its texture, the renderer's colour and the material, and
 * which material a renderer holds after reading or assigning one. sharedMaterial() returns the
 * material in use as it is, while material() first makes sure the renderer has a copy of its own,
 * so the glow, transition and offset tests make their changes through material(). Changes show in
 * the next Frame(), which steps the game and draws. With 10 pixels a unit and the origin at pixel
 * (80, 45), a 20x20 sprite at x = 4 covers columns 110 to 129.
 */
#include "RenderTestUtil.h"
#include "engine/app/Time.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"

using namespace rendertest;

namespace {
class Materials : public RenderTest {};
}  // namespace

TEST_F(Materials, TintFlipAndMaterialColourMultiply) {
    OrthoCamera();
    auto* r = Place("Tinted", SolidSprite("White", kWhite), {0, 0, 0});
    // On a white sprite the product is the tint itself.
    r->color = Color(1, 0, 0, 1);
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 80, 45), kRed)) << Str(At(img, 80, 45));
    r->color = Color(1, 1, 1, 0.5f);
    r->SetSharedMaterial(Material::Create("Blue"));
    r->sharedMaterial()->color = Color(0, 0, 1, 1);
    img = Frame();
    // White tint times blue is blue; alpha 0.5 over the black background leaves 255 * 0.5, about
    // 128, and the screen itself stays opaque.
    EXPECT_TRUE(Near(At(img, 80, 45), Color32{0, 0, 128, 255}, 3)) << Str(At(img, 80, 45));

    // Flip mirrors about the pivot.
    auto* two = Place("TwoTone", TwoToneSprite("TwoTone", kRed, kGreen), {4, 0, 0});
    img = Frame();
    EXPECT_TRUE(Near(At(img, 115, 45), kRed));
    EXPECT_TRUE(Near(At(img, 125, 45), kGreen));
    // The pivot is at column 120, so columns 115 and 125 change places.
    two->flipX = true;
    img = Frame();
    EXPECT_TRUE(Near(At(img, 115, 45), kGreen));
    EXPECT_TRUE(Near(At(img, 125, 45), kRed));
}

TEST_F(Materials, ReadingTheInstanceMakesTheCopy) {
    Material* shared = Material::Create("Shared");
    shared->SetFloat("_GlowOpacity", 1);
    auto* a = Place("A", SolidSprite("S", kWhite), {});
    auto* b = Place("B", SolidSprite("S", kWhite), {});
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    EXPECT_EQ(a->sharedMaterial(), shared);

    // The first read copies. The checks that follow show that a second read returns the same copy
    // and that sharedMaterial() now returns it too, so a pointer to the old material no longer
    // reaches this renderer.
    Material* own = a->material();
    ASSERT_NE(own, shared);
    EXPECT_EQ(a->material(), own);
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_EQ(own->name, "Shared (Instance)");
    own->SetFloat("_GlowOpacity", 0);
    // A property the shared material never had, to catch new entries leaking back as well as
    // changed values.
    own->SetColor("_GlowColour", Color::green());
    EXPECT_FLOAT_EQ(shared->GetFloat("_GlowOpacity"), 1);
    EXPECT_FALSE(shared->HasProperty("_GlowColour"));
    EXPECT_EQ(b->sharedMaterial(), shared);

    // A copy of the object shares the instance until it reads its own.
    GameObject* clone = Instantiate(a->gameObject());
    auto* c = clone->GetComponent<SpriteRenderer>();
    EXPECT_EQ(c->sharedMaterial(), own);
    // Reading breaks the clone away from `own`, and the copy brings along the green that was set
    // there.
    EXPECT_NE(c->material(), own);
    EXPECT_EQ(c->material()->GetColor("_GlowColour"), Color::green());

    // Assigning takes the material as it is; the next read copies again.
    a->SetMaterial(shared);
    // No copy yet: the pointer is the very one assigned.
    EXPECT_EQ(a->sharedMaterial(), shared);
    EXPECT_NE(a->material(), shared);
    // Without any material, reading gives a fresh one.
    auto* d = Place("D", SolidSprite("S", kWhite), {});
    ASSERT_NE(d->material(), nullptr);
    // White is neutral in the colour product, so a fresh material does not tint the sprite.
    EXPECT_EQ(d->material()->color, Color::white());
}

TEST_F(Materials, MaterialAssetsAreNamedInSceneFiles) {
    // Created first, because the asset's text names it as a texture; Day below likewise precedes
    // the scene.
    SolidSprite("Night", kBlue);
    ASSERT_NE(Resources::LoadAssetFromText("Materials/TestWindow", R"({ "type": "Material", "color": "#FF0000",
        "floats": { "_Transition": 0.25 }, "colors": { "_GlowColour": [0, 1, 0] }, "textures": { "_TransitionTex": "Night" },
        "mainTextureOffset": [0.5, 0] })"),
              nullptr);
    SolidSprite("Day", kWhite);
    game->LoadSceneFromText("Room", R"({ "objects": [ { "name": "Window", "position": [1, 2, 0],
        "components": [ { "type": "SpriteRenderer", "sprite": "Day", "material": "Materials/TestWindow",
                          "sortingLayer": "Foreground", "sortingOrder": 7, "color": "#FFFFFF80", "flipY": true } ] } ] })");
    auto* r = GameObject::Find("Window")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(r && r->sharedMaterial());
    Material* m = r->sharedMaterial();
    EXPECT_EQ(m->color, Color::red());
    EXPECT_FLOAT_EQ(m->GetFloat("_Transition"), 0.25f);
    // The text gives three numbers; alpha becomes 1.
    EXPECT_EQ(m->GetColor("_GlowColour"), Color(0, 1, 0, 1));
    // The name resolves to the registered sprite itself, compared by pointer.
    EXPECT_EQ(m->GetTexture("_TransitionTex"), Sprite::Find("Night"));
    EXPECT_EQ(m->GetTextureOffset(), Vector2(0.5f, 0));
    EXPECT_EQ(r->sortingLayerName(), "Foreground");
    EXPECT_EQ(r->sortingOrder, 7);
    // The last byte of #FFFFFF80 is 0x80 = 128, so alpha is 128/255 = 0.502, not quite a half.
    EXPECT_NEAR(r->color.a, 128 / 255.0f, 1e-3);
    EXPECT_TRUE(r->flipY);
}

TEST_F(Materials, GlowDrawsATintedOutlineThatPulses) {
    OrthoCamera();
    auto* r = Place("Item", SolidSprite("Item", kWhite), {0, 0, 0});  // 20x20 px square at the centre
    Material* m = r->material();
    m->SetColor("_GlowColour", Color::green());
    m->SetFloat("_GlowWidth", 3);  // texels: 3 screen pixels here
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 91, 45), kBlack)) << "no glow without opacity";
    m->SetFloat("_GlowOpacity", 1);
    img = Frame();
    EXPECT_TRUE(Near(At(img, 80, 45), kWhite));                            // the sprite itself
    // The square covers columns 70..89 and rows 35..54, so the 3-pixel outline is columns 67..69
    // and 90..92, rows 32..34 and 55..57.
    for (auto [x, y] : {std::pair{91, 45}, {68, 45}, {80, 57}, {80, 33}})  // just outside each edge
        EXPECT_TRUE(Near(At(img, x, y), kGreen, 12)) << x << "," << y << " " << Str(At(img, x, y));
    EXPECT_TRUE(Near(At(img, 96, 45), kBlack));  // beyond the outline

    // A pulsing glow changes its strength over time.
    m->SetFloat("_PulseSpeed", 0.5f);
    // Both start at the far end, so the first sample replaces them.
    int lo = 255, hi = 0;
    for (int i = 0; i < 120; ++i) {  // one cycle
        img = Frame();
        lo = std::min<int>(lo, At(img, 91, 45).g);
        hi = std::max<int>(hi, At(img, 91, 45).g);
    }
    EXPECT_GT(hi - lo, 100) << lo << ".." << hi;
}

TEST_F(Materials, TransitionBlendsToTheSecondSpriteAndOffsetScrolls) {
    OrthoCamera();
    auto* r = Place("Window", SolidSprite("Day", kWhite), {-4, 0, 0});
    Material* m = r->material();
    m->SetTexture("_TransitionTex", SolidSprite("Night", kBlue));
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 40, 45), kWhite));
    m->SetFloat("_Transition", 1);
    img = Frame();
    EXPECT_TRUE(Near(At(img, 40, 45), kBlue)) << Str(At(img, 40, 45));
    m->SetFloat("_Transition", 0.5f);
    img = Frame();
    // Half way between white and blue: red and green drop to 128, while blue is 255 in both.
    EXPECT_TRUE(Near(At(img, 40, 45), Color32{128, 128, 255, 255}, 3)) << Str(At(img, 40, 45));

    // Offset by half the width: the right half shows on the left; the texture repeats, nothing is empty.
    auto* wall = Place("Wall", TwoToneSprite("Stripes", kRed, kGreen), {4, 0, 0});
    wall->material()->SetTextureOffset("_MainTex", {0.5f, 0});
    img = Frame();
    // Column 115 is u = 0.275 of the sprite, 0.775 with the offset: green. Column 125 gives 1.275,
    // which wraps to 0.275: red.
    EXPECT_TRUE(Near(At(img, 115, 45), kGreen)) << Str(At(img, 115, 45));
    EXPECT_TRUE(Near(At(img, 125, 45), kRed)) << Str(At(img, 125, 45));
    wall->material()->SetTextureOffset("_MainTex", {0.25f, 0.3f});
    img = Frame();
    // The texture's rows are alike, so the vertical offset of 0.3 changes nothing unless wrapping
    // fails and leaves black. The edge columns 110 and 129 are left out.
    for (int x = 111; x < 129; ++x) EXPECT_FALSE(Near(At(img, x, 45), kBlack)) << x;
    EXPECT_TRUE(Near(At(img, 114, 45), kRed));    // u 0.25..0.5: red
    EXPECT_TRUE(Near(At(img, 118, 45), kGreen));  // u 0.5..1: green
    EXPECT_TRUE(Near(At(img, 128, 45), kRed));    // wrapped to u 0..0.25: red
}
