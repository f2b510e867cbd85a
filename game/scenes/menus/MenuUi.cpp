/*
 * Makes the shared parts of the menu scenes on top of CanvasBuilder: pictures, captions, buttons,
 * modals and their compact places. Buttons and modals are put together from Picture and Caption or
 * a text label. Some callers depend on the resulting tree: a text button's label is its first
 * child, a modal's body is its first child, and the title is found by its name. Keep those orders
 * and names when changing a part.
 */
#include "game/scenes/menus/MenuUi.h"

#include "game/frontend/CoverCanvas.h"
#include "game/frontend/SpriteCatalog.h"

namespace hh {

using namespace anchor;

// The flag is written in both cases, so a plain picture lets taps through to what lies beneath
// unless the caller asks otherwise.
Image& MenuUi::Picture(GameObject& object, std::string_view sprite, bool catchesPointer) {
    Image& image = ui.AddImage(object, kMenuWhite);
    image.sprite = MenuSprite(sprite);
    image.raycastTarget = catchesPointer;
    return image;
}

Text& MenuUi::Caption(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                      glm::vec2 size, std::string text, int fontSize, glm::vec4 color) {
    Text& label = ui.AddText(ui.Rect(name, parent, anchor, position, size), std::move(text), fontSize);
    label.color = color;
    return label;
}

Button& MenuUi::TextButton(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, std::string label, std::function<void()> onClick, int fontSize,
                           std::string_view face) {
    GameObject& object = ui.Rect(name, parent, anchor, position, size);
    Picture(object, face, true);
    Button& button = object.AddComponent<Button>();
    // An empty function is skipped, so a caller may pass nullptr and add its listener later.
    if (onClick) button.onClick.AddPersistentListener(std::move(onClick));
    // The label fills the button, so it follows when a compact place resizes it.
    Text& text = ui.AddText(ui.Fill(name + " Label", object), std::move(label), fontSize);
    text.color = kMenuBone;
    return button;
}

Button& MenuUi::IconButton(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                           float size, std::string_view icon, std::function<void()> onClick) {
    GameObject& object = ui.Rect(name, parent, anchor, position, {size, size});
    Picture(object, icon, true);
    Button& button = object.AddComponent<Button>();
    if (onClick) button.onClick.AddPersistentListener(std::move(onClick));
    return button;
}

GameObject& MenuUi::Modal(const std::string& name, GameObject& parent, glm::vec2 bodySize, const std::string& title) {
    GameObject& panel = ui.Fill(name, parent);
    ui.AddImage(panel, kMenuBackdrop);
    // Must stay the panel's first child, because BodyOf takes child 0.
    GameObject& body = ui.Rect(name + " Body", panel, kCentre, {0, 0}, bodySize);
    Picture(body, "panel_background", true);
    // An empty title makes no caption, and CompactModal then finds nothing to place.
    if (!title.empty()) Caption(name + " Title", body, kTop, {0, -80}, {700, 100}, title, 60, kMenuBlood);
    return panel;
}

GameObject& MenuUi::Background(GameObject& canvas) {
    GameObject& background = ui.Fill("Background", canvas);
    Picture(background, "menu_background");
    background.AddComponent<CoverCanvas>().focus = {0.74f, 0.45f};  // the house
    return background;
}

void MenuUi::CompactModal(GameObject& panel, glm::vec2 landscapeDp, glm::vec2 portraitDp, bool cornerButton) {
    GameObject& body = BodyOf(panel);
    ui.Compact(body, CompactPlace::At(kCentre, {0, 0}, landscapeDp), CompactPlace::At(kCentre, {0, 0}, portraitDp));
    // Rebuilds the name Modal gave the title, so the panel must not be renamed between the two
    // calls. Only the body's direct children are searched.
    const std::string title = panel.name + " Title";
    for (Transform* child : body.transform.Children())
        if (child->gameObject().name == title) CompactTitle(child->gameObject(), cornerButton);
}

// Centred 32 dp in from both edges, the 48 dp button leaves a margin of 8 dp.
void MenuUi::CompactCorner(GameObject& button) { ui.Compact(button, CompactPlace::At(kTopLeft, {32, -32}, {48, 48})); }

// Clear of the corner's button: centred on a landscape body, moved right of it on a narrow one.
void MenuUi::CompactTitle(GameObject& title, bool cornerButton) {
    // On a 258 dp portrait body the corner button ends 56 dp from the left edge. The shifted
    // title, 184 wide and 24 right of centre, starts at 129 + 24 - 92 = 61, which leaves 5 dp
    // between them.
    ui.Compact(title, CompactPlace::At(kTop, {0, -32}, {300, 32}, 20),
               cornerButton ? CompactPlace::At(kTop, {24, -36}, {184, 32}, 16) : CompactPlace::At(kTop, {0, -36}, {240, 32}, 16));
}

}  // namespace hh
