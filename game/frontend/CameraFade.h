#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace hh {

// A full-screen overlay that fades in (to opaque) or out (to clear) over fadeSpeed seconds of game
// time, and can load a scene once the fade is over.
class CameraFade : public Component {
public:
    enum class FadeDirection { In = 0, Out = 1 };

    Ref<Image> fadeOutUIImage;  // its red, green and blue stay as the scene set them
    float fadeSpeed = 0.8f;     // seconds for a whole fade; larger is slower

    // Start it with StartTask("FadeAndLoadScene", fade.FadeAndLoadScene(...)).
    Task FadeAndLoadScene(FadeDirection fadeDirection, std::string sceneToLoad);

private:
    Task Fade(FadeDirection fadeDirection);
    void SetColorImage(float& alpha, FadeDirection fadeDirection);
};

}  // namespace hh
