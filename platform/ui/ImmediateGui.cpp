/*
 * Forwards the Gui controls to Dear ImGui while a pass is open, and otherwise does nothing. The
 * pass state is one static shared by the whole process; UiDrawSystem opens it once the frame has
 * started and closes it before rendering. Begin and End keep a window count there, so closing can
 * end whatever is left.
 */
#include "platform/ui/ImmediateGui.h"

#include <string>

#include <imgui.h>

#include "platform/ui/detail/GuiPass.h"

namespace hh {
namespace {

struct Pass {
    bool open = false;
    int windows = 0;  // Begin calls not yet ended
};

Pass& CurrentPass() {
    static Pass pass;
    return pass;
}

}  // namespace

namespace detail {

void OpenGuiPass() { CurrentPass() = {true, 0}; }

void CloseGuiPass() {
    Pass& pass = CurrentPass();
    for (; pass.windows > 0; --pass.windows) ImGui::End();
    pass.open = false;
}

}  // namespace detail

bool Gui::IsAvailable() { return CurrentPass().open; }

bool Gui::Begin(std::string_view title) {
    Pass& pass = CurrentPass();
    if (!pass.open) return false;
    // Counted even when Dear ImGui reports the window collapsed, since its End is due either way.
    ++pass.windows;
    return ImGui::Begin(std::string(title).c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize);
}

void Gui::End() {
    Pass& pass = CurrentPass();
    // An End without a counted Begin is dropped, so it cannot unbalance Dear ImGui's window stack.
    if (!pass.open || pass.windows == 0) return;
    --pass.windows;
    ImGui::End();
}

void Gui::Label(std::string_view text) {
    if (!IsAvailable()) return;
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

void Gui::Label(float x, float y, float width, float height, std::string_view text) {
    if (!IsAvailable()) return;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const ImVec2 size = ImGui::CalcTextSize(begin, end);
    ImDrawList* list = ImGui::GetForegroundDrawList();
    // A text 20 high in a rectangle at y 100, 40 high, starts at 100 + (40 - 20) * 0.5 = 110; a
    // taller text starts above the rectangle and is clipped.
    const ImVec2 from{x, y + (height - size.y) * 0.5f};
    list->PushClipRect({x, y}, {x + width, y + height}, false);
    list->AddText(from, ImGui::GetColorU32(ImGuiCol_Text), begin, end);
    list->PopClipRect();
}

bool Gui::Button(std::string_view label) { return IsAvailable() && ImGui::Button(std::string(label).c_str()); }

bool Gui::Toggle(std::string_view label, bool& value) {
    return IsAvailable() && ImGui::Checkbox(std::string(label).c_str(), &value);
}

bool Gui::Slider(std::string_view label, float& value, float min, float max) {
    return IsAvailable() && ImGui::SliderFloat(std::string(label).c_str(), &value, min, max, "%.2f",
                                               ImGuiSliderFlags_AlwaysClamp);
}

void Gui::SameLine() {
    if (IsAvailable()) ImGui::SameLine();
}

}  // namespace hh
