// Sprites on the software renderer at their own size and stretched: where their edges fall, what their
// pixels are, and the bounded cache of stretched copies behind them.
#include <set>

#include "RenderTestUtil.h"
#include "engine/render/ScaledCopyCache.h"
#include "engine/object/World.h"
#include "engine/render/SdlBackend.h"

using namespace rendertest;

namespace {

// A 1-pixel checkerboard: any resampling smears it.
std::shared_ptr<Image> Checker(int w, int h, Color32 a, Color32 b) {
    auto img = std::make_shared<Image>(w, h, a);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x + y) % 2) img->SetPixel(x, y, b);
    return img;
}

ScaledCopyCache::Handle H(intptr_t n) { return reinterpret_cast<ScaledCopyCache::Handle>(n); }
ScaledCopyCache::Key K(uint32_t source, int w) { return {source, 0, 0, 8, 8, w, 8, 0}; }

TEST(ScaledCopyCache, KeepsTheRecentlyUsedCopiesWithinItsBudget) {
    std::set<intptr_t> released;
    ScaledCopyCache cache(100, [&](ScaledCopyCache::Handle h) { released.insert(reinterpret_cast<intptr_t>(h)); });
    cache.Insert(K(1, 10), H(1), 40);
    cache.Insert(K(1, 11), H(2), 40);
    EXPECT_EQ(cache.Find(K(1, 10)), H(1));  // now the most recent
    cache.Insert(K(2, 10), H(3), 40);       // over budget: the least recently used goes
    EXPECT_EQ(released, std::set<intptr_t>{2});
    EXPECT_EQ(cache.Find(K(1, 11)), nullptr);
    EXPECT_EQ(cache.bytes(), 80u);
    EXPECT_FALSE(cache.Fits(101));

    cache.DropSource(1);  // the source's pixels changed
    EXPECT_EQ(released, (std::set<intptr_t>{1, 2}));
    EXPECT_EQ(cache.Find(K(2, 10)), H(3));
    cache.Clear();
    EXPECT_EQ(released, (std::set<intptr_t>{1, 2, 3}));
    EXPECT_EQ(cache.bytes(), 0u);
}

TEST(ScaledCopyCache, AScaleChangingEveryFrameStaysWithinTheBudget) {
    int released = 0;
    ScaledCopyCache cache(1000, [&](ScaledCopyCache::Handle) { ++released; });
    for (int frame = 0; frame < 500; ++frame) {
        cache.Insert(K(7, 10 + frame), H(frame + 1), 300);
        ASSERT_LE(cache.bytes(), cache.budget());
    }
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(released, 497);
}

class SpritePixels : public RenderTest {
protected:
    SdlBackend& Backend() { return dynamic_cast<SdlBackend&>(RenderService::Get().backend()); }
    // The columns of a row that are not the black background.
    static std::pair<int, int> Covered(const Image& img, int y) {
        int first = -1, last = -1;
        for (int x = 0; x < img.width(); ++x)
            if (!(At(img, x, y) == kBlack)) {
                if (first < 0) first = x;
                last = x;
            }
        return {first, last};
    }
};

// 64 source pixels drawn 63.9999 pixels wide: the source's own pixels, not a stretch to 63.
TEST_F(SpritePixels, ASizeWithinAHundredthOfAPixelIsDrawnUnscaled) {
    OrthoCamera();  // 10 px a unit
    auto img = Checker(64, 64, kRed, kBlue);
    Place("Board", Sprite::Create("Board", img, 640.0f / 63.9999f), {0, 0, 0});
    Image out = Frame();
    auto [first, last] = Covered(out, 45);
    ASSERT_EQ(last - first + 1, 64);
    int bottom = 45 - 31;
    while (bottom > 0 && !(At(out, first, bottom - 1) == kBlack)) --bottom;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(At(out, first + x, bottom + y), img->GetPixel(x, 63 - y)) << x << "," << y;
    EXPECT_EQ(Backend().scaledCopies().size(), 0u);
}

