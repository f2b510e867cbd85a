#include <gtest/gtest.h>

#include "game/core/HurtFlash.h"
#include "support/EngineFixture.h"

namespace hh::test {
namespace {

class HurtFlashTest : public EngineFixture {};

// The controller reports 1 at a hit and fades it to 0; the red follows, 0.45 at its strongest.
TEST_F(HurtFlashTest, TheRedFollowsTheStrengthOfTheHit) {
    GameObject& object = engine->CreateObject("HurtFlash");
    Image& tint = object.AddComponent<Image>();
    tint.color = {0.8f, 0.0f, 0.0f, 0.0f};
    auto& flash = object.AddComponent<HurtFlash>();
    flash.tint = tint;
    const struct {
        float strength;
        float alpha;
    } steps[] = {{1.0f, 0.45f}, {0.5f, 0.225f}, {0.1f, 0.045f}, {0.0f, 0.0f}};
    for (const auto& step : steps) {
        flash.Show(step.strength);
        EXPECT_NEAR(tint.color.a, step.alpha, 1e-6f) << "strength " << step.strength;
        EXPECT_FLOAT_EQ(tint.color.r, 0.8f) << "only the opacity changes";
    }
    flash.tint.Reset();
    flash.Show(1.0f);  // no tint: nothing to colour, and no fault
}

}  // namespace
}  // namespace hh::test
