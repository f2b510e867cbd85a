#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hh {

// The loading screen: loads the gameplay scene (build index 2) in the background and shows the
// progress as a filling bar and a percentage.
class LoadingScriptHandler : public Component {
public:
    Ref<Image> LoadingBar;
    Ref<Text> LoadingProgress;

    void Start() override;

private:
    Task LoadAsychronously(int sceneIndex);
    void LoadLeve(int /*sceneIndex*/) {}  // an older entry point the screen no longer uses
};

// A background load reports 0.9 once the scene is built and only waits to be switched in: that
// counts as complete. Clamped to [0, 1].
float LoadingFraction(float loadProgress);
// The fraction as a percentage in the general number form, up to 7 significant digits: "50%".
std::string LoadingPercentText(float fraction);

}  // namespace hh
