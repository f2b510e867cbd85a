/*
 * Checks that a scene's lighting settings reach the renderer when the scene is activated, and that
 * activating a scene without any puts the defaults back.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/SceneLighting.h"

namespace hh::test {
namespace {

using SceneLightingTest = RenderFixture;

TEST_F(SceneLightingTest, ASceneKeepsItsNightAndTheNextSceneStartsFromTheDefaults) {
    Scene& night = engine->CreateStagingScene("Gameplay", 2);
    RenderSettings& dark = night.CreateObject("House").AddComponent<SceneLighting>().settings;
    dark.ambientColour = glm::vec3(0.02f);
    dark.fog = true;
    dark.fogDensity = 0.08f;
    // The settings were changed after the component was added, so activation has to pass on their
    // current values.
    engine->ActivateScene(night);
    EXPECT_TRUE(renderer->settings.fog);
    EXPECT_FLOAT_EQ(renderer->settings.fogDensity, 0.08f);
    EXPECT_FLOAT_EQ(renderer->settings.ambientColour.x, 0.02f);

    engine->ActivateScene(engine->CreateStagingScene("MainMenu", 0));
    EXPECT_FALSE(renderer->settings.fog);
    EXPECT_FLOAT_EQ(renderer->settings.ambientColour.x, RenderSettings{}.ambientColour.x);
}

}  // namespace
}  // namespace hh::test
