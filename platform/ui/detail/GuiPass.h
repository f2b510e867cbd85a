#pragma once

namespace hh::detail {

// The UiDrawSystem brackets the components' OnGUI pass with these, inside a Dear ImGui frame.
void OpenGuiPass();
// Ends the windows an OnGUI left open (it threw between Begin and End, or forgot End): Dear ImGui
// would otherwise refuse to finish the frame.
void CloseGuiPass();

}  // namespace hh::detail
