#pragma once

#include <string>
#include <string_view>

#include "platform/audio/SoundCaptions.h"
#include "platform/core/Component.h"

namespace hh {

class CaptionBar;

// Says on screen what the player hears, for players who cannot hear it: every sound of the clip
// captions table (game/audio/ClipCaptions.h) that reaches the listener shows on the bar with where it
// comes from ("Zombie growling, left"), while the "Captions" setting is on. The setting is read
// when the level starts; the settings panel changes it.
class SoundCaptionsHud : public Component {
public:
    static constexpr std::string_view kSettingKey = "Captions";
    static bool SettingOn();

    Ref<CaptionBar> bar;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    bool On() const { return on_; }
    const SoundCaptions& Captions() const { return captions_; }
    // The line as shown: the caption, then its direction after a comma.
    static std::string Format(const SoundCaptions::Line& line);

private:
    SoundCaptions captions_;
    bool on_ = false;
    bool settled_ = false;
};

}  // namespace hh
