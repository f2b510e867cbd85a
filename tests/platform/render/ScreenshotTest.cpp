/*
 * Saves screenshots as PNG files, reads them back with stb_image and compares size and pixels with
 * the window or with the renderer's own capture. One fixture draws to a real window, the other
 * offscreen; both write into a scratch folder that goes away with the test. A frame has to be
 * drawn before there is anything to save.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include "RenderFixture.h"
#include "ScratchDir.h"

namespace hh {
namespace {

struct Png {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgb;
    // Rows are packed from the top, three bytes a pixel: in a picture 320 wide, (160, 40) starts
    // at byte 38880. There is no range check, so an empty picture must not be read.
    glm::ivec3 At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

Png ReadPng(const std::filesystem::path& path) {
    Png png;
    int channels = 0;
    // Asking for 3 channels gives RGB whatever the file holds; if loading fails, rgb stays empty.
    stbi_uc* pixels = stbi_load(path.c_str(), &png.size.x, &png.size.y, &channels, 3);
    if (!pixels) return png;
    png.rgb.assign(pixels, pixels + static_cast<std::size_t>(png.size.x) * static_cast<std::size_t>(png.size.y) * 3);
    stbi_image_free(pixels);
    return png;
}

// A red box in the top half of the picture, on the clear colour.
void TopHeavyScene(Engine& engine) {
    test::AddCamera(engine, {0, 0, 0});
    // The near face spans y = 0.7 to 1.7, above eye level, so it stays in the upper half.
    test::AddBox(engine, {0, 1.2f, 4}, {0, 0, 0}).material.emission = {1, 0, 0};
}

class WindowScreenshotTest : public test::EngineFixture {
protected:
    void SetUp() override {
        try {
            window = std::make_unique<Window>(glm::ivec2(320, 200));
        } catch (const WindowError& error) {
            if (test::DisplayRequired()) FAIL() << "No window: " << error.what();
            GTEST_SKIP() << "No window: " << error.what();
        }
        renderer = &engine->AddSystem<RenderSystem>(*window);
    }
    // The render system's GL objects go with the window's context, so the engine goes first.
    void TearDown() override { engine.reset(); }

    test::ScratchDir dir;
    // The engine is a member of a base class and would outlive this window if TearDown did not
    // reset it.
    std::unique_ptr<Window> window;
    RenderSystem* renderer = nullptr;
};

TEST_F(WindowScreenshotTest, ThePngHasTheWindowsSizeAndItsTopRowFirst) {
    TopHeavyScene(*engine);
    Frames(3);
    ASSERT_TRUE(renderer->SaveScreenshot(dir / "shot.png"));
    const Png png = ReadPng(dir / "shot.png");
    EXPECT_EQ(png.size, window->DrawableSize());
    EXPECT_EQ(png.size, glm::ivec2(320, 200));
    EXPECT_EQ(png.At(160, 40), glm::ivec3(255, 0, 0)) << "the box is near the top";
    EXPECT_EQ(png.At(160, 160), glm::ivec3(51, 102, 153)) << "the bottom shows the clear colour";
}

TEST_F(WindowScreenshotTest, FollowsTheWindowWhenItIsResized) {
    TopHeavyScene(*engine);
    SDL_SetWindowSize(window->NativeHandle(), 200, 150);
    Frames(2);
    EXPECT_EQ(renderer->FrameSize(), window->DrawableSize());
    EXPECT_EQ(renderer->CaptureFrame().size, window->DrawableSize());
}

class ScreenshotTest : public test::RenderFixture {
protected:
    test::ScratchDir dir;
};

TEST_F(ScreenshotTest, ThereIsNoScreenshotBeforeTheFirstFrame) {
    EXPECT_FALSE(renderer->HasFrame());
    EXPECT_FALSE(renderer->SaveScreenshot(dir / "early.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "early.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "early.png"));
}

TEST_F(ScreenshotTest, AnOffscreenShotHasTheOffscreenSizeAndMatchesTheCapture) {
    TopHeavyScene(*engine);
    Frames(1);
    ASSERT_TRUE(renderer->SaveScreenshot(dir / "offscreen.png"));
    const Png png = ReadPng(dir / "offscreen.png");
    const FrameCapture capture = renderer->CaptureFrame();
    EXPECT_EQ(png.size, glm::ivec2(kWidth, kHeight));
    // No frame runs between the two, and PNG is lossless, so the bytes must match exactly.
    EXPECT_EQ(png.rgb, capture.rgb);
}

TEST_F(ScreenshotTest, AnUnwritablePathFailsWithAWarning) {
    TopHeavyScene(*engine);
    Frames(1);
    // The missing parent folder is not created on demand, so writing fails.
    EXPECT_FALSE(renderer->SaveScreenshot(dir / "no-such-folder" / "shot.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "shot.png"));
}

}  // namespace
}  // namespace hh
