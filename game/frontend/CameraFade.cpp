#include "game/frontend/CameraFade.h"

#include "platform/core/Time.h"
#include "platform/scene/SceneLoader.h"

namespace hh {

Task CameraFade::FadeAndLoadScene(FadeDirection fadeDirection, std::string sceneToLoad) {
    co_await Fade(fadeDirection);
    SceneManager::LoadScene(sceneToLoad);
}

// The last alpha written is the last one still inside [0, 1]; the overlay is not forced to the end.
Task CameraFade::Fade(FadeDirection fadeDirection) {
    if (!fadeOutUIImage) co_return;
    if (fadeDirection == FadeDirection::Out) {
        float alpha = 1.0f;
        while (alpha >= 0.0f) {
            SetColorImage(alpha, fadeDirection);
            co_await NextFrame();
        }
        if (fadeOutUIImage) fadeOutUIImage->SetEnabled(false);
    } else {
        float alpha = 0.0f;
        fadeOutUIImage->SetEnabled(true);
        while (alpha <= 1.0f) {
            SetColorImage(alpha, fadeDirection);
            co_await NextFrame();
        }
    }
}

void CameraFade::SetColorImage(float& alpha, FadeDirection fadeDirection) {
    const bool out = fadeDirection == FadeDirection::Out;
    const float past = out ? -1.0f : 2.0f;  // a value that ends the fade's loop
    if (!fadeOutUIImage) {
        alpha = past;  // the overlay is gone: nothing is left to fade
        return;
    }
    if (fadeSpeed <= 0.0f) {
        // A fade of no length lands on its end at once; a step of 1 / 0 would leave a fade in clear.
        fadeOutUIImage->color.a = out ? 0.0f : 1.0f;
        alpha = past;
        return;
    }
    fadeOutUIImage->color.a = alpha;
    const float step = Time::DeltaTime() * (1.0f / fadeSpeed);
    alpha += out ? -step : step;
}

}  // namespace hh
