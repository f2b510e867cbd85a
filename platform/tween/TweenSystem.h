#pragma once

#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace hh {

class Object;

// The defaults every tween starts from unless it says otherwise.
struct TweenSettings {
    Ease defaultEase = Ease::OutQuad;  // what Ease::Default stands for
    bool defaultUnscaledTime = false;
};

// The tween service of one engine. The tweens themselves run in its OnTweens phase, after the
// frame's tasks, each on game time or on unscaled time.
//
// A tween created during a frame, before the tween phase, gets an update of no length in that
// phase (so it reads its start value there); one created later waits for the next frame. Either
// way it ends exactly its duration after its creation, in its own time.
class TweenSystem : public EngineSystem {
public:
    explicit TweenSystem(TweenSettings settings = {});
    ~TweenSystem() override;

    const TweenSettings& Settings() const { return settings_; }

    // Takes a new tween into the running set, with the settings' defaults.
    Tween Add(std::shared_ptr<detail::TweenState> tween);

    // Kills every running tween of that target; returns how many there were.
    int Kill(const Object& target, bool complete = false);
    void KillAll(bool complete = false);
    int ActiveCount() const;

    void OnTweens() override;

private:
    TweenSettings settings_;
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

}  // namespace hh
