/*
 * Builds the touch controls as a tree of scene objects under one group and returns pointers to the
 * parts. Place creates each object with its rectangle, AddFace makes it visible and decides
 * whether it catches the pointer, and the builder then adds the input component. The fixed buttons
 * come from a table, so adding one there is enough to have it built, labelled and listed in the
 * result. Creation order matters, since later siblings lie over earlier ones.
 */
#include "platform/input/devices/BuildOnScreenControls.h"

#include <algorithm>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/devices/LookPad.h"
#include "platform/input/devices/OnScreenControlsGroup.h"
#include "platform/input/devices/VirtualButton.h"
#include "platform/input/devices/VirtualJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hh {
namespace {

// Pale and see-through: the controls sit over a dark house the player must still see.
constexpr glm::vec4 kFace{1.0f, 1.0f, 1.0f, 0.18f};
// About twice as opaque as the face, so the knob stands out on the stick beneath it.
constexpr glm::vec4 kKnob{1.0f, 1.0f, 1.0f, 0.35f};
constexpr glm::vec4 kLabel{1.0f, 1.0f, 1.0f, 0.8f};

// `button` is the input button name and also goes into the object names, while `label` is display
// text alone: Sprint shows as RUN. The position is an offset from the anchor corner, so {1, 0}
// with {-200, 200} puts Fire1 200 units in from the right edge and 200 up from the bottom.
struct ButtonPlace {
    const char* button;
    const char* label;
    glm::vec2 anchor;
    glm::vec2 position;
    float size;
};

// Thumb reach on a phone held in landscape: the most used buttons nearest the right corner.
constexpr ButtonPlace kButtons[] = {
    {"Fire1", "FIRE", {1, 0}, {-200, 200}, 220},
    {"Jump", "JUMP", {1, 0}, {-440, 130}, 150},
    {"Use", "USE", {1, 0}, {-420, 330}, 150},
    {"Crouch", "CROUCH", {1, 0}, {-180, 440}, 130},
    {"Sprint", "RUN", {0, 0}, {560, 130}, 150},
    {"CameraToggle", "VIEW", {1, 1}, {-290, -90}, 120},
    {"Pause", "II", {1, 1}, {-100, -90}, 120},
};

// Equal anchors pin the object to one point of its parent and `size` is then its full size;
// anchors {0, 0} to {1, 1} with zero size stretch it over the whole parent.
GameObject& Place(Scene& scene, GameObject& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                  glm::vec2 position, glm::vec2 size) {
    GameObject& object = scene.CreateObject(name);
    object.transform.SetParent(&parent.transform, false);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

void AddFace(GameObject& object, glm::vec4 color, bool catchesPointer = true) {
    Image& image = object.AddComponent<Image>();
    image.color = color;
    image.raycastTarget = catchesPointer;
}

}  // namespace

// Compares against each component's current `button` value, so a control given another button
// after the build is found under its new name. The first match wins.
VirtualButton* OnScreenControlSet::ButtonFor(std::string_view inputButton) const {
    const auto found = std::ranges::find_if(buttons, [&](const VirtualButton* b) { return b->button == inputButton; });
    return found == buttons.end() ? nullptr : *found;
}

OnScreenControlSet BuildOnScreenControls(Scene& scene, GameObject& canvas) {
    OnScreenControlSet set;
    GameObject& group = Place(scene, canvas, "TouchControls", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    group.AddComponent<OnScreenControlsGroup>();
    set.group = &group;

    // First, so that everything else in the group is drawn, and found, over it.
    set.lookPad = &Place(scene, group, "LookPad", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}).AddComponent<LookPad>();

    GameObject& stick = Place(scene, group, "MoveJoystick", {0, 0}, {0, 0}, {270, 270}, {340, 340});
    AddFace(stick, kFace);
    GameObject& knob = Place(scene, stick, "Knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 150});
    AddFace(knob, kKnob, false);  // the joystick takes the finger, wherever on it the finger lands
    set.joystick = &stick.AddComponent<VirtualJoystick>();
    // Place has already given the knob its RectTransform, so this lookup has one to find.
    set.joystick->knob = knob.GetComponent<RectTransform>();

    for (const ButtonPlace& place : kButtons) {
        // The one anchor serves as both minimum and maximum, which keeps the button square at
        // `size` whatever the canvas measures.
        GameObject& object = Place(scene, group, std::string("Touch ") + place.button, place.anchor, place.anchor,
                                   place.position, {place.size, place.size});
        AddFace(object, kFace);
        VirtualButton& button = object.AddComponent<VirtualButton>();
        button.button = place.button;
        set.buttons.push_back(&button);

        GameObject& label = Place(scene, object, std::string("Touch ") + place.button + " Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        Text& text = label.AddComponent<Text>();
        text.text = place.label;
        text.fontSize = 34;
        text.alignment = TextAlignment::MiddleCenter;
        text.color = kLabel;
        // The label stretches over the whole button and lies on top of it, so it must let the
        // pointer through to the face below.
        text.raycastTarget = false;
    }
    return set;
}

}  // namespace hh
