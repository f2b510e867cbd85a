/*
 * Flips the stored captions setting and rereads it for the label; a level already started keeps
 * the value it read in its Start.
 */
#include "game/hud/CaptionsToggle.h"

#include <string>

#include "game/hud/SoundCaptionsHud.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"

namespace hh {

void CaptionsToggle::Toggle() {
    Settings::SetInt(std::string(SoundCaptionsHud::kSettingKey), SoundCaptionsHud::SettingOn() ? 0 : 1);
    Show();
}

void CaptionsToggle::Show() {
    if (label) label->text = SoundCaptionsHud::SettingOn() ? "CAPTIONS ON" : "CAPTIONS OFF";
}

}  // namespace hh
