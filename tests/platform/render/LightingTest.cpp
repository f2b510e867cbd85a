/*
 * Checks the lighting by drawing small scenes and reading single pixels of the capture, either at
 * its centre or under a world point through PixelAt. A test places a camera, boxes and lights,
 * renders, and compares the pixels with a threshold, an exact colour or another pixel. After
 * Darkness() a face that no light reaches is expected to be exactly black, so a 0 proves that
 * light was kept out. Several tests render twice with one setting changed in between, and use the
 * first capture as the measure for the second.
 */
#include <ostream>

#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace hh {
namespace {

using test::Brightness;
using test::ToString;

class LightingTest : public test::RenderFixture {
protected:
    // The capture's pixel under a world point, as the main camera sees it.
    glm::ivec3 PixelAt(const FrameCapture& frame, const glm::vec3& world) const {
        // The projection is given the capture's size, so its result is in capture pixels, but its
        // y grows upwards while row 0 of the capture is the top; hence the flip. The casts cut to
        // the pixel that contains the point. Nothing is clamped, so the point has to lie in view,
        // and the camera must not have moved since the frame was drawn.
        const glm::vec3 screen = Camera::Main()->WorldToScreenPoint(world, glm::vec2(kWidth, kHeight));
        return frame.At(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
    }
};

TEST_F(LightingTest, ALitRedBoxShowsRedInTheMiddleAndTheClearColourAtTheCorners) {
    test::AddCamera(*engine, {0, 0, -3});
    test::AddBox(*engine, {0, 0, 0}, {1, 0, 0});
    test::AddLight(*engine, LightType::Directional, {0, 0, 0});
    const FrameCapture frame = Render();
    const glm::ivec3 centre = frame.At(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 200) << ToString(centre);
    EXPECT_LT(centre.g, 20) << ToString(centre);
    EXPECT_LT(centre.b, 20) << ToString(centre);
    const glm::ivec3 clear{51, 102, 153};  // (0.2, 0.4, 0.6), written as it is
    // Exact equality, as the clear colour must reach the capture without being lit or converted.
    for (const glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(kWidth - 1, 0), glm::ivec2(0, kHeight - 1),
                                    glm::ivec2(kWidth - 1, kHeight - 1)})
        EXPECT_EQ(frame.At(corner.x, corner.y), clear) << "corner " << corner.x << "," << corner.y;
}

TEST_F(LightingTest, OnlyTheSideFacingTheLightIsLit) {
    Darkness();
    test::AddCamera(*engine, {0, 0, -3});
    test::AddBox(*engine, {0, 0, 0}, {1, 1, 1});
    // With no rotation the light shines along +z, from the camera's side onto the face it sees.
    Light& light = test::AddLight(*engine, LightType::Directional, {0, 0, 0});
    EXPECT_GT(Brightness(Render().At(kWidth / 2, kHeight / 2)), 200) << "lit from the camera's side";
    // Half a turn makes the light shine towards the camera, so the visible face points away from
    // it and must get nothing at all.
    light.transform().SetEulerAngles({0, 180, 0});
    EXPECT_EQ(Render().At(kWidth / 2, kHeight / 2), glm::ivec3(0)) << "lit from behind the box";
}

// Linear lighting: half the light on a mid-grey surface is not a quarter of the brightness.
TEST_F(LightingTest, LightIsAddedAndScaledInLinearValues) {
    Darkness();
    test::AddCamera(*engine, {0, 0, -3});
    test::AddBox(*engine, {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    // Halving the stored value instead of the linear one would give 0.25, which is 64 of 255 and
    // far outside the margin of 3 below.
    test::AddLight(*engine, LightType::Directional, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 0.5f);
    const glm::ivec3 centre = Render().At(kWidth / 2, kHeight / 2);
    // sRGB 0.5 is 0.214 linear; half of that, 0.107, is sRGB 0.361, which is 92 of 255.
    EXPECT_NEAR(centre.r, 92, 3) << ToString(centre);
    EXPECT_EQ(centre.r, centre.g);
    EXPECT_EQ(centre.r, centre.b);
}

TEST_F(LightingTest, EmissionShowsWithoutAnyLight) {
    Darkness();
    test::AddCamera(*engine, {0, 0, -4});
    test::AddBox(*engine, {-1, 0, 0}, {1, 1, 1}).material.emission = {1.0f, 0.5f, 0.0f};
    // The same box without emission shows that the glow is the material's own and that the scene
    // holds no other light.
    test::AddBox(*engine, {1, 0, 0}, {1, 1, 1});
    const FrameCapture frame = Render();
    const glm::ivec3 glowing = PixelAt(frame, {-1, 0, -0.5f});
    EXPECT_EQ(glowing.r, 255);
    // A stored 0.5 comes back as 0.5: 127.5 of 255, where the margin of 1 takes rounding either
    // way.
    EXPECT_NEAR(glowing.g, 128, 1);
    EXPECT_EQ(glowing.b, 0);
    EXPECT_EQ(PixelAt(frame, {1, 0, -0.5f}), glm::ivec3(0));
}

// One aim of the flashlight, with points on the wall that it must light and must miss. For a yaw
// of 15 degrees the centre of the patch is at 5 × tan 15° = 1.34.
struct SpotCase {
    const char* name;
    float yaw;
    float litX;  // on the wall, 5 units ahead
    std::vector<float> darkX;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// bytes.
void PrintTo(const SpotCase& aim, std::ostream* out) { *out << aim.name; }

// Takes the parameter through WithParamInterface, because TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class SpotLightTest : public LightingTest, public ::testing::WithParamInterface<SpotCase> {};

// The flashlight: a narrow cone lights a patch of the wall and nothing around it.
TEST_P(SpotLightTest, LightsOnlyItsCone) {
    Darkness();
    test::AddCamera(*engine, {0, 0, 0});
    // Centred at 5.1 and 0.2 thick, so the lit face lies at z = 5, the depth used for the pixels
    // below.
    test::AddBox(*engine, {0, 0, 5.1f}, {1, 1, 1}, {20, 20, 0.2f});
    Light& spot = test::AddLight(*engine, LightType::Spot, {0, 0, 0}, {0, GetParam().yaw, 0}, {1, 1, 1}, 4.0f);
    // The full angle of the cone, 10 degrees to each side. Straight ahead it reaches 5 × tan 10° =
    // 0.88 along the wall, so x = 1.5 is dark; turned by 15 degrees it covers about 0.44 to 2.33,
    // which leaves 0 and 3 dark.
    spot.spotAngle = 20.0f;
    spot.innerSpotAngle = 15.0f;
    spot.range = 20.0f;
    const FrameCapture frame = Render();
    const glm::ivec3 lit = PixelAt(frame, {GetParam().litX, 0, 5});
    EXPECT_GT(Brightness(lit), 150) << ToString(lit);
    for (const float x : GetParam().darkX)
        EXPECT_EQ(PixelAt(frame, {x, 0, 5}), glm::ivec3(0)) << "at x = " << x;
    EXPECT_EQ(PixelAt(frame, {GetParam().litX, 1.5f, 5}), glm::ivec3(0)) << "above the cone";
}

// The last argument names each case after its aim. GoogleTest needs these names to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Aims, SpotLightTest,
                         ::testing::Values(SpotCase{"Ahead", 0.0f, 0.0f, {-1.5f, 1.5f, 3.0f}},
                                           SpotCase{"TurnedRight", 15.0f, 1.34f, {0.0f, -1.5f, 3.0f}},
                                           SpotCase{"TurnedLeft", -15.0f, -1.34f, {0.0f, 1.5f, -3.0f}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LightingTest, EightPointLightsOfDifferentColoursAllShow) {
    Darkness();
    test::AddCamera(*engine, {0, 0, 0});
    test::AddBox(*engine, {0, 0, 5}, {1, 1, 1}, {20, 20, 0.2f});
    const glm::vec3 colours[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}, {1, 0, 0.5f}};
    std::vector<glm::vec3> spots;
    for (int i = 0; i < 8; ++i) {
        // Two rows of four, one unit apart, on the wall's near face at z = 4.9. From 0.3 in front
        // of it, a range of 1 reaches √(1 − 0.09) = 0.95 along the wall, just short of the next
        // light's centre, so each sampled pixel shows one light's colour.
        const glm::vec3 onWall{-1.5f + static_cast<float>(i % 4), i < 4 ? 0.6f : -0.6f, 4.9f};
        spots.push_back(onWall);
        // A short range keeps each light's patch to itself.
        test::AddLight(*engine, LightType::Point, onWall - glm::vec3(0, 0, 0.3f), {0, 0, 0}, colours[i], 2.0f).range = 1.0f;
    }
    const FrameCapture frame = Render();
    for (int i = 0; i < 8; ++i) {
        const glm::ivec3 pixel = PixelAt(frame, spots[static_cast<std::size_t>(i)]);
        for (int c = 0; c < 3; ++c) {
            // Only full and absent channels are checked; the 0.5 in the last colour matches
            // neither branch.
            if (colours[i][c] == 1.0f) {
                EXPECT_GT(pixel[c], 150) << "light " << i << " " << ToString(pixel);
            } else if (colours[i][c] == 0.0f) {
                EXPECT_EQ(pixel[c], 0) << "light " << i << " " << ToString(pixel);
            }
        }
    }
}

// More lights than one draw takes: each object gets those nearest it.
TEST_F(LightingTest, WithTwelveLightsEachTileGetsTheOneInFrontOfIt) {
    Darkness();
    test::AddCamera(*engine, {0, 0, 0});
    std::vector<glm::vec3> tiles;
    for (int i = 0; i < 12; ++i) {
        // Four columns by three rows, with i / 4 as a whole-number division: i = 6 gives x = 0.5
        // and y = 0.
        const glm::vec3 centre{-1.5f + static_cast<float>(i % 4), 1.0f - static_cast<float>(i / 4), 5.0f};
        tiles.push_back(centre - glm::vec3(0, 0, 0.1f));
        // A box of its own for each tile, not one wall, since lights are picked per object.
        test::AddBox(*engine, centre, {1, 1, 1}, {0.9f, 0.9f, 0.2f});
        // As the light is 0.3 from the face and reaches 1, it falls short of the neighbouring
        // tiles' centres. A tile that was given other lights in place of its own would therefore
        // be dark in the middle.
        test::AddLight(*engine, LightType::Point, centre - glm::vec3(0, 0, 0.4f), {0, 0, 0}, {1, 1, 1}, 2.0f).range = 1.0f;
    }
    const FrameCapture frame = Render();
    // Counts the lights of the whole frame, not those a single draw takes.
    EXPECT_EQ(renderer->LastFrameStats().lights, 12);
    for (std::size_t i = 0; i < tiles.size(); ++i)
        EXPECT_GT(Brightness(PixelAt(frame, tiles[i])), 150) << "tile " << i;
}

// A lamp kept to its room: walls cast no shadows, so without its reach it would light the next
// room's wall through the one between them.
TEST_F(LightingTest, ALightKeptToABoxLightsWhatIsInsideItAndNothingBeyondItsEdgeThoughInRange) {
    Darkness();
    test::AddCamera(*engine, {0, 0, 0});
    const glm::vec3 inside{-1.0f, 0.0f, 5.0f};
    const glm::vec3 outside{1.0f, 0.0f, 5.0f};
    test::AddBox(*engine, inside, {1, 1, 1}, {1.8f, 1.8f, 0.2f});
    // Spans x from 0.1 to 1.9, so the reach set below, which ends at x = 0.05, leaves all of it
    // outside.
    test::AddBox(*engine, outside, {1, 1, 1}, {1.8f, 1.8f, 0.2f});
    // Midway between the walls, so both sampled points are equally far away, about 1.35, and
    // distance cannot explain a difference between them.
    Light& lamp = test::AddLight(*engine, LightType::Point, {0.0f, 0.0f, 4.0f}, {0, 0, 0}, {1, 1, 1}, 2.0f);
    lamp.range = 6.0f;  // reaches both walls
    const glm::vec3 insideFace = inside - glm::vec3(0, 0, 0.1f);
    const glm::vec3 outsideFace = outside - glm::vec3(0, 0, 0.1f);

    const FrameCapture unbounded = Render();
    // Asserted, because darkness after the reach is set means something only if both walls were
    // lit before.
    ASSERT_GT(Brightness(PixelAt(unbounded, insideFace)), 100);
    ASSERT_GT(Brightness(PixelAt(unbounded, outsideFace)), 100) << "in range, the far wall is lit";

    // The room ends just short of the second wall, which lies wholly beyond it.
    lamp.reach = Light::Reach{{-3.0f, -2.0f, 3.0f}, {0.05f, 2.0f, 6.0f}};
    const FrameCapture bounded = Render();
    EXPECT_GT(Brightness(PixelAt(bounded, insideFace)), 100) << "the wall inside the room keeps its light";
    EXPECT_EQ(PixelAt(bounded, outsideFace), glm::ivec3(0)) << "the wall beyond the room's edge is dark";
}

// The moon inside a house: its diffuse light as before, only its highlight gone.
TEST_F(LightingTest, ADirectionalLightGivenAsDiffuseLightAloneKeepsItsShadingAndLosesItsHighlight) {
    Darkness();
    test::AddCamera(*engine, {0, 0, -3});
    // The matt twin of the glossy box, with the same grey and mirrored about the camera's axis.
    // Its brightness is the measure of the diffuse light alone.
    test::AddBox(*engine, {-0.6f, 0, 0}, {0.5f, 0.5f, 0.5f}, {1, 1, 1});
    MeshRenderer& glossy = test::AddBox(*engine, {0.6f, 0, 0}, {0.5f, 0.5f, 0.5f}, {1, 1, 1});
    glossy.material.specular = 1.0f;
    glossy.material.smoothness = 0.6f;
    Light& moon = test::AddLight(*engine, LightType::Directional, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 0.4f);
    const glm::vec3 mattFace{-0.6f, 0, -0.5f};
    const glm::vec3 glossyFace{0.6f, 0, -0.5f};

    const FrameCapture whole = Render();
    // The box encloses both objects, so both are drawn with the diffuse part only.
    moon.diffuseOnly = Light::Reach{{-5, -5, -5}, {5, 5, 5}};
    const FrameCapture diffuse = Render();

    const int mattBefore = Brightness(PixelAt(whole, mattFace));
    ASSERT_GT(mattBefore, 60);
    EXPECT_NEAR(Brightness(PixelAt(diffuse, mattFace)), mattBefore, 3) << "the same light on a matt face";
    EXPECT_NEAR(Brightness(PixelAt(diffuse, glossyFace)), mattBefore, 3) << "the glossy face as the matt one";
    // Shows that there was a highlight to lose; without it the check above would pass on a
    // material that never shone.
    EXPECT_GT(Brightness(PixelAt(whole, glossyFace)), mattBefore + 20) << "the highlight the whole light gave";
}

TEST_F(LightingTest, FogDarkensFarObjectsMoreThanNearOnes) {
    Darkness();
    test::AddCamera(*engine, {0, 0, 0});
    test::AddLight(*engine, LightType::Directional, {0, 0, 0});
    test::AddBox(*engine, {-1, 0, 4}, {0.5f, 0.5f, 0.5f});
    // Ten times the near box in size, offset and distance. The sampled faces at z = 3.5 and 35 lie
    // at the same angle from the axis, on opposite sides, so without fog they should look alike.
    test::AddBox(*engine, {10, 0, 40}, {0.5f, 0.5f, 0.5f}, glm::vec3(10));
    const glm::vec3 nearFace{-1, 0, 3.5f}, farFace{10, 0, 35};

    const FrameCapture clear = Render();
    const int nearClear = Brightness(PixelAt(clear, nearFace));
    const int farClear = Brightness(PixelAt(clear, farFace));
    // A directional light does not weaken with distance, so the two faces start equal and any
    // later gap between them comes from the fog.
    EXPECT_NEAR(nearClear, farClear, 2) << "without fog, distance changes nothing";

    renderer->settings.fog = true;
    renderer->settings.fogColour = glm::vec3(0.0f);
    renderer->settings.fogDensity = 0.05f;
    const FrameCapture foggy = Render();
    const int nearFoggy = Brightness(PixelAt(foggy, nearFace));
    const int farFoggy = Brightness(PixelAt(foggy, farFace));
    // Multiplied before dividing, since 8 / 10 in whole numbers is 0. The near face may lose at
    // most about a fifth of its brightness, while the far one must lose more than half.
    EXPECT_GT(nearFoggy, nearClear * 8 / 10);
    EXPECT_LT(farFoggy, farClear / 2);
    EXPECT_GT(nearFoggy, farFoggy + 30);
}

TEST_F(LightingTest, DenseFogTurnsFarObjectsTheFogsColour) {
    test::AddCamera(*engine, {0, 0, 0});
    test::AddLight(*engine, LightType::Directional, {0, 0, 0});
    test::AddBox(*engine, {0, 0, 40}, {1, 1, 1}, glm::vec3(10));
    renderer->settings.fog = true;
    renderer->settings.fogColour = {0.6f, 0.2f, 0.1f};
    // Ten times the density of the test above, with the face 35 units away, so that practically
    // nothing of the white surface is left.
    renderer->settings.fogDensity = 0.5f;
    const glm::ivec3 centre = Render().At(kWidth / 2, kHeight / 2);
    // The fog's colour comes out as it was written: 0.6, 0.2 and 0.1 of 255 are 153, 51 and 25.5.
    EXPECT_NEAR(centre.r, 153, 2);
    EXPECT_NEAR(centre.g, 51, 2);
    EXPECT_NEAR(centre.b, 26, 2);
}

}  // namespace
}  // namespace hh
