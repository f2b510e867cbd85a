#pragma once

#include <string>
#include <string_view>
#include <optional>

#include <glm/vec2.hpp>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hh {

class CarryInteraction;
class Image;
class PlayerController;
class Text;

// What the centre of the view tells the player: a small crosshair that brightens when it rests
// on something the use input acts on, and the action under it: "USE — Torch" for a level's
// objective (tagged "Usable"), "PICK UP — Teddy Bear" for a prop the hands can carry,
// "DROP — Teddy Bear" while carrying it, "USE — Hall Switch" for a light switch. Nothing shows
// while the player is dead or switched off. The touch controls' USE button, when given, shows the
// same action in short ("USE", "PICK UP", "DROP").
class UsePrompt : public Component {
public:
    static constexpr glm::vec4 kIdleColour{1.0f, 1.0f, 1.0f, 0.55f};
    static constexpr glm::vec4 kReadyColour{1.0f, 0.85f, 0.35f, 1.0f};
    // The crosshair's children of this name are tinted; the rest (their dark outline) are not.
    static constexpr const char* kCrossPartName = "Crosshair Part";
    // The prompt's words are never smaller than this, in sp at the screen's density.
    static constexpr float kWordsSp = 14.0f;

    Ref<PlayerController> player;
    Ref<CarryInteraction> hands;
    Ref<GameObject> crosshair;
    Ref<Text> label;
    Ref<Text> shadow;  // the same words, dark, under the label
    Ref<Text> useButtonLabel;

    void Update() override;

    // The whole prompt ("USE — Torch"), empty with nothing in reach.
    const std::string& Prompt() const { return prompt_; }
    // The action alone ("USE"), empty with nothing in reach.
    const std::string& Action() const { return action_; }

    // How a scene object's name reads to the player: a level's own prefix ("L1 Car Keys") is
    // dropped.
    static std::string DisplayName(std::string_view objectName);

private:
    void Show(std::string action, std::string_view objectName);
    static void Place(Text* words, std::optional<glm::vec2>& base, float scale);

    std::string prompt_;
    std::string action_;
    std::string buttonDefault_;
    bool buttonDefaultKept_ = false;
    std::optional<glm::vec2> labelBase_;  // where the scene put the words
    std::optional<glm::vec2> shadowBase_;
};

}  // namespace hh
