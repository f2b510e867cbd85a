#include "game/core/BackPressPause.h"

#include "game/core/UiManager.h"
#include "platform/core/AppLifecycle.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace hh {

void BackPressPause::Start() {
    pause = false;
    // A trip away that is still going on when the level starts pauses it on the first frame.
    departuresSeen_ = AppLifecycle::Departures() - (AppLifecycle::InBackground() ? 1 : 0);
}

void BackPressPause::Update() {
    // Leaving first: a back key that reaches the game in the frame it comes back must act on the
    // pause that leaving made.
    if (const std::int64_t departures = AppLifecycle::Departures(); departures != departuresSeen_) {
        departuresSeen_ = departures;
        PauseForLeaving();
    }
    if (Input::GetKeyDown(Key::Escape)) PauseMenu();
}

// The real state, not the last press: the pause button shows the menu too, and resume hides it.
bool BackPressPause::Paused() const { return pauseMenu ? pauseMenu->ActiveSelf() : Time::TimeScale() == 0.0f; }

void BackPressPause::PauseMenu() {
    if (UiManager::Instance && UiManager::Instance->ResultShown()) return;
    pause = !Paused();
    if (pauseMenu) pauseMenu->SetActive(pause);
    Time::SetTimeScale(pause ? 0.0f : 1.0f);
}

// Pausing only, however often the app goes away; the pause button's menu (time still running)
// stops time too.
void BackPressPause::PauseForLeaving() {
    if (UiManager::Instance && UiManager::Instance->ResultShown()) return;
    pause = true;
    if (pauseMenu && !pauseMenu->ActiveSelf()) pauseMenu->SetActive(true);
    Time::SetTimeScale(0.0f);
}

}  // namespace hh
