#include "game/core/BackPressPause.h"

#include "game/core/UiManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace hh {

void BackPressPause::Start() { pause = false; }

void BackPressPause::Update() {
    if (Input::GetKeyDown(Key::Escape)) PauseMenu();
}

void BackPressPause::PauseMenu() {
    if (UiManager::Instance && UiManager::Instance->ResultShown()) return;
    // The real state, not the last press: the pause button shows the menu too, and resume hides it.
    pause = pauseMenu ? pauseMenu->ActiveSelf() : Time::TimeScale() == 0.0f;
    pause = !pause;
    if (pauseMenu) pauseMenu->SetActive(pause);
    Time::SetTimeScale(pause ? 0.0f : 1.0f);
}

}  // namespace hh
