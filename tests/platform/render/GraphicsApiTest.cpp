/*
 * Tests the choice of graphics context from its name to its pixels: parsing the name, taking the
 * default from HH_GL, opening a window of each kind, and drawing one scene on both to compare the
 * captures. DrawEverything builds, draws and captures the scene, and the image comparison judges
 * the pair, so the last test checks that comparison on a picture small enough to count by hand.
 * Where no window can be opened a test skips, or fails if the run requires a display. Log echo is
 * a global switch, so a test that turns it off has to turn it on again on every way out.
 */
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ImageDiff.h"
#include "RenderFixture.h"

namespace hh {
namespace {

struct NameCase {
    const char* name;
    std::optional<GraphicsApi> api;
};

TEST(GraphicsApiTest, OnlyCoreAndEs3AreNamesOfAContext) {
    // The match is exact: capitals, a shortened name, a trailing space and the empty string are
    // all refused with nullopt, not mapped to a nearby name.
    const NameCase cases[] = {
        {"core", GraphicsApi::Core}, {"es3", GraphicsApi::Es3}, {"ES3", std::nullopt},  {"es", std::nullopt},
        {"gles3", std::nullopt},     {"", std::nullopt},        {"core ", std::nullopt}, {"3.3", std::nullopt},
    };
    for (const NameCase& c : cases) EXPECT_EQ(ParseGraphicsApi(c.name), c.api) << "'" << c.name << "'";
    EXPECT_STREQ(ToString(GraphicsApi::Core), "core");
    EXPECT_STREQ(ToString(GraphicsApi::Es3), "es3");
}

// Puts HH_GL back as the run had it (ctest runs this binary once with HH_GL=es3).
class Hhgl {
public:
    Hhgl() {
        // Copied into a string, because the pointer from getenv may stop being valid once setenv
        // changes the variable. An unset variable leaves saved_ empty, which is not the same as
        // one set to "".
        if (const char* value = std::getenv("HH_GL")) saved_ = value;
    }
    // Unset and set-to-empty are put back as the two different states they are, so tests that run
    // later in this process see the environment they started with.
    ~Hhgl() {
        if (saved_) setenv("HH_GL", saved_->c_str(), 1);
        else unsetenv("HH_GL");
    }
    // Null removes the variable; the 1 lets setenv overwrite a value already there.
    void Set(const char* value) { value ? setenv("HH_GL", value, 1) : unsetenv("HH_GL"); }

private:
    std::optional<std::string> saved_;
};

TEST(GraphicsApiTest, TheEnvironmentChoosesTheDefaultAndAnythingElseIsCore) {
    Log::SetEcho(false);
    Hhgl env;
    // The null row is the unset variable. A name the parser refuses, such as "vulkan" or "ES3",
    // ends as Core here rather than as an error.
    const std::pair<const char*, GraphicsApi> cases[] = {
        {nullptr, GraphicsApi::Core}, {"", GraphicsApi::Core},     {"core", GraphicsApi::Core},
        {"es3", GraphicsApi::Es3},    {"vulkan", GraphicsApi::Core}, {"ES3", GraphicsApi::Core},
    };
    for (const auto& [value, api] : cases) {
        env.Set(value);
        EXPECT_EQ(DefaultGraphicsApi(), api) << (value ? value : "(unset)");
    }
    Log::SetEcho(true);
}

struct ContextCase {
    GraphicsApi api;
    bool es;
    int minVersion;  // major × 10 + minor
    const char* versionLine;
};

class ContextKindTest : public ::testing::TestWithParam<ContextCase> {};

// Whatever HH_GL says, a window asked for a kind of context gets that kind or none.
TEST_P(ContextKindTest, AWindowGetsTheContextItAskedFor) {
    Log::SetEcho(false);
    const ContextCase& c = GetParam();
    std::unique_ptr<Window> window;
    try {
        window = std::make_unique<Window>(WindowConfig{.size = {64, 48}, .visible = false, .api = c.api});
    } catch (const WindowError& error) {
        // Restored before the macros below, since both FAIL and GTEST_SKIP return from the test at
        // once.
        Log::SetEcho(true);
        if (test::DisplayRequired()) FAIL() << error.what();
        GTEST_SKIP() << error.what();
    }
    const GraphicsContextInfo& info = window->ContextInfo();
    EXPECT_EQ(info.es, c.es) << info.version;
    // Folds the version into one number, as minVersion does: 3.3 becomes 33 and 4.6 becomes 46, so
    // a newer context passes too.
    EXPECT_GE(info.major * 10 + info.minor, c.minVersion) << info.version;
    // Profiles belong to desktop GL, so the ES context must report that it has no core profile.
    EXPECT_EQ(info.coreProfile, !c.es) << info.version;
    EXPECT_STREQ(window->GlslVersionLine(), c.versionLine);
    Log::SetEcho(true);
}

INSTANTIATE_TEST_SUITE_P(BothContexts, ContextKindTest,
                         ::testing::Values(ContextCase{GraphicsApi::Core, false, 33, "#version 330 core"},
                                           ContextCase{GraphicsApi::Es3, true, 30, "#version 300 es"}));

// One scene with everything the renderer does (textures, each kind of light, specular, fog, a
// see-through surface, debug lines, multisampling) drawn once on each context.
test::RgbImage DrawEverything(GraphicsApi api, int& glErrors, std::string& skipWhy) {
    // Local to the call, so the engine of one drawing is destroyed before the caller starts the
    // next.
    Engine engine;
    RenderSystem* render = nullptr;
    try {
        render = &engine.AddSystem<RenderSystem>(glm::ivec2(320, 240), RenderOptions{.offscreenApi = api});
    } catch (const WindowError& error) {
        // A filled skipWhy is how the caller learns of the failure; the picture returned is empty
        // and glErrors keeps the value it came with.
        skipWhy = error.what();
        return {};
    }
    render->settings.ambientColour = glm::vec3(0.1f);
    render->settings.fog = true;
    render->settings.fogColour = {0.3f, 0.3f, 0.35f};
    render->settings.fogDensity = 0.05f;
    test::AddCamera(engine, {0, 1, -6}, {10, 0, 0});

    std::vector<std::uint8_t> checker;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Squares alternate between 230 and 40 in red with green as the complement, giving
            // (230, 25, 128) and (40, 215, 128), so a shifted or swapped channel shows. Four bytes
            // for each of the 64 texels make the 256 that an 8 × 8 picture needs.
            const std::uint8_t v = (x + y) % 2 ? 230 : 40;
            checker.insert(checker.end(), {v, static_cast<std::uint8_t>(255 - v), 128, 255});
        }
    MeshRenderer& floor = test::AddBox(engine, {0, -1, 2}, {1, 1, 1}, {8, 0.2f, 8});
    floor.material.texture = Texture::FromPixels({8, 8}, checker);
    floor.material.textureScale = {4, 4};
    MeshRenderer& shiny = test::AddBox(engine, {-1.5f, 0, 1}, {0.8f, 0.2f, 0.2f});
    shiny.material.specular = 1.0f;
    shiny.material.smoothness = 0.8f;
    shiny.transform().SetEulerAngles({0, 30, 0});
    test::AddBox(engine, {1.5f, 0, 3}, {0.2f, 0.7f, 0.3f}).material.emission = {0.1f, 0.2f, 0.1f};
    // Half alpha, on the box that stands in front of the other two small ones, so that blending
    // over drawn surfaces is part of the picture.
    test::AddBox(engine, {0, 0, 0}, {0.3f, 0.4f, 1.0f}).material.colour.a = 0.5f;

