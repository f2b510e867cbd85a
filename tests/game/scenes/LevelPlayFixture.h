#pragma once

#include <string>

#include "game/core/PlayerManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/GameplayFixture.h"

namespace hh::test {

// The real Gameplay scene in the test house, played through the input layer: the player starts
// facing its level's objectives in a row, with the open-able volume (or level 4's finish point)
// six metres ahead and the broken glass six metres to the right.
class LevelPlayFixture : public GameplayFixture {
protected:
    PlayerManager& Player() { return *PlayerManager::instance; }
    void GrabAll() {
        for (const Ref<GameObject>& objective : Setting().Objects) Player().GrabButtonPressed(objective);
    }
    // Walks the player straight ahead, or back, for that long.
    void Walk(double seconds) { WalkFor(1.0f, seconds); }
    void WalkBack(double seconds) { WalkFor(-1.0f, seconds); }
    bool CompleteShown() const { return IsShown("LevelCompleteScreen"); }
    bool FailedShown() const { return IsShown("LevelFailedScreen"); }
    // How often each result screen has opened, and adverts have been asked for.
    int Completions() const { return log.Count("LEVEL COMPLETE SCRIPT ENTRY"); }
    int Failures() const { return log.Count("LEVEL Failed SCRIPT ENTRY"); }
    int Adverts() const { return log.Count("Advert: interstitial requested"); }
    // A finger on the middle of the named canvas object, and off again.
    void TapOn(const std::string& name) {
        const GameObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        const RectTransform* rect = object->GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr) << name;
        input->TapPointer(rect->ScreenRect().Center());
        Frames(3);
    }
    // Steps until the named object shows, at most `seconds` of game time; false if it never did.
    bool UntilShown(const std::string& name, double seconds) {
        for (const double end = Now() + seconds; Now() < end; Frames(1))
            if (IsShown(name)) return true;
        return IsShown(name);
    }

private:
    void WalkFor(float direction, double seconds) {
        input->SetAxis("Vertical", direction);
        GameSeconds(seconds);
        input->SetAxis("Vertical", 0.0f);
        Frames(1);
    }
};

}  // namespace hh::test
