#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/Texture.h"

namespace hh {
namespace {

using test::Brightness;
using test::ToString;

// One texel of a normal map: the tangent-space normal and the roughness.
TexturePtr FlatMap(glm::vec3 normal, float roughness) {
    normal = glm::normalize(normal);
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround((v * 0.5f + 0.5f) * 255.0f)); };
    std::vector<std::uint8_t> texel{byte(normal.x), byte(normal.y), byte(normal.z),
                                    static_cast<std::uint8_t>(std::lround(roughness * 255.0f))};
    Texture::Options data;
    data.srgb = false;
    data.filter = TextureFilter::Point;
    return Texture::FromPixels({1, 1}, texel, data);
}

// The same texel as one map of a grey surface: the grey in r, the normal's x and y in g and b.
TexturePtr GreyMap(std::uint8_t grey, glm::vec3 normal, float roughness) {
    normal = glm::normalize(normal);
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround((v * 0.5f + 0.5f) * 255.0f)); };
    std::vector<std::uint8_t> texel{grey, byte(normal.x), byte(normal.y), static_cast<std::uint8_t>(std::lround(roughness * 255.0f))};
    Texture::Options data;
    data.srgb = false;
    data.filter = TextureFilter::Point;
    return Texture::FromPixels({1, 1}, texel, data);
}

class SurfaceMapTest : public test::RenderFixture {
protected:
    glm::ivec3 PixelAt(const FrameCapture& frame, const glm::vec3& world) const {
        const glm::vec3 screen = Camera::Main()->WorldToScreenPoint(world, glm::vec2(kWidth, kHeight));
        return frame.At(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
    }
    // A white wall facing the camera, lit head-on by a directional light.
    MeshRenderer& Wall(const glm::vec3& size = {4, 3, 0.1f}) {
        Darkness();
        test::AddCamera(*engine, {0, 0, -3});
        test::AddLight(*engine, LightType::Directional, {0, 0, 0});
        return test::AddBox(*engine, {0, 0, 0}, {1, 1, 1}, size);
    }
};

// Lit head-on, a surface whose map tilts its normal 60 degrees gets cos 60 = half the light:
// linear 0.5 is sRGB 188. Both ways of laying the map, by world position and by the mesh's own
// coordinates (whose frame comes from the screen-space change of uv), agree.
TEST_F(SurfaceMapTest, TheNormalMapTurnsTheShadingByItsTilt) {
    MeshRenderer& wall = Wall();
    for (const float mapScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(mapScale);
        wall.material.normalMap = FlatMap({0, 0, 1}, 1.0f);
        wall.material.mapScale = mapScale;
        const glm::ivec3 flat = Render().At(kWidth / 2, kHeight / 2);
        EXPECT_GE(flat.r, 250) << "an upright map changes nothing: " << ToString(flat);

        for (const glm::vec3 tilt : {glm::vec3(0.866f, 0, 0.5f), glm::vec3(-0.866f, 0, 0.5f), glm::vec3(0, 0.866f, 0.5f)}) {
            wall.material.normalMap = FlatMap(tilt, 1.0f);
            const glm::ivec3 tilted = Render().At(kWidth / 2, kHeight / 2);
            EXPECT_NEAR(tilted.r, 188, 6) << ToString(tilted);
        }
    }
}

// With a map, the highlight follows its roughness: polished (0.2) flares where the light
// reflects into the eye, matt (1) shows no more than its diffuse light.
TEST_F(SurfaceMapTest, ASmoothMapShinesAndARoughOneDoesNot) {
    MeshRenderer& wall = Wall();
    wall.material.colour = {0.2f, 0.2f, 0.2f, 1.0f};
    wall.material.mapScale = 1.0f;
    wall.material.normalMap = FlatMap({0, 0, 1}, 1.0f);
    const glm::ivec3 matt = Render().At(kWidth / 2, kHeight / 2);
    // sRGB 0.2 fully lit is 0.033 linear; the matt lobe adds a faint sheen of 0.0075: 0.041 is 57.
    EXPECT_NEAR(matt.r, 57, 3) << ToString(matt);
    wall.material.normalMap = FlatMap({0, 0, 1}, 0.2f);
    const glm::ivec3 polished = Render().At(kWidth / 2, kHeight / 2);
    EXPECT_GE(polished.r, 240) << ToString(polished);
    // Away from the mirror direction the polished lobe has gone: diffuse light alone, sRGB 0.2.
    EXPECT_NEAR(Render().At(30, kHeight / 2).r, 51, 3);
}

// A grey surface's one map (grey, the normal's x and y, roughness) draws as its colour texture and
// normal map do: the same tilt, the same highlight, the same grey, head-on and off the mirror line.
TEST_F(SurfaceMapTest, AGreySurfacesOneMapDrawsAsItsColourAndNormalMapsDo) {
    struct Case {
        std::uint8_t grey;
        glm::vec3 normal;
        float roughness;
    };
    const Case cases[] = {
        {200, {0, 0, 1}, 1.0f},        {90, {0.866f, 0, 0.5f}, 1.0f}, {255, {0, -0.6f, 0.8f}, 0.5f},
        {140, {0, 0, 1}, 0.2f},        {60, {-0.3f, 0.4f, 0.866f}, 0.35f}, {230, {0.1f, 0.1f, 0.99f}, 0.8f},
    };
    MeshRenderer& wall = Wall();
    wall.material.colour = {0.6f, 0.5f, 0.4f, 1.0f};
    wall.material.mapScale = 1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.grey));
        wall.material.greyInNormalMap = false;
        wall.material.texture = Texture::FromPixels({1, 1}, {c.grey, c.grey, c.grey, 255}, {TextureFilter::Point, TextureWrap::Repeat, true});
        wall.material.normalMap = FlatMap(c.normal, c.roughness);
        const FrameCapture two = Render();
        wall.material.greyInNormalMap = true;
        wall.material.normalMap = GreyMap(c.grey, c.normal, c.roughness);
        const FrameCapture one = Render();
        for (const glm::ivec2 at : {glm::ivec2(kWidth / 2, kHeight / 2), glm::ivec2(30, kHeight / 2), glm::ivec2(kWidth / 2, 20)})
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(one.At(at.x, at.y)[channel], two.At(at.x, at.y)[channel], 2)
                    << ToString(one.At(at.x, at.y)) << " against " << ToString(two.At(at.x, at.y)) << " at " << at.x << ", " << at.y;
    }
}