    test::AddLight(engine, LightType::Directional, {0, 0, 0}, {40, 20, 0}, {1, 0.9f, 0.8f}, 0.6f);
    test::AddLight(engine, LightType::Point, {1, 1.5f, 0}, {0, 0, 0}, {1, 0.5f, 0.2f}, 2.0f).range = 6.0f;
    test::AddLight(engine, LightType::Spot, {-1, 2, -1}, {60, 20, 0}, {0.4f, 0.6f, 1}, 3.0f);
    render->DrawLines({{{-3, -0.8f, 0}, {3, -0.8f, 4}, {1, 1, 0}}});

    engine.RunFrames(1);
    // Read before the capture, so the count covers the frame's drawing and not the reading back.
    glErrors = render->GlErrorCount();
    const FrameCapture frame = render->CaptureFrame();
    return {frame.size, frame.rgb};
}

TEST(ContextsAgreeTest, TheSameSceneDrawsTheSameOnCoreAndOnEs3) {
    Log::SetEcho(false);
    // Starting at -1 makes a count that was never written fail the checks for 0 below.
    int coreErrors = -1, esErrors = -1;
    std::string why;
    const test::RgbImage core = DrawEverything(GraphicsApi::Core, coreErrors, why);
    // Skipped when the first drawing failed, which keeps the first reason in `why`.
    const test::RgbImage es = why.empty() ? DrawEverything(GraphicsApi::Es3, esErrors, why) : test::RgbImage{};
    Log::SetEcho(true);
    if (!why.empty()) {
        if (test::DisplayRequired()) FAIL() << why;
        GTEST_SKIP() << why;
    }
    EXPECT_EQ(coreErrors, 0);
    EXPECT_EQ(esErrors, 0);
    const std::optional<test::ImageDiff> diff = test::Compare(core, es, 8);
    ASSERT_TRUE(diff) << "the pictures should have one size";
    ::testing::Test::RecordProperty("difference", diff->Describe());
    // Of the 76,800 pixels, at most 384 may have a channel off by more than 8.
    EXPECT_TRUE(test::Agree(*diff, 0.005)) << diff->Describe();
    // Catches a slight shift of the whole picture, which the share misses: every channel off by 5
    // gives no differing pixel but a mean of 5.
    EXPECT_LE(diff->meanChannelDifference, 1.0) << diff->Describe();
    // Not two black pictures agreeing: the scene shows many colours.
    std::set<std::uint32_t> colours;
    // Takes every 37th pixel, about 2,000 in all. As 37 does not divide the width of 320, the
    // samples fall on different columns from row to row.
    for (std::size_t i = 0; i + 2 < core.rgb.size(); i += 3 * 37)
        colours.insert(core.rgb[i] << 16 | core.rgb[i + 1] << 8 | core.rgb[i + 2]);
    EXPECT_GE(colours.size(), 50u) << "the scene should not be a few flat colours";
}

TEST(ImageDiffTest, CountsThePixelsBeyondTheToleranceAndRefusesOtherSizes) {
    test::RgbImage a{{4, 1}, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}};
    test::RgbImage b = a;
    b.rgb[0] = 18;   // off by 8: within a tolerance of 8
    b.rgb[4] = 19;   // off by 9: beyond it
    b.rgb[11] = 0;   // off by 10
    const std::optional<test::ImageDiff> diff = test::Compare(a, b, 8);
    ASSERT_TRUE(diff);
    EXPECT_EQ(diff->pixels, 4);
    EXPECT_EQ(diff->differingPixels, 2);
    EXPECT_EQ(diff->maxChannelDifference, 10);
    // The three changes of 8, 9 and 10 add up to 27, spread over 12 channels. The change within
    // the tolerance still counts towards the mean.
    EXPECT_DOUBLE_EQ(diff->meanChannelDifference, 27.0 / 12.0);
    // Two of four pixels is a share of exactly 0.5, which the limit includes.
    EXPECT_TRUE(test::Agree(*diff, 0.5));
    EXPECT_FALSE(test::Agree(*diff, 0.49));
    // Both hold 12 bytes, so it is the dimensions that must tell them apart.
    EXPECT_FALSE(test::Compare(a, test::RgbImage{{2, 2}, a.rgb}, 8)) << "a 4x1 and a 2x2 picture do not compare";
}

}  // namespace
}  // namespace hh
