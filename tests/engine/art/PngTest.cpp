/*
 * Sends one small pattern through encoding and decoding, in memory and by way of a file in a
 * temporary folder, and checks that broken or empty input gives nothing, with an error that names
 * the source of unreadable data.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ArtTestUtil.h"
#include "engine/art/Png.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {
Image Pattern() {
    // Distinct colours and alpha levels, so a swapped channel or lost alpha shows.
    Image img(7, 5);
    // The largest values are 216, 240, 255 and 240, so nothing wraps in a uint8_t, and alpha never
    // drops below 40.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            img.SetPixel(x, y, {uint8_t(x * 36), uint8_t(y * 60), uint8_t(255 - x * 20), uint8_t(40 + y * 50)});
    return img;
}
}  // namespace

TEST(Png, EncodeDecodeKeepsEveryPixel) {
    Image img = Pattern();
    auto bytes = Png::Encode(img);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');  // the PNG signature
    auto back = Png::Decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_TRUE(arttest::SamePixels(img, *back));
}

TEST(Png, SaveAndLoadThroughAFile) {
    arttest::TempDir dir("png");
    Image img = Pattern();
    std::string path = dir / "pictures/album/photo.png";  // folders are made
    ASSERT_TRUE(Png::Save(img, path));
    // No temporary file may be left next to the picture after a successful save.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    auto back = Png::Load(path);
    ASSERT_TRUE(back);
    EXPECT_TRUE(arttest::SamePixels(img, *back));
}

TEST(Png, BadInputIsLoggedAndGivesNothing) {
    arttest::TempDir dir("pngbad");
    std::string garbage = dir / "garbage.png";
    std::ofstream(garbage) << "not a picture at all";
    // A real header with the rest cut off.
    auto bytes = Png::Encode(Pattern());
    bytes.resize(bytes.size() / 2);

    LogCapture log;
    EXPECT_FALSE(Png::Load(garbage));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "garbage.png"));
    EXPECT_FALSE(Png::Load(dir / "missing.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing.png"));
    EXPECT_FALSE(Png::Decode(bytes, "cut.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cut.png"));
    EXPECT_FALSE(Png::Decode(std::vector<uint8_t>{}, "empty.png"));
    // An image without pixels cannot be encoded, so saving it fails and leaves no file behind.
    EXPECT_TRUE(Png::Encode(Image()).empty());
    EXPECT_FALSE(Png::Save(Image(), dir / "nothing.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "nothing.png"));
}
