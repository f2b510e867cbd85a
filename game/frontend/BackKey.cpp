/*
 * Turns an Escape press into a click on the first listed button that accepts it.
 */
#include "game/frontend/BackKey.h"

#include "platform/input/Input.h"

namespace hh {

void BackKey::Update() {
    if (!Input::GetKeyDown(Key::Escape)) return;
    for (const Ref<Button>& button : buttons)
        if (button && button->Click()) return;
}

}  // namespace hh
