/*
 * Keeps the chosen formation number and turns it, with a follower's slot, into a place to stand.
 * Init publishes the panel through a file-wide pointer, OnGUI changes the choice through Select,
 * and SlotPosition rotates the leader-space result of SlotOffset into the world. Names and offsets
 * both wrap the formation number by nine, so the name table and the switch must keep the same
 * order.
 */
#include "platform/kits/formation/FormationSwitchPanel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/core/Transform.h"
#include "platform/ui/ImmediateGui.h"

namespace hh {
namespace {

constexpr std::array<const char*, 9> kNames{"Column", "Line",     "Wedge",         "Vee",       "Echelon Left",
                                            "Echelon Right", "Diamond", "Circle", "File Pairs"};

const FormationSwitchPanel* active = nullptr;

}  // namespace

// At least one formation is kept, so that current_ = 0 is a valid choice even for a count of zero
// or less.
FormationSwitchPanel::FormationSwitchPanel(int formationCount) : formationCount_(std::max(formationCount, 1)) {}

FormationSwitchPanel::~FormationSwitchPanel() {
    // Destroying any other panel leaves the active one in place; destroying the active one leaves
    // null until another Init.
    if (active == this) active = nullptr;
}

const FormationSwitchPanel* FormationSwitchPanel::Active() { return active; }

void FormationSwitchPanel::Init() {
    current_ = 0;
    active = this;
}

void FormationSwitchPanel::OnGUI() {
    if (Gui::Begin("Formations")) {
        for (int i = 0; i < formationCount_; ++i) {
            const std::string label = (i == current_ ? "> " : "") + FormationName(i) + "##formation" + std::to_string(i);
            if (Gui::Button(label)) Select(i);
        }
    }
    Gui::End();
}

void FormationSwitchPanel::Select(int formation) {
    if (formation >= 0 && formation < formationCount_) current_ = formation;
}

std::string FormationSwitchPanel::FormationName(int formation) {
    // The remainder of a negative number is negative in C++, so 9 is added before the second one:
    // -1 becomes 8.
    const int kind = ((formation % 9) + 9) % 9;
    const std::string name = kNames[static_cast<std::size_t>(kind)];
    // Repeats are numbered from 2: formation 9 is "Column 2", 18 is "Column 3".
    return formation >= 9 ? name + " " + std::to_string(formation / 9 + 1) : name;
}

glm::vec3 FormationSwitchPanel::SlotOffset(int slot, int count, float spacing) const {
    return SlotOffset(current_, slot, count, spacing);
}

glm::vec3 FormationSwitchPanel::SlotOffset(int formation, int slot, int count, float spacing) {
    const float s = spacing;
    const float n = static_cast<float>(slot + 1);
    const float side = slot % 2 == 0 ? 1.0f : -1.0f;  // alternate right and left
    // Slots pair up by rank: slot 3 has side -1 and rank 2, so a wedge at spacing 1.5 puts it at
    // (-3, 0, -3).
    const float rank = static_cast<float>(slot / 2 + 1);
    switch (((formation % 9) + 9) % 9) {
    case 0: return {0.0f, 0.0f, -n * s};                           // column behind the leader
    case 1: return {side * rank * s, 0.0f, 0.0f};                  // line abreast
    case 2: return {side * rank * s, 0.0f, -rank * s};             // wedge: a V behind
    case 3: return {side * rank * s, 0.0f, rank * s};              // vee: the V opens ahead
    case 4: return {-n * s, 0.0f, -n * s};                         // echelon to the left rear
    case 5: return {n * s, 0.0f, -n * s};                          // echelon to the right rear
    case 6: {                                                      // diamond: right, left, rear, repeat wider
        const float ring = static_cast<float>(slot / 3 + 1) * s;
        const std::array<glm::vec3, 3> corners{glm::vec3(ring, 0, -ring), glm::vec3(-ring, 0, -ring),
                                               glm::vec3(0, 0, -2.0f * ring)};
        return corners[static_cast<std::size_t>(slot % 3)];
    }
    case 7: {                                                      // circle round the leader
        // The half turn puts slot 0 straight behind the leader; of four, slot 1 then stands to the
        // left. The radius stays at two spacings whatever the count.
        const float angle = glm::radians(360.0f * static_cast<float>(slot) / static_cast<float>(std::max(count, 1)) + 180.0f);
        return {std::sin(angle) * 2.0f * s, 0.0f, std::cos(angle) * 2.0f * s};
    }
    default: return {side * 0.5f * s, 0.0f, -rank * s};            // file of pairs behind
    }
}

glm::vec3 FormationSwitchPanel::SlotPosition(const Transform& leader, int slot, int count, float spacing) const {
    const glm::vec3 forward = leader.Forward();
    // A leader looking straight up or down has no usable ground direction, and normalising it
    // would divide by almost zero, so world +Z stands in.
    const glm::vec3 flatForward = glm::length(glm::vec2(forward.x, forward.z)) > 1e-4f
                                      ? glm::normalize(glm::vec3(forward.x, 0.0f, forward.z))
                                      : glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 right{flatForward.z, 0.0f, -flatForward.x};
    const glm::vec3 offset = SlotOffset(slot, count, spacing);
    return leader.Position() + right * offset.x + flatForward * offset.z;
}

}  // namespace hh
