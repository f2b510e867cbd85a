#pragma once

// The pieces the menu scenes are made of: one dark style, the anchors, and the canvas parts every
// panel uses. Everything is laid out in 1920×1080 reference units on canvases that keep the whole
// reference rectangle on any screen. Each element is pinned to the edge or corner it belongs to and
// offset inwards from there, and every panel sits centred inside the reference rectangle, so a
// wider or taller screen only moves elements apart. A screen too small in dp for that (a small
// phone) gets each element's compact place instead (CompactLayout), in dp: fewer, bigger elements
// on a body that fills the screen.
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "game/scenes/Call.h"
#include "game/scenes/CanvasBuilder.h"

namespace hh {

// One dark style: deep charcoal, bone white, blood red.
inline constexpr glm::vec4 kMenuWhite{1.0f};
inline constexpr glm::vec4 kMenuBone{0.89f, 0.86f, 0.78f, 1.0f};
inline constexpr glm::vec4 kMenuBlood{0.68f, 0.06f, 0.05f, 1.0f};
inline constexpr glm::vec4 kMenuBackdrop{0.03f, 0.03f, 0.035f, 0.86f};
inline constexpr glm::vec4 kMenuLockShade{0.02f, 0.02f, 0.02f, 0.72f};

namespace anchor {
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 kBottomRight{1.0f, 0.0f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f};
inline constexpr glm::vec2 kRight{1.0f, 0.5f};
}  // namespace anchor

class MenuUi {
public:
    explicit MenuUi(Scene& scene) : ui(scene) {}

    CanvasBuilder ui;

    Image& Picture(GameObject& object, std::string_view sprite, bool catchesPointer = false);
    Text& Caption(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                  std::string text, int fontSize, glm::vec4 color = kMenuBone);
    Button& TextButton(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size, std::string label, std::function<void()> onClick, int fontSize = 40,
                       std::string_view face = "button_face");
    // The icons are round badges, so the icon is the button's own face (and the switches change it).
    Button& IconButton(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position, float size,
                       std::string_view icon, std::function<void()> onClick);
    // A panel over the whole screen: a backdrop that keeps taps off whatever lies beneath, and the
    // body as its first child, centred in the reference rectangle.
    GameObject& Modal(const std::string& name, GameObject& parent, glm::vec2 bodySize, const std::string& title);
    static GameObject& BodyOf(GameObject& panel) { return panel.transform.GetChild(0).gameObject(); }
    GameObject& Background(GameObject& canvas);

    // Compact places shared by the panels: a modal's body of that size in dp on a small landscape
    // and portrait screen, with its title (if any) at the top; a back or close button in the
    // body's top-left corner; a title at the top of a body, clear of such a button if it has one.
    void CompactModal(GameObject& panel, glm::vec2 landscapeDp, glm::vec2 portraitDp, bool cornerButton = true);
    void CompactCorner(GameObject& button);
    void CompactTitle(GameObject& title, bool cornerButton = true);
};

}  // namespace hh
