/*
 * Draws small scenes with the real renderer and reads single pixels back, to pin down orientation,
 * face culling, texturing, colour handling, blending, camera layers, debug lines, overlays and
 * frame counts. A test puts its objects into the fixture's engine, then Render() runs one frame
 * and returns its picture; the objects stay, so a test can change one thing and render again.
 * Pixel rows count from the top, so a smaller y is higher up. The clear colour AddCamera gives by
 * default, (0.2, 0.4, 0.6), reads back as (51, 102, 153) and means that nothing was drawn there.
 */
#include <ostream>

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "RenderFixture.h"
#include "ScratchDir.h"

namespace hh {
namespace {

using test::ToString;

// A box that shows its colour whatever the lighting.
MeshRenderer& AddGlowingBox(Engine& engine, const glm::vec3& position, const glm::vec3& colour,
                            const glm::vec3& size = glm::vec3(1.0f)) {
    // The black base colour reflects no diffuse or ambient light, which leaves the emission to
    // decide the pixel.
    MeshRenderer& box = test::AddBox(engine, position, {0, 0, 0}, size);
    box.material.emission = colour;
    return box;
}

// Channels of 0 and 1 are unchanged by sRGB encoding, so these can be compared exactly, without a
// tolerance.
constexpr glm::ivec3 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

class SceneDrawTest : public test::RenderFixture {};

// RenderFixture already brings in GoogleTest's Test base, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class HandednessTest : public test::RenderFixture, public ::testing::WithParamInterface<float> {};

// Whichever way the camera turns, what lies to its right is drawn on the right of the picture.
TEST_P(HandednessTest, WhatIsOnTheCamerasRightIsDrawnOnTheRight) {
    Camera& camera = test::AddCamera(*engine, {2, 0, -1}, {0, GetParam(), 0});
    const Transform& pose = camera.transform();
    // Placing the boxes along the camera's own axes lets the same three pixels serve for every
    // yaw; the boxes themselves stay aligned with the world.
    const glm::vec3 ahead = pose.Position() + pose.Forward() * 5.0f;
    AddGlowingBox(*engine, ahead + pose.Right() * 1.5f, {1, 0, 0});
    AddGlowingBox(*engine, ahead - pose.Right() * 1.5f, {0, 1, 0});
    AddGlowingBox(*engine, ahead + pose.Up() * 1.2f, {0, 0, 1}, glm::vec3(0.5f));
    const FrameCapture frame = Render();
    EXPECT_EQ(frame.At(kWidth * 7 / 10, kHeight / 2), kRed) << "right";
    EXPECT_EQ(frame.At(kWidth * 3 / 10, kHeight / 2), kGreen) << "left";
    EXPECT_EQ(frame.At(kWidth / 2, kHeight * 3 / 10), kBlue) << "up is the top of the picture";
}

// The quarter turns swap and negate the world's x and z; 35 degrees mixes them, so Right() and
// Forward() each have two non-zero parts there.
INSTANTIATE_TEST_SUITE_P(Yaws, HandednessTest, ::testing::Values(0.0f, 90.0f, 180.0f, 270.0f, 35.0f));

TEST_F(SceneDrawTest, SurfacesAreSeenFromOutsideOnly) {
    test::AddCamera(*engine, {0, 0, 0});
    AddGlowingBox(*engine, {0, 0, 0}, {1, 1, 1}, glm::vec3(10.0f));
    EXPECT_EQ(Render().At(kWidth / 2, kHeight / 2), glm::ivec3(51, 102, 153)) << "from inside, the box is not drawn";
    // The near face is now at z = -5, 15 units ahead and turned towards the camera.
    Camera::Main()->transform().SetPosition({0, 0, -20});
    EXPECT_EQ(Render().At(kWidth / 2, kHeight / 2), kWhite) << "from outside, it is";
}

// Were the inside drawn instead, the camera would see the box's unlit far side.
TEST_F(SceneDrawTest, AMirroringScaleKeepsTheOutsideVisible) {
    Darkness();
    test::AddCamera(*engine, {0, 0, -4});
    test::AddLight(*engine, LightType::Directional, {0, 0, 0});
    // A scale of -1 on x reverses the winding of the triangles as drawn, so the renderer has to
    // allow for it when culling. The light shines along +Z onto the near face; the far face points
    // away from it and, with no ambient light, would read black.
    test::AddBox(*engine, {0, 0, 0}, {1, 1, 1}).transform().SetLocalScale({-1, 1, 1});
    EXPECT_GT(test::Brightness(Render().At(kWidth / 2, kHeight / 2)), 200);
}

// The four colours are those expected in the picture once the offset is applied.
struct OffsetCase {
    const char* name;
    glm::vec2 offset;
    glm::ivec3 topLeft, topRight, bottomLeft, bottomRight;
};

// GoogleTest finds this through the type's namespace, so it has to stay beside OffsetCase.
void PrintTo(const OffsetCase& offset, std::ostream* out) { *out << offset.name; }

class TextureOffsetTest : public test::RenderFixture, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(TextureOffsetTest, TheTextureReadsTheRightWayRoundAndSlidesByItsOffset) {
    renderer->settings.ambientColour = glm::vec3(1.0f);  // surfaces show their texture as it is
    test::AddCamera(*engine, {0, 0, 0});
    // Red, green on the top row; blue, white below.
    const std::vector<std::uint8_t> quadrants = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    MeshRenderer& wall = test::AddBox(*engine, {0, 0, 3}, {1, 1, 1}, {2, 2, 0.1f});
    wall.material.texture = Texture::FromPixels({2, 2}, quadrants, {TextureFilter::Point, TextureWrap::Repeat, true});
    wall.material.textureOffset = GetParam().offset;
    const FrameCapture frame = Render();
    // Each of the four texels fills a quadrant of the face; 17 pixels off the centre both ways
    // lands inside one, clear of the seams.
    const int dx = 17, dy = 17;
    EXPECT_EQ(frame.At(kWidth / 2 - dx, kHeight / 2 - dy), GetParam().topLeft);
    EXPECT_EQ(frame.At(kWidth / 2 + dx, kHeight / 2 - dy), GetParam().topRight);
    EXPECT_EQ(frame.At(kWidth / 2 - dx, kHeight / 2 + dy), GetParam().bottomLeft);
    EXPECT_EQ(frame.At(kWidth / 2 + dx, kHeight / 2 + dy), GetParam().bottomRight);
}

// Half a texture is one whole texel here, so under Repeat the halves change places: across, the
// left half's u of 0.25 becomes 0.75 and reads green where red was.
INSTANTIATE_TEST_SUITE_P(Offsets, TextureOffsetTest,
                         ::testing::Values(OffsetCase{"None", {0, 0}, kRed, kGreen, kBlue, kWhite},
                                           OffsetCase{"HalfAcross", {0.5f, 0}, kGreen, kRed, kWhite, kBlue},
                                           OffsetCase{"HalfUp", {0, 0.5f}, kBlue, kWhite, kRed, kGreen}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A texture read from a file lets its pixels go once drawn, and a context made anew (another
// renderer, or one after a lost context) still draws it the right way round, from the file.
TEST_F(SceneDrawTest, ATextureFromAFileIsDrawnAgainInANewContextAfterItsPixelsWent) {
    test::ScratchDir dir;
    const std::vector<std::uint8_t> quadrants = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // The last argument is the row stride: 2 pixels of 4 bytes make 8.
    ASSERT_TRUE(stbi_write_png((dir / "quadrants.png").c_str(), 2, 2, 4, quadrants.data(), 8));
    const TexturePtr texture = Texture::Load(dir / "quadrants.png", {TextureFilter::Point, TextureWrap::Repeat, true});
    ASSERT_TRUE(texture);
    // Uses whatever engine and renderer the fixture holds at the time of the call, so the second
    // call builds the same scene in the new engine. The texture is carried over.
    const auto drawn = [&] {
        renderer->settings.ambientColour = glm::vec3(1.0f);
        test::AddCamera(*engine, {0, 0, 0});
        test::AddBox(*engine, {0, 0, 3}, {1, 1, 1}, {2, 2, 0.1f}).material.texture = texture;
        const FrameCapture frame = Render();
        const int dx = 17, dy = 17;
        return std::vector<glm::ivec3>{frame.At(kWidth / 2 - dx, kHeight / 2 - dy), frame.At(kWidth / 2 + dx, kHeight / 2 - dy),
                                       frame.At(kWidth / 2 - dx, kHeight / 2 + dy), frame.At(kWidth / 2 + dx, kHeight / 2 + dy)};
    };
    const std::vector<glm::ivec3> expected{kRed, kGreen, kBlue, kWhite};
    EXPECT_EQ(drawn(), expected);
    EXPECT_FALSE(texture->HoldsPixels()) << "the driver holds the only copy";

    // TearDown sees just the renderer in place at the end, so the first one's errors have to be
    // checked before it goes.
    EXPECT_EQ(renderer->GlErrorCount(), 0);
    // The old engine owns the renderer this points to. Clearing it first means that if AddSystem
    // throws for want of a second context, TearDown finds null and not a destroyed renderer.
    renderer = nullptr;
    engine = std::make_unique<Engine>();
    renderer = &engine->AddSystem<RenderSystem>(glm::ivec2(kWidth, kHeight));
    EXPECT_EQ(drawn(), expected) << "read again from the file";
    EXPECT_FALSE(texture->HoldsPixels());
}

// A colour texture shows its own sRGB values under a white ambient light, whether the sampler or
// the shader (on a software renderer) decodes them: darks, mid-tones and lights, each channel alone.
TEST_F(SceneDrawTest, AColourTextureShowsItsOwnSrgbValues) {
    renderer->settings.ambientColour = glm::vec3(1.0f);
    test::AddCamera(*engine, {0, 0, -3});
    MeshRenderer& box = test::AddBox(*engine, {0, 0, 0}, {1, 1, 1});
    const glm::ivec3 texels[] = {{12, 12, 12},  {40, 40, 40},    {64, 100, 128}, {128, 128, 128},
                                 {188, 30, 90}, {230, 230, 230}, {250, 5, 0}};
    // sRGB decoding is a straight line up to about 10 of 255 and a power curve above, so 5 and 12
    // sit on either side of the join. A missed decode would show plainly: 128 would come back as
    // about 188. The slack of 1 takes up rounding on the way to linear and back.
    for (const glm::ivec3& texel : texels) {
        box.material.texture = Texture::FromPixels({1, 1}, {static_cast<std::uint8_t>(texel.r), static_cast<std::uint8_t>(texel.g),
                                                            static_cast<std::uint8_t>(texel.b), 255});
        const glm::ivec3 seen = Render().At(kWidth / 2, kHeight / 2);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(seen[c], texel[c], 1) << ToString(texel) << " channel " << c << " shows " << ToString(seen);
    }
}

TEST_F(SceneDrawTest, SwappingTheMaterialShowsOnTheNextFrame) {
    renderer->settings.ambientColour = glm::vec3(1.0f);
    test::AddCamera(*engine, {0, 0, -3});
    MeshRenderer& box = test::AddBox(*engine, {0, 0, 0}, {1, 1, 1});
    box.material.texture = Texture::FromPixels({1, 1}, {0, 0, 255, 255});
    EXPECT_EQ(Render().At(kWidth / 2, kHeight / 2), kBlue);
    Material lamp;
    lamp.emission = {1, 1, 0};
    // Black reflects none of the white ambient light, so the second picture shows the emission
    // alone.
    lamp.colour = {0, 0, 0, 1};
    box.material = lamp;
    EXPECT_EQ(Render().At(kWidth / 2, kHeight / 2), glm::ivec3(255, 255, 0));
}

TEST_F(SceneDrawTest, SeeThroughSurfacesBlendWithWhatIsBehind) {
    renderer->settings.ambientColour = glm::vec3(1.0f);
    test::AddCamera(*engine, {0, 0, 0});
    // Added before the wall behind it, so creation order is not the order the two must be drawn
    // in: blended first, the red would mix with the clear colour and pick up about 51 of green.
    // Blended over the wall, it gives half red and half blue, 0.5 × 255 or about 128 each.
    test::AddBox(*engine, {0, 0, 3}, {1, 0, 0}).material.colour.a = 0.5f;
    test::AddBox(*engine, {0, 0, 6}, {0, 0, 1}, {10, 10, 0.1f});
    const glm::ivec3 centre = Render().At(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(centre.r, 128, 3) << ToString(centre);
    EXPECT_EQ(centre.g, 0);
    EXPECT_NEAR(centre.b, 128, 3) << ToString(centre);
}

// A weapon camera: drawn after the world camera, on a cleared depth, seeing only its own layer.
TEST_F(SceneDrawTest, AHigherCameraDrawsItsLayerOverTheLowerOnesPicture) {
    Camera& world = test::AddCamera(*engine, {0, 0, 0});
    world.cullingMask = 1u << 0;
    Camera& weapon = test::AddCamera(*engine, {0, 0, 0});
    // AddCamera tags both cameras MainCamera; this leaves the tag to the world camera alone.
    weapon.gameObject().tag = "Untagged";
    weapon.depth = 1.0f;
    // With the depth cleared, the red wall at z = 3 no longer hides the green one at z = 10.
    weapon.clearFlags = CameraClear::DepthOnly;
    // One bit per layer: bit 8 lets through the box put on layer 8 below, which the world camera's
    // bit 0 leaves out.
    weapon.cullingMask = 1u << 8;
    // The right half of the picture: column 120 is in its middle, column 40 outside it.
    weapon.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    AddGlowingBox(*engine, {0, 0, 3}, {1, 0, 0}, glm::vec3(20, 20, 0.1f));
    AddGlowingBox(*engine, {0, 0, 10}, {0, 1, 0}, glm::vec3(40, 40, 0.1f)).gameObject().layer = 8;

    const FrameCapture frame = Render();
    EXPECT_EQ(frame.At(kWidth / 4, kHeight / 2), kRed) << "only the world camera draws the left half";
    EXPECT_EQ(frame.At(kWidth * 3 / 4, kHeight / 2), kGreen) << "the weapon layer, though farther, is drawn over";
    EXPECT_EQ(renderer->LastFrameStats().cameras, 2);
}

TEST_F(SceneDrawTest, DebugLinesShowForTheFrameTheyWereGivenFor) {
    test::AddCamera(*engine, {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 1});
    renderer->DrawLines({{{-5, 0, 5}, {5, 0, 5}, {1, 1, 0}}});
    // The camera looks level at a line at its own height, so the line falls on the border between
    // rows 59 and 60. Searching rows 58 to 62 allows for either side, and the loose thresholds for
    // a softened yellow.
    auto lineNearTheMiddle = [&](const FrameCapture& frame) {
        for (int y = kHeight / 2 - 2; y <= kHeight / 2 + 2; ++y) {
            const glm::ivec3 p = frame.At(kWidth / 2, y);
            if (p.r > 100 && p.g > 100 && p.b < 30) return true;
        }
        return false;
    };
    EXPECT_TRUE(lineNearTheMiddle(Render()));
    EXPECT_FALSE(lineNearTheMiddle(Render()));
}

TEST_F(SceneDrawTest, OverlaysDrawOverTheSceneUntilRemoved) {
    test::AddCamera(*engine, {0, 0, 0});
    glm::ivec2 given{0};
    // glClear keeps to the scissor box; without the scissor test the whole picture would turn
    // magenta. It is switched off again so that later drawing is not cut to the corner.
    const int overlay = renderer->AddOverlay([&](glm::ivec2 size) {
        given = size;
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 10, 10);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    const FrameCapture frame = Render();
    EXPECT_EQ(given, glm::ivec2(kWidth, kHeight));
    // GL measures the scissor box from the bottom, the capture from the top: row 117 of 120 is row
    // 2 from the bottom, inside the 10 by 10 corner.
    EXPECT_EQ(frame.At(2, kHeight - 3), glm::ivec3(255, 0, 255)) << "the overlay's corner, bottom-left";
    EXPECT_EQ(frame.At(kWidth / 2, kHeight / 2), glm::ivec3(51, 102, 153));

    renderer->RemoveOverlay(overlay);
    // The overlay left GL's clear colour at magenta, so this also needs the camera's own clear
    // colour to be set again for the new frame.
    EXPECT_EQ(Render().At(2, kHeight - 3), glm::ivec3(51, 102, 153));
}

TEST_F(SceneDrawTest, CountsADrawCallForEachRendererInViewAndCullsTheRest) {
    test::AddCamera(*engine, {0, 0, 0});
    for (float x : {-1.0f, 0.0f, 1.0f}) test::AddBox(*engine, {x, 0, 5}, {1, 1, 1});
    test::AddBox(*engine, {0, 0, -5}, {1, 1, 1});                     // behind the camera
    // This box and the next two are placed in view, so their state alone leaves them out; they
    // count as neither drawn nor culled.
    test::AddBox(*engine, {0, 0, 5}, {1, 1, 1}).gameObject().SetActive(false);
    test::AddBox(*engine, {0, 1, 5}, {1, 1, 1}).SetEnabled(false);
    test::AddBox(*engine, {0, -1, 5}, {1, 1, 1}).mesh = nullptr;
    Frames(1);
    const RenderStats& stats = renderer->LastFrameStats();
    // The three boxes are equal in size and share one mesh, yet each costs a draw call of its own.
    EXPECT_EQ(stats.drawCalls, 3);
    EXPECT_EQ(stats.renderersDrawn, 3);
    EXPECT_EQ(stats.renderersCulled, 1);
    // Three boxes of 12 triangles.
    EXPECT_EQ(stats.triangles, 36);
}

// The clear colour belongs to a camera, so with none the frame is not (51, 102, 153). The box
// glows, so it would show if it were drawn.
TEST_F(SceneDrawTest, WithNoCameraTheFrameIsBlack) {
    AddGlowingBox(*engine, {0, 0, 3}, {1, 1, 1});
    EXPECT_EQ(Render().At(kWidth / 2, kHeight / 2), glm::ivec3(0));
}

}  // namespace
}  // namespace hh
