#include "game/core/LevelPointerCapture.h"

#include "game/core/UiManager.h"
#include "platform/core/AppLifecycle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace hh {
namespace {

bool Shown(const Ref<GameObject>& object) { return object && object->ActiveInHierarchy(); }

}  // namespace

bool LevelPointerCapture::WantsPointer() const {
    return AppLifecycle::InBackground() || Time::TimeScale() == 0.0f || Shown(pauseMenu) || Shown(briefing) ||
           Shown(touchControls) || (UiManager::Instance && UiManager::Instance->ResultShown());
}

// After the frame's updates, so the back key's pause and a result screen shown this frame give the
// pointer back in the same frame.
void LevelPointerCapture::LateUpdate() { Input::SetPointerCaptured(!WantsPointer()); }

void LevelPointerCapture::OnDisable() { Input::SetPointerCaptured(false); }

}  // namespace hh