TEST_F(SpritePixels, StretchedAndHalfTransparentSpritesCoverTheirPixels) {
    struct Case {
        const char* name;
        float ppu;      // source 10x10 px; the camera draws 10 px a unit
        uint8_t alpha;  // of every texel
        float tint;     // the renderer's colour's alpha
        int width;      // drawn pixels
        Color32 inside;
    } cases[] = {
        {"own size, opaque", 10, 255, 1, 10, kRed},
        {"own size, half", 10, 128, 1, 10, {128, 0, 0, 255}},
        {"own size, tinted half", 10, 255, 0.5f, 10, {128, 0, 0, 255}},
        {"doubled, opaque", 5, 255, 1, 20, kRed},
        {"doubled, half", 5, 128, 1, 20, {128, 0, 0, 255}},
        {"doubled, tinted half", 5, 255, 0.5f, 20, {128, 0, 0, 255}},
        {"two and a half times", 4, 255, 1, 25, kRed},
    };
    OrthoCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto img = std::make_shared<Image>(10, 10, Color32{255, 0, 0, c.alpha});
        auto* r = Place(c.name, Sprite::Create(c.name, img, c.ppu), {0.05f, 0.05f, 0});  // edges off the grid
        r->color.a = c.tint;
        Image out = Frame();
        auto [first, last] = Covered(out, 45);
        EXPECT_EQ(last - first + 1, c.width);
        EXPECT_NEAR(first + c.width / 2.0f, 80.5f, 1.0f);
        EXPECT_TRUE(Near(At(out, (first + last) / 2, 45), c.inside, 2)) << Str(At(out, (first + last) / 2, 45));
        EXPECT_TRUE(Near(At(out, first, 45), c.inside, 2)) << Str(At(out, first, 45));  // no soft edge inside
        World::Get().DestroyImmediate(r->gameObject());
    }
}

// The copy kept for a stretched sprite holds what SDL's own stretch would have drawn.
TEST_F(SpritePixels, AStretchedCopyDrawsAsTheDirectStretch) {
    OrthoCamera();
    auto img = Checker(16, 16, kRed, Color32{0, 0, 255, 128});
    Place("Board", Sprite::Create("Board", img, 10.0f / 1.7f), {0.13f, -0.2f, 0});
    Image cached = Frame();
    EXPECT_EQ(Backend().scaledCopies().size(), 1u);
    Backend().scaledCopies().SetBudget(0);  // nothing fits: drawn by stretching each time
    Image direct = Frame();
    EXPECT_EQ(Backend().scaledCopies().size(), 0u);
    int differing = 0;
    for (int y = 0; y < direct.height(); ++y)
        for (int x = 0; x < direct.width(); ++x) differing += !Near(At(cached, x, y), At(direct, x, y), 1);
    EXPECT_EQ(differing, 0);
}

TEST_F(SpritePixels, AGrowingSpriteKeepsTheCopiesWithinTheBudget) {
    OrthoCamera();
    auto* r = Place("Balloon", Sprite::Create("Balloon", std::make_shared<Image>(20, 20, kRed), 10), {0, 0, 0});
    Backend().scaledCopies().SetBudget(4 * 40 * 40 * 3);
    for (int frame = 0; frame < 60; ++frame) {
        r->transform()->SetLocalScale(Vector3::one() * (1.0f + frame * 0.02f));
        Frame();
        ASSERT_LE(Backend().scaledCopies().bytes(), Backend().scaledCopies().budget());
    }
    EXPECT_GT(Backend().scaledCopies().size(), 0u);
}

TEST_F(SpritePixels, StretchedSpritesSideBySideLeaveNoGap) {
    OrthoCamera();
    auto img = std::make_shared<Image>(10, 10, kGreen);
    const float width = 10 / 7.3f;  // 13.7 px each
    Sprite* tile = Sprite::Create("Tile", img, 7.3f);
    for (int i = 0; i < 6; ++i) Place("Tile" + std::to_string(i), tile, {i * width - 3.1f, 0, 0});
    Image out = Frame();
    auto [first, last] = Covered(out, 45);
    for (int x = first; x <= last; ++x) EXPECT_EQ(At(out, x, 45), kGreen) << "column " << x;
}

}  // namespace
