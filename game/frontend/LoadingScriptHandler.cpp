#include "game/frontend/LoadingScriptHandler.h"

#include <algorithm>
#include <cstdio>

#include "game/core/SceneNames.h"
#include "platform/scene/SceneLoader.h"

namespace hh {

float LoadingFraction(float loadProgress) { return std::clamp(loadProgress / 0.9f, 0.0f, 1.0f); }

std::string LoadingPercentText(float fraction) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g%%", static_cast<double>(fraction * 100.0f));
    return text;
}

void LoadingScriptHandler::Start() {
    StartTask("LoadAsychronously", LoadAsychronously(SceneNames::GameplayBuildIndex));
}

// Ends when the load is done; the finished load replaces this scene, and the task with it.
Task LoadingScriptHandler::LoadAsychronously(int sceneIndex) {
    const std::shared_ptr<const AsyncOperation> operation = SceneManager::LoadSceneAsync(sceneIndex);
    if (!operation) co_return;  // the loader has already said what is missing
    while (!operation->IsDone()) {
        const float fraction = LoadingFraction(operation->Progress());
        if (LoadingBar) LoadingBar->SetFillAmount(fraction);
        if (LoadingProgress) LoadingProgress->text = LoadingPercentText(fraction);
        co_await NextFrame();
    }
}

}  // namespace hh
