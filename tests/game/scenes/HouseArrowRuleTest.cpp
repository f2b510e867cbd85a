/*
 * Checks the rule that hides the player's direction arrow when a picked-up object bears the name
 * of the level's first objective. The fixture builds the player, the arrow and two objectives, and
 * PlayLevel adds the level itself only when a test wants one. The tests call OnPickedUp directly
 * and read the outcome from the log and from the arrow's active state.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/GamePlayManager.h"
#include "game/core/PlayerManager.h"
#include "game/scenes/HouseArrowRule.h"
#include "support/EngineFixture.h"

namespace hh::test {
namespace {

// A level being played (level 1, as without a game manager) whose objectives are the torch and
// the car keys, a player with its direction arrow showing, and the rule on the player.
class HouseArrowRuleTest : public EngineFixture {
protected:
    HouseArrowRuleTest() {
        GameObject& player = engine->CreateObject("Player");
        rule = &player.AddComponent<HouseArrowRule>();
        manager = &player.AddComponent<PlayerManager>();
        arrow = &engine->CreateObject("Arrow");
        manager->directionalArrow = *arrow;
        torch = &engine->CreateObject("L1 Torch");
        keys = &engine->CreateObject("L1 Car Keys");
    }

    // Kept apart from the constructor so that a test can also run the rule with no GamePlayManager
    // in the scene.
    void PlayLevel() {
        auto& director = engine->CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
        LevelSetting setting;
        // The order matters: the torch comes first, so it is the name the rule compares with.
        setting.Objects = {Ref<GameObject>(*torch), Ref<GameObject>(*keys)};
        director.MyLevelSetting = {setting};
    }

    // The engine owns the objects and components; these only point at them.
    HouseArrowRule* rule = nullptr;
    PlayerManager* manager = nullptr;
    GameObject* arrow = nullptr;
    GameObject* torch = nullptr;
    GameObject* keys = nullptr;
};

TEST_F(HouseArrowRuleTest, OnlyThePropNamedLikeTheFirstObjectiveHidesTheArrow) {
    PlayLevel();
    struct Case {
        const char* prop;
        bool hides;
    };
    // The car keys are an objective but not the first, and "l1 torch" differs only in case, so
    // neither may hide the arrow.
    for (const Case c : {Case{"Teddy Bear", false}, Case{"L1 Car Keys", false}, Case{"l1 torch", false},
                         Case{"L1 Torch", true}}) {
        SCOPED_TRACE(c.prop);
        // The arrow and the log are reset for each case, so an earlier result cannot pass for this
        // one.
        arrow->SetActive(true);
        log.Clear();
        // A different object of the same name counts: the rule goes by name.
        GameObject& picked = engine->CreateObject(c.prop);
        rule->OnPickedUp(picked);
        EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("object name = ") + c.prop));
        EXPECT_TRUE(log.Contains(LogLevel::Info, "object to grab = L1 Torch"));
        EXPECT_EQ(log.Contains(LogLevel::Info, "hide arrow"), c.hides);
        EXPECT_EQ(arrow->ActiveSelf(), !c.hides);
    }
}

TEST_F(HouseArrowRuleTest, WithoutALevelOrAnArrowItOnlyLogs) {
    rule->OnPickedUp(*torch);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "object to grab = "));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "hide arrow")) << "no level is being played";
    EXPECT_TRUE(arrow->ActiveSelf());

    PlayLevel();
    manager->directionalArrow = Ref<GameObject>();
    log.Clear();
    rule->OnPickedUp(*torch);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "hide arrow"));
    EXPECT_TRUE(arrow->ActiveSelf()) << "the player has no arrow to hide";
}

TEST_F(HouseArrowRuleTest, AFirstObjectiveThatIsGoneHidesNothing) {
    PlayLevel();
    Destroy(*torch);
    // The frame lets the destruction take effect before the rule looks at the objective.
    Frames(1);
    GameObject& namesake = engine->CreateObject("L1 Torch");
    log.Clear();
    rule->OnPickedUp(namesake);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "object to grab = "));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "object to grab = L1 Torch"));
    EXPECT_TRUE(arrow->ActiveSelf());
}

}  // namespace
}  // namespace hh::test
