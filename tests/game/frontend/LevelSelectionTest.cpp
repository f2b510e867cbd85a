/*
 * Checks how the stored UnlockLevel value opens level buttons and hides locks, and where the
 * screen's buttons lead. The fixture builds a hidden screen in the locked state, and opening it
 * lets the handler read the setting and unlock levels up to it. Level 1 has a button but no lock,
 * so the two lists are offset by one: level n uses button n - 1 and lock n - 2. Presses go through
 * GameManager to the scene loader and show up a frame later.
 */
#include <gtest/gtest.h>

#include <optional>

#include "FrontendFixture.h"
#include "game/frontend/LevelSelectionHandler.h"

namespace hh::test {
namespace {

// Ten level buttons (every one but the first locked and not clickable) and nine locks, as the
// level-selection screen lays them out.
class LevelSelectionTest : public FrontendFixture {
protected:
    LevelSelectionTest() {
        AddMarkerScenes();
        AddGameManager();
        // The screen stays hidden so that a test can store its unlock value or shorten the lists
        // before the handler starts.
        GameObject& screen = Object("LevelSelection", nullptr, false);
        handler = &screen.AddComponent<LevelSelectionHandler>();
        for (int level = 1; level <= 10; ++level) {
            GameObject& button = Object("Level " + std::to_string(level), &screen);
            button.AddComponent<Button>().interactable = level == 1;
            handler->LevelObjs.emplace_back(button);
            if (level > 1) handler->LockObjs.emplace_back(Object("Lock " + std::to_string(level), &button));
        }
    }

    // The frame after activation gives the handler's Start its chance to run and apply the stored
    // value.
    void Open() {
        handler->gameObject().SetActive(true);
        Frames(1);
    }
    int OpenLevels() const {
        int open = 0;
        // The flag is a bool, so adding it counts 1 for every clickable button.
        for (const Ref<GameObject>& level : handler->LevelObjs) open += level->GetComponent<Button>()->interactable;
        return open;
    }
    int HiddenLocks() const {
        int hidden = 0;
        for (const Ref<GameObject>& lock : handler->LockObjs) hidden += !lock->ActiveSelf();
        return hidden;
    }

    LevelSelectionHandler* handler = nullptr;
};

TEST_F(LevelSelectionTest, OpensTheLevelsUpToTheStoredOneAndNeverPastTen) {
    const struct {
        std::optional<int> stored;
        int unlocked;
        int open;
    } cases[] = {
        {std::nullopt, 0, 1},  // first launch
        {0, 0, 1},
        {-4, -4, 1},
        {1, 1, 1},
        {3, 3, 3},
        {10, 10, 10},
        {15, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "nothing stored");
        // One handler serves all rows, and unlocking only ever adds. The buttons and locks must be
        // put back by hand, or an earlier row would leave its levels open.
        for (const Ref<GameObject>& level : handler->LevelObjs)
            level->GetComponent<Button>()->interactable = level == handler->LevelObjs.front();
        for (const Ref<GameObject>& lock : handler->LockObjs) lock->SetActive(true);
        // Removing the stored value is what makes the first row a real first launch, and it keeps
        // one row's number from reaching the next.
        Settings::DeleteAll();
        if (c.stored) Settings::SetInt("UnlockLevel", *c.stored);

        // Called directly, since the screen stays hidden here and the same handler has to start
        // over for each row.
        handler->Start();
        // The stored number is capped at 10 but not raised at the low end: 15 becomes 10, while -4
        // stays -4 and simply opens nothing beyond level 1.
        EXPECT_EQ(handler->LvlUnlocked, c.unlocked);
        EXPECT_EQ(OpenLevels(), c.open);
        // One fewer than the open levels, because level 1 has no lock to hide.
        EXPECT_EQ(HiddenLocks(), c.open - 1);
        for (int level = 1; level <= 10; ++level)
            EXPECT_EQ(handler->LevelObjs[level - 1]->GetComponent<Button>()->interactable, level <= c.open) << level;
    }
}

TEST_F(LevelSelectionTest, StoredThreeOpensLevelsTwoAndThreeOnly) {
    Settings::SetInt("UnlockLevel", 3);
    Open();
    // Locks 0 and 1 belong to levels 2 and 3, so with 3 stored they are the ones that go.
    EXPECT_FALSE(handler->LockObjs[0]->ActiveSelf());
    EXPECT_FALSE(handler->LockObjs[1]->ActiveSelf());
    EXPECT_TRUE(handler->LockObjs[2]->ActiveSelf()) << "level 4 stays locked";
    EXPECT_TRUE(handler->LevelObjs[2]->GetComponent<Button>()->interactable);
    EXPECT_FALSE(handler->LevelObjs[3]->GetComponent<Button>()->interactable);
}

TEST_F(LevelSelectionTest, ALayoutShorterThanTheStoredLevelIsOpenedAsFarAsItGoes) {
    Settings::SetInt("UnlockLevel", 8);
    // Four buttons and two locks against a stored 8. Both lists end before the unlock count does
    // and at different points, so each needs its own bound.
    handler->LevelObjs.resize(4);
    handler->LockObjs.resize(2);
    Open();
    EXPECT_EQ(OpenLevels(), 4);
    EXPECT_EQ(HiddenLocks(), 2);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(LevelSelectionTest, ALevelButtonPlaysThatLevelThroughTheLoadingScreen) {
    Open();
    handler->LevelButtonPressed(4);
    // The level is recorded during the press itself, before the load, so the Loading scene can
    // already rely on it.
    EXPECT_EQ(GameManager::Instance->SelectedLevel, 4);
    Frames(1);
    EXPECT_EQ(SceneName(), "Loading");
    EXPECT_EQ(GameManager::Instance->SelectedLevel, 4) << "the game state survives the load";
}

TEST_F(LevelSelectionTest, BackGoesToTheMainMenu) {
    Open();
    handler->BackButtonClick();
    Frames(1);
    EXPECT_EQ(SceneName(), "MainMenu");
}

}  // namespace
}  // namespace hh::test
