#pragma once

#include <string_view>

namespace hh {

// Immediate-mode panels for a component's OnGUI: debug overlays, cheat menus, tools. Call them only
// from OnGUI; they draw on top of every canvas. Outside the GUI pass, or in a run without a
// UiDrawSystem (headless tests), every call does nothing and answers false.
//
//     void OnGUI() override {
//         if (Gui::Begin("Debug")) {
//             Gui::Label("Level " + std::to_string(level));
//             if (Gui::Button("Skip")) Skip();
//             Gui::Toggle("God mode", godMode);
//         }
//         Gui::End();
//     }
//
// Labels name their control within a window; two controls of the same window with the same label
// are one control to the GUI, so give them distinct labels ("Reset##a" shows "Reset" and is told
// apart by what follows "##").
class Gui {
public:
    // Opens a window, placed and sized to its contents; true when its contents show (false when it
    // is collapsed). Call End either way.
    static bool Begin(std::string_view title);
    static void End();

    static void Label(std::string_view text);
    // A label at a place of its own, outside any window: `text` in the rectangle at (x, y), of
    // size width × height, in pixels from the screen's top left, left-aligned and centred
    // vertically (several lines stack about the middle).
    static void Label(float x, float y, float width, float height, std::string_view text);
    // True in the frame the button is clicked.
    static bool Button(std::string_view label);
    // A check box bound to `value`; true in the frame it changes.
    static bool Toggle(std::string_view label, bool& value);
    // A slider bound to `value`, kept in [min, max]; true while it changes.
    static bool Slider(std::string_view label, float& value, float min, float max);
    // The next control goes to the right of the last one instead of below it.
    static void SameLine();

    // True inside the GUI pass of an engine that draws the interface.
    static bool IsAvailable();
};

}  // namespace hh
