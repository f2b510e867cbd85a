#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace hh {

// The change-name panel: the player spells a name on the panel's letter keys and OK gives it to
// the main menu. Place it on the panel: each showing starts from the name the menu shows.
class NameEntry : public Component {
public:
    static constexpr std::size_t kMaxLength = 12;

    Ref<Text> entryText;  // the name being typed, with a caret
    Ref<Text> NameText;   // the menu's name display, where a new entry starts from
    Ref<GameObject> ChangeNamePannel;
    Ref<GameObject> Logo;

    NameEntry();

    void OnEnable() override;

    void TypeLetter(char letter);
    void Backspace();
    // Hands a non-empty name to the main menu and remembers that a name is set, so the next
    // start of the menu shows it; then closes the panel.
    void Submit();
    void Close();

    const std::string& Entry() const { return entry; }

private:
    std::string entry;

    void Refresh() const;
};

}  // namespace hh
