#pragma once

#include <string>

#include "platform/core/EngineSystem.h"

namespace hh {

// The defaults every tween starts from unless it says otherwise.
struct TweenSettings {
    std::string defaultEase = "outQuad";
    bool defaultUnscaledTime = false;
};

// The tween service of one engine. The tweens themselves run in its OnTweens phase.
class TweenSystem : public EngineSystem {
public:
    explicit TweenSystem(TweenSettings settings = {}) : settings_(std::move(settings)) {}
    const TweenSettings& Settings() const { return settings_; }

private:
    TweenSettings settings_;
};

// The library's entry point as game code calls it.
class Tweens {
public:
    // Makes sure the current engine has a tween service; one that exists keeps its settings.
    static TweenSystem& Init();
    static TweenSystem& Init(const TweenSettings& settings);
};

}  // namespace hh
