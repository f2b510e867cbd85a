#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace hh {

class Transform;

// The formation kit's switch panel: a small window with one button per formation; the chosen
// formation tells the followers of a leader where to stand. Formations, in order: Column, Line,
// Wedge, Vee, Echelon Left, Echelon Right, Diamond, Circle, File Pairs (a count above nine
// repeats them).
class FormationSwitchPanel {
public:
    explicit FormationSwitchPanel(int formationCount);
    ~FormationSwitchPanel();
    FormationSwitchPanel(const FormationSwitchPanel&) = delete;
    FormationSwitchPanel& operator=(const FormationSwitchPanel&) = delete;

    // The panel initialised last and still alive: the one whose formation the followers keep.
    static const FormationSwitchPanel* Active();

    // Chooses the first formation and makes this the active panel.
    void Init();
    // Draws the window and takes its clicks; only inside an OnGUI pass.
    void OnGUI();

    int FormationCount() const { return formationCount_; }
    int Current() const { return current_; }
    // Out-of-range numbers are ignored.
    void Select(int formation);
    static std::string FormationName(int formation);

    // Where follower `slot` (0 first) of `count` stands in the chosen formation, in the leader's
    // space: +Z is ahead of the leader, +X to its right, in metres; `spacing` between neighbours.
    glm::vec3 SlotOffset(int slot, int count, float spacing = 1.5f) const;
    static glm::vec3 SlotOffset(int formation, int slot, int count, float spacing);
    // The same in world space, on the leader's ground.
    glm::vec3 SlotPosition(const Transform& leader, int slot, int count, float spacing = 1.5f) const;

private:
    int formationCount_;
    int current_ = 0;
};

}  // namespace hh