// Laid by world position, a pattern repeats every mapScale metres whatever the wall's size.
TEST_F(SurfaceMapTest, WorldMappingRepeatsThePatternEveryMapScaleMetres) {
    MeshRenderer& wall = Wall({6, 3, 0.1f});
    Texture::Options options;
    options.filter = TextureFilter::Point;
    // Black on the left half, white on the right half of each repeat.
    wall.material.texture = Texture::FromPixels({2, 1}, {0, 0, 0, 255, 255, 255, 255, 255}, options);
    wall.material.normalMap = FlatMap({0, 0, 1}, 1.0f);
    wall.material.mapScale = 1.0f;
    const FrameCapture frame = Render();
    for (const float x : {-1.75f, -0.75f, 0.25f, 1.25f})
        EXPECT_LT(Brightness(PixelAt(frame, {x, 0, -0.05f})), 30) << "x = " << x;
    for (const float x : {-1.25f, -0.25f, 0.75f, 1.75f})
        EXPECT_GT(Brightness(PixelAt(frame, {x, 0, -0.05f})), 200) << "x = " << x;

    wall.material.mapScale = 2.0f;
    const FrameCapture wider = Render();
    EXPECT_LT(Brightness(PixelAt(wider, {0.5f, 0, -0.05f})), 30);
    EXPECT_GT(Brightness(PixelAt(wider, {1.5f, 0, -0.05f})), 200);
    EXPECT_LT(Brightness(PixelAt(wider, {-1.5f, 0, -0.05f})), 30);
}

}  // namespace
}  // namespace hh
