/*
 * Checks for the Escape key each frame and sets the menu's visibility and the time scale together,
 * from the flag's value before the flip.
 */
#include "game/core/BackPressPause.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace hh {

void BackPressPause::Start() { pause = false; }

void BackPressPause::Update() {
    if (Input::GetKeyDown(Key::Escape)) PauseMenu();
}

void BackPressPause::PauseMenu() {
    const bool wasPaused = pause;
    pause = !pause;
    if (pauseMenu) pauseMenu->SetActive(wasPaused);
    Time::SetTimeScale(wasPaused ? 0.0f : 1.0f);
}

}  // namespace hh
