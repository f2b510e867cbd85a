/*
 * Loads a generated Gameplay scene and checks which level content its director switches on, and
 * how the butcher replaces the ghost. The selected level travels from GameManager into the
 * director's zero-based lvlnumber when the scene is activated, and StartLevelSettings then uses
 * that index to pick one LevelSetting. Objects are named by level, such as "L3 path", so that
 * tests can look up their state by name in the active scene.
 */
#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/core/GamePlayManager.h"
#include "platform/tween/Tweens.h"
#include "support/GameFixture.h"

namespace hh::test {
namespace {

class GamePlayManagerTest : public GameFixture {
protected:
    GamePlayManagerTest() { engine->CreateObject("GameManager").AddComponent<GameManager>(); }

    // A Gameplay scene with `levels` settings, each with two objects and one piece of scenery
    // (none on the first level), built the way the scene builder does and then loaded.
    GamePlayManager& LoadGameplay(int selectedLevel, int levels = 10) {
        // The level has to be set before the scene is activated, because the director works out
        // its index during the load.
        GameManager::Instance->SelectedLevel = selectedLevel;
        // Staging keeps the scene out of play while the director's references and level list are
        // filled in. ActivateScene at the end sets it going with everything in place.
        Scene& scene = engine->CreateStagingScene("Gameplay", 2);
        auto& director = scene.CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
        const auto inactive = [&](const std::string& name) {
            GameObject& o = scene.CreateObject(name);
            o.SetActive(false);
            return Ref<GameObject>(o);
        };
        director.butcher = inactive("butcher");
        director.Arrow = inactive("arrow");
        // Unlike the butcher and the arrow, the ghost starts switched on, so the swap test can see
        // it disappear.
        director.icecreamManGhost = Ref<GameObject>(scene.CreateObject("ghost"));
        for (int n = 1; n <= levels; ++n) {
            LevelSetting s;
            const std::string p = "L" + std::to_string(n) + " ";
            s.Objects = {inactive(p + "object 1"), inactive(p + "object 2")};
            if (n > 1) s.EnvironemtnObjects = {inactive(p + "scenery")};
            s.wayPoint = inactive(p + "path");
            director.MyLevelSetting.push_back(s);
        }
        engine->ActivateScene(scene);
        return director;
    }

    // A name that is not in the active scene also counts as inactive. The names in negative checks
    // must therefore match those built in LoadGameplay exactly.
    bool Active(const std::string& name) const {
        for (GameObject* o : engine->ActiveScene().Objects())
            if (o->name == name) return o->ActiveSelf();
        return false;
    }
};

TEST_F(GamePlayManagerTest, SelectedLevelPicksItsSettingAndTheTweenServiceStarts) {
    struct Case {
        int selected;
        int index;
    };
    // Levels 1 and 10 map to indices 0 and 9. Level 0 is first raised to 1 and 14 lowered to 10,
    // giving 0 and 9 again. Every pass loads a fresh scene, so the static instance must also move
    // on to the newest director.
    for (const Case c : {Case{1, 0}, Case{10, 9}, Case{0, 0}, Case{14, 9}}) {
        GamePlayManager& director = LoadGameplay(c.selected);
        EXPECT_EQ(director.lvlnumber, c.index) << c.selected;
        EXPECT_EQ(GamePlayManager::instance.Get(), &director);
        EXPECT_NE(engine->GetSystem<TweenSystem>(), nullptr);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SelectedLevel 14 is outside 1 to 10; playing level 10"));
}

TEST_F(GamePlayManagerTest, StartLevelSettingsSwitchesOnOnlyThisLevelsContent) {
    GamePlayManager& director = LoadGameplay(3);
    director.StartLevelSettings();
    for (const char* name : {"butcher", "arrow", "L3 path", "L3 object 1", "L3 object 2", "L3 scenery"})
        EXPECT_TRUE(Active(name)) << name;
    // Levels 2 and 4 are the neighbours of level 3, where an index that is off by one would show.
    EXPECT_FALSE(Active("L2 object 1"));
    EXPECT_FALSE(Active("L4 scenery"));
}

// Level 1 is the setting whose scenery list is empty, so this covers the start with nothing to
// switch on there.
TEST_F(GamePlayManagerTest, LevelWithoutSceneryStillStarts) {
    GamePlayManager& director = LoadGameplay(1);
    director.StartLevelSettings();
    for (const char* name : {"butcher", "arrow", "L1 path", "L1 object 1", "L1 object 2"}) EXPECT_TRUE(Active(name));
}

TEST_F(GamePlayManagerTest, TheButcherTakesTheGhostsPlaceExactly) {
    GamePlayManager& director = LoadGameplay(2);
    director.icecreamManGhost->transform.SetPosition({3, 0, -7});
    director.icecreamManGhost->transform.SetEulerAngles({0, 135, 0});
    director.SwitchGhostToNormal();
    const Transform& butcher = director.butcher->transform;
    EXPECT_NEAR(glm::distance(butcher.Position(), glm::vec3(3, 0, -7)), 0.0f, 1e-5f);
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1.
    // Taking the absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(butcher.Rotation(), director.icecreamManGhost->transform.Rotation())), 1.0f, 1e-5f);
    EXPECT_TRUE(director.butcher->ActiveSelf());
    EXPECT_FALSE(director.icecreamManGhost->ActiveSelf());
}

TEST_F(GamePlayManagerTest, BoundByNameFromTheScene) {
    GamePlayManager& director = LoadGameplay(2);
    // The call goes by the method's name as text, so renaming StartLevelSettings without updating
    // its binding would fail here and not at compile time.
    EXPECT_TRUE(director.CallMethod("StartLevelSettings"));
    EXPECT_TRUE(Active("L2 object 2"));
}

}  // namespace
}  // namespace hh::test
