// Which lights a draw is given: by range, by a spot's cone, by reach, and the moon's diffuse
// light alone inside a house.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/detail/SceneLights.h"

namespace hh {
namespace {

// Asks SceneLights directly which lights a draw would get. The fixture adds no RenderSystem, so
// nothing is drawn.
class SceneLightsTest : public ::testing::Test {
protected:
    Light& Add(LightType type, glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f)) {
        GameObject& object = engine.CreateObject("Light");
        object.transform.SetPosition(position);
        object.transform.SetEulerAngles(euler);
        Light& light = object.AddComponent<Light>();
        light.type = type;
        return light;
    }
    // Gathers the lights afresh on each call, so fields set after Add() count. The draw is
    // described both as a sphere and as the cube around it: centre (0, 1, 0) with radius 0.5 gives
    // the box (-0.5, 0.5, -0.5) to (0.5, 1.5, 0.5).
    detail::LightUniforms For(glm::vec3 centre, float radius) {
        detail::SceneLights lights;
        lights.Gather(Light::AllEnabled());
        return lights.Strongest(centre, radius, centre - glm::vec3(radius), centre + glm::vec3(radius));
    }

    Engine engine;
};

// A torch shining along +Z with a 30 degree cone, 20 m of range.
TEST_F(SceneLightsTest, ASpotIsGivenOnlyToWhatItsConeTakesIn) {
    Light& torch = Add(LightType::Spot, {0, 0, 0});
    torch.spotAngle = 30.0f;
    torch.range = 20.0f;
    // All centres are well within the 20 m range, so the cone decides. The sphere's size counts
    // too: 45 degrees off at 7.07 m, a radius of 0.5 covers only 4 degrees either side and stays
    // out. Two spheres contain the torch itself (0.2 < 0.5 and 6 < 7), so the direction to their
    // centre cannot rule them out.
    const struct {
        const char* what;
        glm::vec3 centre;
        float radius;
        int lights;
    } cases[] = {
        {"ahead", {0, 0, 5}, 0.5f, 1},
        {"just past the edge but reaching into the cone", {2.2f, 0, 5}, 1.0f, 1},  // 23.7 degrees off, 11.5 across
        {"well to the side", {5, 0, 5}, 0.5f, 0},                                  // 45 degrees off
        {"behind", {0, 0, -5}, 0.5f, 0},
        {"round the torch itself", {0, 0, 0.2f}, 0.5f, 1},
        {"a wall beside it, big enough to cross the cone", {6, 0, 0}, 7.0f, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(For(c.centre, c.radius).count, c.lights) << c.what;
}

TEST_F(SceneLightsTest, InsideItsDiffuseOnlyBoxTheMoonIsGivenApartAsItsDiffuseLight) {
    Light& moon = Add(LightType::Directional, {0, 10, 0}, {90, 0, 0});  // shining straight down
    moon.colour = glm::vec3(1.0f);
    moon.intensity = 0.5f;
    moon.diffuseOnly = Light::Reach{{-10, 0, -10}, {10, 3, 10}};

    const detail::LightUniforms inside = For({0, 1, 0}, 0.5f);
    EXPECT_EQ(inside.count, 0) << "no pass of the light loop";
    // Colour times intensity, 1 × 0.5.
    EXPECT_NEAR(inside.diffuseColour.r, 0.5f, 1e-4f);
    EXPECT_NEAR(inside.diffuseToLight.y, 1.0f, 1e-4f) << "towards the light: up";

    // These bounds run from x = 9.5 to 10.5 and cross the box's edge at 10. The light comes by one
    // route or the other; by both, its diffuse part would be added twice.
    const detail::LightUniforms across = For({10, 1, 0}, 0.5f);
    EXPECT_EQ(across.count, 1) << "a surface reaching out of the box takes the whole light";
    EXPECT_EQ(across.diffuseColour, glm::vec3(0.0f));

    const detail::LightUniforms outside = For({30, 1, 0}, 0.5f);
    EXPECT_EQ(outside.count, 1);
}

}  // namespace
}  // namespace hh
