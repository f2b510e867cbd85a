#include <cmath>
#include <limits>
#include <ostream>
#include <set>
#include <string>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "ImageDiff.h"
#include "RenderFixture.h"

namespace hh {
namespace {

TEST(SoftwareRendererTest, OnlyRenderersThatDrawOnTheCpuCount) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"Adreno (TM) 640", false},
        {"Mali-G78", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

// A scene of one lit box in the middle of a blue clear, drawn offscreen at 160 × 120 with the
// options a case gives.
class FrameOptionsTest : public test::EngineFixture {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    bool Start(RenderOptions options) {
        try {
            renderer = &engine->AddSystem<RenderSystem>(glm::ivec2(kWidth, kHeight), options);
        } catch (const WindowError& error) {
            why = error.what();
            return false;
        }
        test::AddCamera(*engine, {0, 0, -3});
        // Turned, so that its edges cross the pixels at a slant.
        test::AddBox(*engine, {0, 0, 0}, {1, 0, 0}).transform().SetEulerAngles({0, 0, 20});
        test::AddLight(*engine, LightType::Directional, {0, 0, 0});
        return true;
    }

    void TearDown() override {
        if (renderer) {
            EXPECT_EQ(renderer->GlErrorCount(), 0);
        }
    }

    test::RgbImage Picture() {
        Frames(1);
        const FrameCapture frame = renderer->CaptureFrame();
        return {frame.size, frame.rgb};
    }

    // Colours in the picture other than the box's red and the clear colour: an edge's blend.
    static int BlendedColours(const test::RgbImage& picture) {
        std::set<int> colours;
        for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3)
            colours.insert(picture.rgb[i] << 16 | picture.rgb[i + 1] << 8 | picture.rgb[i + 2]);
        return static_cast<int>(colours.size()) - 2;
    }

    RenderSystem* renderer = nullptr;
    std::string why;
};

#define START_OR_SKIP(...)                                                                     \
    if (!Start(__VA_ARGS__)) {                                                                     \
        if (test::DisplayRequired()) FAIL() << "No GL context: " << why;                           \
        GTEST_SKIP() << "No GL context: " << why;                                                  \
    }

TEST_F(FrameOptionsTest, BySamplesTheRendererChoosesNoneOnSoftwareAndFourOnAGpu) {
    START_OR_SKIP(RenderOptions{});
    const std::string name = renderer->TargetWindow().ContextInfo().renderer;
    EXPECT_EQ(renderer->MsaaSamples(), IsSoftwareRenderer(name) ? 0 : 4) << name;
    EXPECT_EQ(renderer->RenderScale(), 1.0f);
}

TEST_F(FrameOptionsTest, MultisamplingSmoothsTheEdgesAndTheCentreKeepsItsColour) {
    START_OR_SKIP(RenderOptions{.msaaSamples = 4});
    ASSERT_EQ(renderer->MsaaSamples(), 4);
    const test::RgbImage smooth = Picture();
    ASSERT_EQ(smooth.size, glm::ivec2(kWidth, kHeight));
    const std::size_t centre = (static_cast<std::size_t>(kHeight / 2) * kWidth + kWidth / 2) * 3;
    EXPECT_GT(smooth.rgb[centre], 200);
    EXPECT_LT(smooth.rgb[centre + 1], 20);
    // Samples that a slanted edge covers in part blend red with blue; without them there is none.
    EXPECT_GE(BlendedColours(smooth), 2);
}

TEST_F(FrameOptionsTest, WithoutSamplesAnEdgeIsHard) {
    START_OR_SKIP(RenderOptions{.msaaSamples = 0});
    EXPECT_EQ(BlendedColours(Picture()), 0);
}

TEST_F(FrameOptionsTest, AScaledSceneIsStretchedToTheFrameAndTheOverlaysStaySharp) {
    START_OR_SKIP(RenderOptions{.msaaSamples = 4, .renderScale = 0.5f});
    EXPECT_EQ(renderer->RenderScale(), 0.5f);
    // An overlay that whitens one column of pixels: at the frame's size it stays one pixel wide.
    renderer->AddOverlay([](glm::ivec2) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(21, 0, 1, kHeight);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    const test::RgbImage scaled = Picture();
    ASSERT_EQ(scaled.size, glm::ivec2(kWidth, kHeight)) << "a screenshot keeps the frame's size";
    const auto at = [&](int x, int y) { return (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 3; };
    EXPECT_EQ(scaled.rgb[at(21, 10)], 255);
    EXPECT_EQ(scaled.rgb[at(21, 10) + 1], 255);
    EXPECT_LT(scaled.rgb[at(20, 10) + 1], 200) << "the overlay's column spread to its left";
    EXPECT_LT(scaled.rgb[at(22, 10) + 1], 200) << "the overlay's column spread to its right";
    // The box is where it was: red in the middle, the clear colour at the corners.
    EXPECT_GT(scaled.rgb[at(kWidth / 2, kHeight / 2)], 200);
    EXPECT_EQ(scaled.rgb[at(kWidth - 1, kHeight - 1) + 2], 153);
}

TEST_F(FrameOptionsTest, AScaleOutsideItsRangeIsHeldToIt) {
    const struct {
        float asked;
        float kept;
    } cases[] = {{0.1f, 0.25f}, {2.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f}, {0.75f, 0.75f}};
    for (const auto& c : cases) {
        TearDown();
        renderer = nullptr;
        engine = std::make_unique<Engine>();
        START_OR_SKIP(RenderOptions{.renderScale = c.asked});
        EXPECT_EQ(renderer->RenderScale(), c.kept) << c.asked;
        Picture();
    }
}

}  // namespace
}  // namespace hh
