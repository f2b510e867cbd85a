#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hh {

// The level's countdown: one tick per second of game time lowers the remaining seconds and the
// battery gauge by one step, colours the gauge, and fails the level once the gauge is empty.
// The arithmetic is single precision on purpose: the colour changes depend on its rounding.
class TimerScript : public Component {
public:
    static inline Ref<TimerScript> Instance;
    static constexpr glm::vec4 kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    static constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

    float timeLeft = 10.0f;
    Ref<Text> text;
    bool clock = false;
    Ref<Image> BatteryImg;
    bool LevelCompleteOrFailed = false;
    float decrementImgVal = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void DecreaseBattery();

    // The step that empties the gauge over the seconds left now; the player's movement calls it
    // when a sprint ends.
    void RecomputeStep();

private:
    void UpdateTimer();
    Task Wait();

    float mins = 0.0f;
    float secs = 0.0f;
};

}  // namespace hh
