#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "OffscreenGl.h"
#include "UiDrawFixture.h"

namespace hh::test {
namespace {

constexpr glm::vec4 kBackground{0.1f, 0.1f, 0.3f, 1.0f};

// Draws frames into an offscreen framebuffer of the screen's size and reads them back. With
// HH_SCREENSHOT_DIR set, every shot is also written there as a PNG named after its test.
class CanvasScreenshotTest : public UiDrawFixture {
protected:
    static constexpr glm::ivec2 kScreen{960, 540};  // half the reference: half a pixel a canvas unit

    void SetUp() override {
        std::string why;
        gl = OffscreenGl::Open(kScreen, why);
        if (!gl) {
            if (std::getenv("HH_REQUIRE_DISPLAY")) FAIL() << why;
            GTEST_SKIP() << why;
        }
        Restart(glm::vec2(kScreen));
    }

    void TearDown() override {
        if (!gl) return;
        draw->ReleaseGpuObjects();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the interface drew with a GL error";
    }

    void Shoot() {
        engine->Step();
        gl->Clear(kBackground);
        draw->Draw(kScreen);
        gl->ReadBack();
        if (const char* folder = std::getenv("HH_SCREENSHOT_DIR"))
            gl->SavePng(std::string(folder) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    }

    static bool IsBackground(glm::ivec4 c) {
        const glm::ivec4 expected(kBackground * 255.0f + 0.5f);
        return std::abs(c.r - expected.r) <= 1 && std::abs(c.g - expected.g) <= 1 && std::abs(c.b - expected.b) <= 1;
    }
    static bool IsRed(glm::ivec4 c) { return c.r > 230 && c.g < 25 && c.b < 25; }
    static bool IsLight(glm::ivec4 c) { return c.r > 200 && c.g > 200 && c.b > 200; }

    int CountLight(glm::ivec2 min, glm::ivec2 max) const {
        int light = 0;
        for (int y = min.y; y < max.y; ++y)
            for (int x = min.x; x < max.x; ++x) light += IsLight(gl->PixelAt(x, y)) ? 1 : 0;
        return light;
    }

    std::unique_ptr<OffscreenGl> gl;
};

TEST_F(CanvasScreenshotTest, ARedCornerAndAWhiteWordShowWhereTheCanvasPutsThem) {
    GameObject& canvas = MakeCanvas(*engine, "Canvas");
    GameObject& corner = MakeBox(canvas, "corner", {0, 0}, {400, 200});
    auto& rect = *corner.GetComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
    AddImage(corner, {1, 0, 0, 1});
    GameObject& title = MakeBox(canvas, "title", {960, 540}, {1000, 300});
    AddText(title, "PLAY", 160, TextAlignment::MiddleCenter).color = {1, 1, 1, 1};
    Shoot();

    // The corner image covers 200x100 screen pixels from the top-left; the word about 80 pixels a line.
    EXPECT_TRUE(IsRed(gl->PixelAt(5, 5)));
    EXPECT_TRUE(IsRed(gl->PixelAt(195, 95)));
    EXPECT_TRUE(IsBackground(gl->PixelAt(205, 105)));
    EXPECT_GT(CountLight({400, 240}, {560, 300}), 1000) << "the word's strokes, in the middle";
    EXPECT_EQ(CountLight({0, 300}, {960, 540}), 0) << "nothing light below it";
    EXPECT_TRUE(IsBackground(gl->PixelAt(900, 500)));
    // The 3D renderer draws on after the interface in some frames; it must find its state as it left it.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);
}

TEST_F(CanvasScreenshotTest, ARoundedButtonLeavesItsCornersToTheBackground) {
    GameObject& canvas = MakeCanvas(*engine, "Canvas");
    GameObject& object = MakeBox(canvas, "play", {960, 540}, {400, 200});  // 200x100 pixels from (380, 220)
    AddImage(object, {0, 1, 0, 1});
    object.AddComponent<Button>().cornerRadius = 40;
    Shoot();

    EXPECT_TRUE(IsBackground(gl->PixelAt(380, 220))) << "top-left corner";
    EXPECT_TRUE(IsBackground(gl->PixelAt(579, 319))) << "bottom-right corner";
    const glm::ivec4 centre = gl->PixelAt(480, 270);
    EXPECT_GT(centre.g, 240);
    EXPECT_LT(centre.r, 10);
    EXPECT_GT(gl->PixelAt(381, 270).g, 200) << "the straight edge is not cut";
}

// Filled shapes and glyphs share the atlas but not the program that draws them: a half-clear panel
// keeps its exact blend, the word on it shows in strokes (not in boxes), and a panel drawn after
// the word still covers it.
TEST_F(CanvasScreenshotTest, PanelsAndWordsStackInTheirOrderWithTheirOwnColours) {
    GameObject& canvas = MakeCanvas(*engine, "Canvas");
    AddImage(MakeBox(canvas, "panel", {960, 540}, {1600, 600}), {1, 1, 1, 0.5f});  // 800x300 pixels from (80, 120)
    GameObject& word = MakeBox(canvas, "word", {960, 540}, {1400, 300});
    AddText(word, "MMMMMMMM", 160, TextAlignment::MiddleCenter).color = {0, 0, 0, 1};
    AddImage(MakeBox(canvas, "cover", {1320, 540}, {720, 600}), {1, 0, 0, 1});  // the right 360 pixels from x 480
    Shoot();

    // Half white over (0.1, 0.1, 0.3): (0.55, 0.55, 0.65) of 255, on the panel away from the word.
    for (const glm::ivec2 at : {glm::ivec2(90, 130), glm::ivec2(300, 400), glm::ivec2(470, 410)}) {
        const glm::ivec4 c = gl->PixelAt(at.x, at.y);
        EXPECT_NEAR(c.r, 140, 1) << at.x << "," << at.y;
        EXPECT_NEAR(c.g, 140, 1) << at.x << "," << at.y;
        EXPECT_NEAR(c.b, 166, 1) << at.x << "," << at.y;
    }
    const auto countDark = [&](glm::ivec2 min, glm::ivec2 max) {
        int dark = 0;
        for (int y = min.y; y < max.y; ++y)
            for (int x = min.x; x < max.x; ++x) {
                const glm::ivec4 c = gl->PixelAt(x, y);
                dark += c.r < 40 && c.g < 40 && c.b < 40 ? 1 : 0;
            }
        return dark;
    };
    const int dark = countDark({100, 230}, {480, 310});
    // Drawn as strokes some 4,000 pixels there; the boxes the glyphs sit in would be some 9,600.
    EXPECT_GT(dark, 2500) << "the word's strokes on the panel's left";
    EXPECT_LT(dark, 6500) << "strokes, not the boxes their glyphs sit in";
    EXPECT_EQ(countDark({480, 120}, {840, 420}), 0) << "the red cover drawn after the word hides it";
    EXPECT_TRUE(IsRed(gl->PixelAt(600, 270)));
}

TEST_F(CanvasScreenshotTest, ASpriteTextureKeepsItsTopRowAtTheTop) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("hh_shot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const unsigned char pixels[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255,  // top: red, green
                                             0, 0, 255, 255, 255, 255, 255, 255};
    const std::string file = (folder / "quadrants.png").string();
    ASSERT_TRUE(stbi_write_png(file.c_str(), 2, 2, 4, pixels, 2 * 4));

