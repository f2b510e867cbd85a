/*
 * Assembles the sound captions under a canvas: one object carrying a caption bar, told which
 * rectangles to avoid, and the hud component that is given that bar.
 */
#include "game/hud/BuildSoundCaptions.h"

#include "game/hud/SoundCaptionsHud.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/CaptionBar.h"
#include "platform/ui/RectTransform.h"

namespace hh {

SoundCaptionsHud& BuildSoundCaptions(Scene& scene, GameObject& canvas, std::vector<Ref<RectTransform>> keepClearOf) {
    GameObject& object = scene.CreateObject("SoundCaptions");
    object.transform.SetParent(&canvas.transform, false);
    object.AddComponent<RectTransform>();
    CaptionBar& bar = object.AddComponent<CaptionBar>();
    // Taken by value, so it can be moved, not copied.
    bar.keepClearOf = std::move(keepClearOf);
    SoundCaptionsHud& hud = object.AddComponent<SoundCaptionsHud>();
    hud.bar = bar;
    return hud;
}

}  // namespace hh
