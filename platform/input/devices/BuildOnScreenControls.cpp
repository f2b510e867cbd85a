#include "platform/input/devices/BuildOnScreenControls.h"

#include <algorithm>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/devices/LookPad.h"
#include "platform/input/devices/OnScreenControlsGroup.h"
#include "platform/input/devices/OnScreenControlsLayout.h"
#include "platform/input/devices/VirtualButton.h"
#include "platform/input/devices/VirtualJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hh {
namespace {

// Pale and see-through: the controls sit over a dark house the player must still see.
constexpr glm::vec4 kFace{1.0f, 1.0f, 1.0f, 0.18f};
constexpr glm::vec4 kKnob{1.0f, 1.0f, 1.0f, 0.35f};
constexpr glm::vec4 kPicture{1.0f, 1.0f, 1.0f, 0.8f};
constexpr glm::vec4 kLabel{0.89f, 0.86f, 0.78f, 0.9f};

struct ButtonPlace {
    const char* button;
    const char* label;
    glm::vec2 anchor;
    float sizeDp;
    glm::vec2 landscapeDp;  // the centre from the corner, inwards
    glm::vec2 portraitDp;
};

// Thumb reach on a phone: in landscape the most used buttons nearest the right corner, in portrait
// a column up the right edge above FIRE, clear of the joystick. Laid out for the smallest screen
// the game expects, 274 x 488 dp (1280x720 at 420 dpi), each button's name beneath it included.
constexpr ButtonPlace kButtons[] = {
    {"Fire1", "FIRE", {1, 0}, 80, {60, 68}, {60, 68}},
    {"Jump", "JUMP", {1, 0}, 56, {150, 54}, {52, 156}},
    {"Use", "USE", {1, 0}, 56, {140, 140}, {52, 238}},
    {"Crouch", "CROUCH", {1, 0}, 56, {56, 160}, {52, 320}},
    {"Sprint", "RUN", {0, 0}, 56, {180, 54}, {76, 210}},
    {"CameraToggle", "VIEW", {1, 1}, 48, {120, 36}, {120, 36}},
    {"Pause", "PAUSE", {1, 1}, 48, {44, 36}, {44, 36}},
};
constexpr float kStickDp = 120.0f;
constexpr glm::vec2 kStickLandscapeDp{76, 76};
constexpr glm::vec2 kStickPortraitDp{76, 100};
constexpr float kThumbShare = 0.45f;
// On the 1920x1080 reference canvas the joystick is 340 units across (a full push 170 units from
// its centre) wherever the screen's density would make it smaller: the travel a thumb learnt on a
// tablet or a touch monitor does not change with the display's reported density.
constexpr float kStickCanvasUnits = 340.0f;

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

void AddFace(GameObject& object, const SpritePtr& sprite, glm::vec4 plain, bool catchesPointer = true) {
    Image& image = object.AddComponent<Image>();
    image.sprite = sprite;
    image.color = sprite ? kPicture : plain;
    image.raycastTarget = catchesPointer;
}

}  // namespace

// Compares against each component's current `button` value, so a control given another button
// after the build is found under its new name. The first match wins.
VirtualButton* OnScreenControlSet::ButtonFor(std::string_view inputButton) const {
    const auto found = std::ranges::find_if(buttons, [&](const VirtualButton* b) { return b->button == inputButton; });
    return found == buttons.end() ? nullptr : *found;
}

OnScreenControlSet BuildOnScreenControls(Scene& scene, GameObject& canvas, const OnScreenControlsLook& look) {
    OnScreenControlSet set;
    GameObject& group = Place(scene, canvas, "TouchControls", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    group.AddComponent<OnScreenControlsGroup>();
    set.group = &group;

    // First, so that everything else in the group is drawn, and found, over it.
    set.lookPad = &Place(scene, group, "LookPad", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}).AddComponent<LookPad>();

    std::vector<OnScreenControlsLayout::Spot> spots;
    GameObject& stick = Place(scene, group, "MoveJoystick", {0, 0}, {0, 0}, {0, 0}, {0, 0});
    AddFace(stick, look.stick, kFace);
    GameObject& knob = Place(scene, stick, "Knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AddFace(knob, look.thumb, kKnob, false);  // the joystick takes the finger, wherever on it the finger lands
    set.joystick = &stick.AddComponent<VirtualJoystick>();
    set.joystick->knob = knob.GetComponent<RectTransform>();
    spots.push_back({.rect = stick.GetComponent<RectTransform>(),
                     .anchor = {0, 0},
                     .sizeDp = kStickDp,
                     .landscapeDp = kStickLandscapeDp,
                     .portraitDp = kStickPortraitDp,
                     .knobShare = kThumbShare,
                     .knob = knob.GetComponent<RectTransform>()});

    for (const ButtonPlace& place : kButtons) {
        GameObject& object = Place(scene, group, std::string("Touch ") + place.button, place.anchor, place.anchor,
                                   {0, 0}, {0, 0});
        AddFace(object, look.button ? look.button(place.button) : nullptr, kFace);
        VirtualButton& button = object.AddComponent<VirtualButton>();
        button.button = place.button;
        set.buttons.push_back(&button);

        GameObject& label = Place(scene, object, std::string("Touch ") + place.button + " Label", {0.5f, 0}, {0.5f, 0},
                                  {0, 0}, {0, 0});
        Text& text = label.AddComponent<Text>();
        text.text = place.label;
        text.alignment = TextAlignment::MiddleCenter;
        text.color = kLabel;
        text.raycastTarget = false;
        spots.push_back({.rect = object.GetComponent<RectTransform>(),
                         .label = text,
                         .anchor = place.anchor,
                         .sizeDp = place.sizeDp,
                         .landscapeDp = place.landscapeDp,
                         .portraitDp = place.portraitDp});
    }
    OnScreenControlsLayout& layout = group.AddComponent<OnScreenControlsLayout>();
    layout.spots = std::move(spots);
    layout.minUnitsPerDp = kStickCanvasUnits / kStickDp;
    layout.LayOut();
    return set;
}

}  // namespace hh
