#include "game/hud/SoundCaptionsHud.h"

#include <algorithm>
#include <vector>

#include "game/audio/ClipCaptions.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/settings/Settings.h"
#include "platform/ui/CaptionBar.h"

namespace hh {

bool SoundCaptionsHud::SettingOn() { return Settings::GetInt(kSettingKey, 0) != 0; }

void SoundCaptionsHud::Awake() {
    for (const ClipCaption& caption : kClipCaptions)
        captions_.SetText(std::string(caption.clip), std::string(caption.text), caption.placedOnly);
}

void SoundCaptionsHud::Start() {
    on_ = SettingOn();
    settled_ = false;
}

std::string SoundCaptionsHud::Format(const SoundCaptions::Line& line) {
    const std::string_view where = DirectionWord(line.direction);
    return where.empty() ? line.text : line.text + ", " + std::string(where);
}

void SoundCaptionsHud::LateUpdate() {
    const AudioSystem* audio = gameObject().engine().GetSystem<AudioSystem>();
    if (!on_ || !audio) {
        if (bar && !bar->Lines().empty()) bar->SetLines({});
        return;
    }
    // While the app is away the sound holds, and so do the captions.
    if (audio->Device().Paused()) return;
    // The level's first audio step hears from where the camera was built, before it takes its
    // place at the player: a zombie across the house would sound near.
    if (!settled_) {
        settled_ = true;
        return;
    }
    captions_.Hear(audio->HeardVoices(), audio->LastListenerPose(), gameObject().engine().GetClock().unscaledDeltaTime);
    if (!bar) return;
    std::vector<std::string> lines;
    for (const SoundCaptions::Line& line : captions_.Lines()) lines.push_back(Format(line));
    if (lines == bar->Lines()) return;
    // Each line as it first shows, for a run's log.
    for (const std::string& line : lines)
        if (std::ranges::find(bar->Lines(), line) == bar->Lines().end()) Log::Info("Caption: " + line);
    bar->SetLines(std::move(lines));
}

}  // namespace hh
