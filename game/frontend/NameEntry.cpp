#include "game/frontend/NameEntry.h"

#include <cctype>

#include "game/core/SettingsKeys.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/Show.h"
#include "platform/core/Log.h"
#include "platform/settings/Settings.h"

namespace hh {

NameEntry::NameEntry() {
    ExposeMethod("Backspace", [this] { Backspace(); });
    ExposeMethod("Submit", [this] { Submit(); });
    ExposeMethod("Close", [this] { Close(); });
}

void NameEntry::OnEnable() {
    entry = NameText ? NameText->text : std::string();
    if (entry.size() > kMaxLength) entry.resize(kMaxLength);
    Refresh();
}

void NameEntry::TypeLetter(char letter) {
    if (entry.size() >= kMaxLength || !std::isalpha(static_cast<unsigned char>(letter))) return;
    entry += static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    Refresh();
}

void NameEntry::Backspace() {
    if (!entry.empty()) entry.pop_back();
    Refresh();
}

// The menu records the name but nothing else marks it as set, and the menu shows a stored name
// only once it is: without the mark the player's name would be gone at the next start.
void NameEntry::Submit() {
    if (entry.empty()) return;
    if (MainMenuHandler::Instance)
        MainMenuHandler::Instance->UpdatePlayerName(entry);
    else
        Debug::LogWarning("NameEntry: no main menu to take the name " + entry);
    Settings::SetString(SettingsKeys::SetPlayerName, "yes");
    Close();
}

void NameEntry::Close() {
    Hide(ChangeNamePannel);
    Show(Logo);
}

void NameEntry::Refresh() const {
    if (entryText) entryText->text = entry + (entry.size() < kMaxLength ? "_" : "");
}

}  // namespace hh
