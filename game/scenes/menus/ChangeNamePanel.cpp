#include <string>

#include "game/frontend/NameEntry.h"
#include "game/scenes/menus/MenuPanels.h"
#include "game/scenes/menus/MenuUi.h"

namespace hh {

using namespace anchor;

ChangeNamePanelHandles BuildChangeNamePanel(MenuUi& m, GameObject& canvas) {
    GameObject& panel = m.Modal("ChangeNamePannel", canvas, {1500, 860}, "YOUR NAME");
    GameObject& body = MenuUi::BodyOf(panel);
    auto& entry = panel.AddComponent<NameEntry>();
    GameObject& field = m.ui.Rect("NameField", body, kCentre, {0, 200}, {800, 110});
    m.Picture(field, "bar_frame");
    entry.entryText = m.Caption("NameFieldText", field, kCentre, {0, 0}, {760, 100}, "_", 56);
    entry.ChangeNamePannel = panel;
    Ref<NameEntry> entryRef(entry);
    // The input layer has no text entry, so the panel is its own keyboard.
    for (int i = 0; i < 26; ++i) {
        const char letter = static_cast<char>('A' + i);
        const float column = static_cast<float>(i % 10);
        const float row = static_cast<float>(i / 10);
        m.TextButton(
            std::string("Key ") + letter, body, kCentre, {-562.5f + 125.0f * column, 60.0f - 120.0f * row}, {110, 100},
            std::string(1, letter),
            [entryRef, letter] {
                if (entryRef) entryRef->TypeLetter(letter);
            },
            48, "button_tile");
    }
    m.TextButton("Key Delete", body, kCentre, {250, -180}, {235, 100}, "DEL", Call(entry, &NameEntry::Backspace));
    m.TextButton("Key OK", body, kCentre, {500, -180}, {235, 100}, "OK", Call(entry, &NameEntry::Submit));
    m.Caption("NameHint", body, kCentre, {0, -330}, {1000, 70}, "Tap the letters, then OK.", 34);
    m.IconButton("ChangeNameClose", body, kTopLeft, {100, -100}, 130, "icon_back", Call(entry, &NameEntry::Close));
    panel.SetActive(false);
    return {panel, entry};
}

}  // namespace hh
