/*
 * Builds the hidden name panel: a modal whose body holds a field, a letter keyboard, DEL, OK, a
 * hint and a close button. One NameEntry on the panel receives the presses, and the builder hands
 * it the text to write into and the panel it belongs to. Full-size places are in reference units
 * and compact ones in dp, so a change to the keyboard's grid has to be made in three sets of
 * numbers.
 */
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
    // On a small landscape screen: the field with DEL and OK in the top row beside the close button,
    // the letters nine to a row beneath, no title. On a portrait one: the title, the field, and the
    // letters five to a row, DEL and OK after Z.
    m.ui.CompactGroup(panel, 100);
    m.CompactModal(panel, {480, 266}, {266, 480});
    // CompactModal has just found this same title by name and given it a place for both layouts,
    // so the loop has to come after it. Landscape hides the title because the field's row takes
    // the top of the body.
    for (Transform* child : body.transform.Children())
        if (child->gameObject().name == "ChangeNamePannel Title")
            m.ui.Compact(child->gameObject(), CompactPlace::Hidden(), CompactPlace::At(kTop, {24, -36}, {184, 32}, 16));
    GameObject& field = m.ui.Rect("NameField", body, kCentre, {0, 200}, {800, 110});
    m.Picture(field, "bar_frame");
    m.ui.Compact(field, CompactPlace::At(kCentre, {-59, 105}, {246, 48}), CompactPlace::At(kCentre, {0, 152}, {250, 48}));
    entry.entryText = m.Caption("NameFieldText", field, kCentre, {0, 0}, {760, 100}, "_", 56);
    m.ui.Compact(entry.entryText->gameObject(), CompactPlace::At(kCentre, {0, 0}, {230, 44}, 20));
    entry.ChangeNamePannel = panel;
    Ref<NameEntry> entryRef(entry);
    // The input layer has no text entry, so the panel is its own keyboard.
    for (int i = 0; i < 26; ++i) {
        const char letter = static_cast<char>('A' + i);
        // Ten keys to a row, 125 units apart. Z has i = 25, so column 5 and row 2 put it at x
        // 62.5, y -180. Its right edge at 117.5 leaves the usual 15-unit gap before DEL, which
        // starts at 132.5.
        const float column = static_cast<float>(i % 10);
        const float row = static_cast<float>(i / 10);
        Button& key = m.TextButton(
            std::string("Key ") + letter, body, kCentre, {-562.5f + 125.0f * column, 60.0f - 120.0f * row}, {110, 100},
            std::string(1, letter),
            [entryRef, letter] {
                // The lambda keeps its own copies of the Ref and the letter, and a press does
                // nothing once the Ref is empty.
                if (entryRef) entryRef->TypeLetter(letter);
            },
            48, "button_tile");
        m.ui.Compact(key.gameObject(),
                     CompactPlace::At(kCentre, {-212.0f + 53.0f * static_cast<float>(i % 9), 44.0f - 53.0f * static_cast<float>(i / 9)},
                                      {50, 50}, 20),
                     CompactPlace::At(kCentre, {-104.0f + 52.0f * static_cast<float>(i % 5), 96.0f - 52.0f * static_cast<float>(i / 5)},
                                      {48, 48}, 20));
    }
    Button& backspace =
        m.TextButton("Key Delete", body, kCentre, {250, -180}, {235, 100}, "DEL", Call(entry, &NameEntry::Backspace));
    // In portrait Z falls in row 5, column 0, at y 96 - 260 = -164, which is the line DEL and OK
    // share; a new step or row length means moving both.
    m.ui.Compact(backspace.gameObject(), CompactPlace::At(kCentre, {108, 105}, {72, 48}, 16),
                 CompactPlace::At(kCentre, {-26, -164}, {100, 48}, 16));
    Button& submit = m.TextButton("Key OK", body, kCentre, {500, -180}, {235, 100}, "OK", Call(entry, &NameEntry::Submit));
    m.ui.Compact(submit.gameObject(), CompactPlace::At(kCentre, {188, 105}, {72, 48}, 16),
                 CompactPlace::At(kCentre, {78, -164}, {100, 48}, 16));
    Text& hint = m.Caption("NameHint", body, kCentre, {0, -330}, {1000, 70}, "Tap the letters, then OK.", 34);
    m.ui.Compact(hint.gameObject(), CompactPlace::At(kCentre, {0, -110}, {400, 24}, 13),
                 CompactPlace::At(kCentre, {0, -214}, {250, 24}, 13));
    Button& close =
        m.IconButton("ChangeNameClose", body, kTopLeft, {100, -100}, 130, "icon_back", Call(entry, &NameEntry::Close));
    m.ui.Compact(close.gameObject(), CompactPlace::At(kTopLeft, {28, -28}, {48, 48}));
    panel.SetActive(false);
    return {panel, entry};
}

}  // namespace hh
