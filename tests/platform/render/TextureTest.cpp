/*
 * Checks how a Texture takes in its RGBA bytes, gives them up and reads them back. Where a file is
 * loaded, stb first writes a 2 by 2 PNG from kQuadrants into a scratch folder, so the file and the
 * expected pixels come from one array. The echo switch of Log and the root of Assets are shared by
 * the whole process, so a test that changes one puts it back afterwards.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "ScratchDir.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace hh {
namespace {

// Red, green on the top row; blue, white below.
const std::vector<std::uint8_t> kQuadrants = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};

TEST(TextureTest, RejectsPixelsThatDoNotMatchTheSize) {
    struct Case {
        const char* what;
        glm::ivec2 size;
        std::size_t bytes;
    };
    // A 2 by 2 texture takes 2 * 2 * 4 = 16 bytes, so 15 and 17 miss it by one on either side. The
    // case without width brings 0 bytes, just what 0 * 2 * 4 gives, so there the size itself has
    // to be refused.
    const Case cases[] = {{"too few bytes", {2, 2}, 15}, {"too many bytes", {2, 2}, 17}, {"no width", {0, 2}, 0},
                          {"negative height", {2, -1}, 8}};
    for (const Case& c : cases)
        EXPECT_THROW(Texture::FromPixels(c.size, std::vector<std::uint8_t>(c.bytes)), std::invalid_argument) << c.what;
}

TEST(TextureTest, LoadsAPngTopRowFirst) {
    test::ScratchDir dir;
    // The last argument is the row stride: 2 pixels of 4 bytes make 8.
    ASSERT_TRUE(stbi_write_png((dir / "quadrants.png").c_str(), 2, 2, 4, kQuadrants.data(), 8));
    const TexturePtr texture = Texture::Load(dir / "quadrants.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Size(), glm::ivec2(2, 2));
    EXPECT_EQ(texture->Pixels(), kQuadrants);
}

TEST(TextureTest, ATextureFromAFileLetsItsPixelsGoAndReadsThemAgain) {
    test::ScratchDir dir;
    ASSERT_TRUE(stbi_write_png((dir / "quadrants.png").c_str(), 2, 2, 4, kQuadrants.data(), 8));
    const TexturePtr read = Texture::Load(dir / "quadrants.png");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->ReleasePixels());
    EXPECT_FALSE(read->HoldsPixels());
    EXPECT_EQ(read->Pixels(), kQuadrants);
    EXPECT_TRUE(read->HoldsPixels());

    // These pixels have no file to be read from again, so ReleasePixels refuses and the texture
    // keeps them.
    const TexturePtr made = Texture::FromPixels({2, 2}, kQuadrants);
    EXPECT_FALSE(made->ReleasePixels());
    EXPECT_TRUE(made->HoldsPixels());
    EXPECT_EQ(made->Pixels(), kQuadrants);
}

TEST(TextureTest, AFileThatNoLongerReadsTheSameShowsTransparentBlackWithAWarning) {
    test::ScratchDir dir;
    const std::filesystem::path file = dir / "quadrants.png";
    const std::vector<std::uint8_t> wide(3 * 2 * 4, 200);
    struct Case {
        const char* what;
        bool rewrite;  // else removed
    };
    for (const Case c : {Case{"removed", false}, Case{"rewritten at another size", true}}) {
        ASSERT_TRUE(stbi_write_png(file.c_str(), 2, 2, 4, kQuadrants.data(), 8));
        const TexturePtr texture = Texture::Load(file);
        ASSERT_TRUE(texture);
        // The pixels must go before the file changes, or Pixels() would answer from memory and not
        // read the file.
        texture->ReleasePixels();
        if (c.rewrite)
            ASSERT_TRUE(stbi_write_png(file.c_str(), 3, 2, 4, wide.data(), 12));
        else
            std::filesystem::remove(file);
        Log::SetEcho(false);
        // Has to exist before Pixels() is called, as that call reads the file and warns.
        LogCapture log;
        EXPECT_EQ(texture->Pixels(), std::vector<std::uint8_t>(16, 0)) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "quadrants.png")) << c.what;
        Log::SetEcho(true);
        EXPECT_EQ(texture->Size(), glm::ivec2(2, 2)) << c.what;
    }
}

TEST(TextureTest, TakesARelativePathFromTheAssetFolder) {
    test::ScratchDir dir;
    const std::filesystem::path previousRoot = Assets::Root();
    Assets::SetRoot(dir.Path());
    std::filesystem::create_directories(dir / "textures");
    ASSERT_TRUE(stbi_write_png((dir / "textures/wall.png").c_str(), 2, 2, 4, kQuadrants.data(), 8));
    const TexturePtr texture = Texture::Load("textures/wall.png");
    // Put back ahead of the assertion on the texture, since a failed ASSERT leaves the test at
    // once.
    Assets::SetRoot(previousRoot);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Size(), glm::ivec2(2, 2));
}

TEST(TextureTest, AMissingFileGivesNoTextureAndAWarningNamingIt) {
    Log::SetEcho(false);
    LogCapture log;
    EXPECT_FALSE(Texture::Load("/nonexistent/door.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "/nonexistent/door.png"));
    Log::SetEcho(true);
}

}  // namespace
}  // namespace hh
