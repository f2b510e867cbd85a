#pragma once

#include <vector>

#include "platform/core/Ref.h"

namespace hh {

class GameObject;
class RectTransform;
class Scene;
class SoundCaptionsHud;

// The captions of a level: a bar at the bottom of `canvas` that keeps clear of `keepClearOf` (the
// on-screen controls, the crosshair and its prompt) and what fills it. Build it after the level's
// own interface and before the screens that cover the level (pause, results).
SoundCaptionsHud& BuildSoundCaptions(Scene& scene, GameObject& canvas, std::vector<Ref<RectTransform>> keepClearOf);

}  // namespace hh
