/*
 * Follows the coins across scenes: levels are won by grabbing their objectives, the pay is spent
 * by tapping through the shop, and the next level must put the chosen weapon in the player's
 * hands. Settings carries the score, the unlocked weapons and the selection from one scene to the
 * next. The level has to be selected before Gameplay is loaded, which Play takes care of.
 */
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "game/core/GamePlayManager.h"
#include "game/core/PlayerManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/GameplayScene.h"
#include "platform/kits/fps/PlayerWeapons.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Text.h"

namespace hh::test {
namespace {

// The coins the shop spends are the ones the levels pay: levels played in the real Gameplay
// scene, then the real shop, then the weapon bought there in the player's hands.
class ShopEarningsTest : public FrontendFixture {
protected:
    ShopEarningsTest() {
        engine->AddSystem<PhysicsWorld>();
        loader = &engine->AddSystem<SceneLoader>(*engine, BuildSceneRegistry());
        GameplayOptions().levelDataAsset = "data/testhouse.json";
    }
    // The options are shared beyond this fixture, so the test level is taken out again for
    // whatever runs next in the process.
    ~ShopEarningsTest() override { GameplayOptions() = {}; }

    void Load(const char* scene) {
        ASSERT_TRUE(loader->LoadSceneNow(scene));
        Frames(1);
    }
    void Play(int level) {
        GameManager::Instance->SelectedLevel = level;
        Load("Gameplay");
    }
    // Grabs every objective of the level being played and waits for its completion.
    void Win(int level) {
        Play(level);
        for (const Ref<GameObject>& objective : GamePlayManager::instance->CurrentSetting()->Objects)
            PlayerManager::instance->GrabButtonPressed(objective);
        GameSeconds(2.1);
    }
    GameObject& Get(const std::string& name) const {
        for (GameObject* object : engine->ActiveScene().Objects())
            if (object->name == name) return *object;
        throw std::runtime_error("no object named " + name);
    }
    bool IsShown(const std::string& name) const { return Get(name).ActiveInHierarchy(); }
    void Tap(const std::string& name) {
        input->TapPointer(Get(name).GetComponent<RectTransform>()->ScreenRect().Center());
        Frames(2);
    }
    std::string Wallet() const { return Get("WalletCoins").GetComponent<Text>()->text; }
    // Counts like WeaponSelected, from zero in the shop's order, so the m4 is 1 in both.
    int WeaponInHand() const { return Get("Weapons").GetComponent<PlayerWeapons>()->currentWeapon; }
};

TEST_F(ShopEarningsTest, ThreeLevelsWonBuyTheFirstWeaponWhichTheNextLevelThenHandsThePlayer) {
    Load("Shop");
    EXPECT_EQ(Wallet(), "0");
    Tap("ToggleRight");
    Tap("Unlock");
    EXPECT_TRUE(IsShown("NoCoins")) << "nothing earned yet";
    EXPECT_EQ(Settings::GetInt("m4"), 0);

    // Three wins at 200 make 600: enough for the m4 at 500, with 100 left over that cannot buy the
    // sniper.
    for (const int level : {2, 3, 4}) Win(level);
    EXPECT_EQ(Settings::GetInt("score"), 600) << "200 coins a level";

    Load("Shop");
    EXPECT_EQ(Wallet(), "600");
    Tap("ToggleRight");
    Tap("Unlock");
    EXPECT_EQ(Settings::GetInt("m4"), 1);
    EXPECT_EQ(Wallet(), "100");
    EXPECT_EQ(Settings::GetInt("score"), 100);
    Tap("ToggleRight");
    Tap("Unlock");
    EXPECT_TRUE(IsShown("NoCoins")) << "the sniper's 900 are not covered";
    EXPECT_EQ(Settings::GetInt("sniper"), 0);
    Tap("NoCoinsOk");
    // Steps back from the locked sniper to the m4, so that Select is there to tap and stores
    // position 1.
    Tap("ToggleLeft");
    Tap("Select");
    EXPECT_EQ(Settings::GetInt("WeaponSelected"), 1);

    Play(1);
    EXPECT_EQ(WeaponInHand(), 1) << "the m4 confirmed in the armory";
}

}  // namespace
}  // namespace hh::test