    GameObject& canvas = MakeCanvas(*engine, "Canvas");
    AddImage(MakeBox(canvas, "sprite", {960, 540}, {400, 400})).sprite = MakeSprite("quadrants", file, {2, 2});
    Shoot();
    std::filesystem::remove_all(folder);

    // 200x200 pixels from (380, 170).
    EXPECT_TRUE(IsRed(gl->PixelAt(390, 180)));
    const glm::ivec4 bottomLeft = gl->PixelAt(390, 360);
    EXPECT_GT(bottomLeft.b, 230);
    EXPECT_LT(bottomLeft.r, 25);
}

// The game's way: the render system draws the interface as its overlay, over the 3D scene, in the
// frame whose GUI pass built it.
TEST(RenderOverlayTest, TheInterfaceLandsOnTheRenderersFrameItWasBuiltIn) {
    Log::SetEcho(false);
    Engine engine;
    RenderSystem* render = nullptr;
    try {
        render = &engine.AddSystem<RenderSystem>(glm::ivec2(480, 270), RenderOptions{0});
    } catch (const WindowError& e) {
        Log::SetEcho(true);
        if (std::getenv("HH_REQUIRE_DISPLAY")) FAIL() << e.what();
        GTEST_SKIP() << e.what();
    }
    engine.AddSystem<Screen>().SetSize({480, 270});
    engine.AddSystem<InputSystem>();
    engine.AddSystem<UiDrawSystem>(*render);
    GameObject& canvas = MakeCanvas(engine, "Canvas");
    GameObject& corner = MakeBox(canvas, "corner", {0, 0}, {400, 200});
    auto& rect = *corner.GetComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
    AddImage(corner, {1, 0, 0, 1});

    engine.Step();
    const FrameCapture frame = render->CaptureFrame();
    ASSERT_FALSE(frame.Empty());
    const glm::ivec3 inside = frame.At(5, 5);  // the image covers 100x50 pixels from the top-left
    EXPECT_GT(inside.r, 230);
    EXPECT_LT(inside.g, 25);
    const glm::ivec3 outside = frame.At(200, 200);
    EXPECT_FALSE(outside.r > 230 && outside.g < 25) << "only the corner is red";
    EXPECT_EQ(render->GlErrorCount(), 0);
    Log::SetEcho(true);
}

}  // namespace
}  // namespace hh::test
