#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace hh {

// The briefing panel: types the level's objective one character at a time; "Fire1" skips to the
// whole text and shows the OK button, which closes the panel. On a touch screen, where the fire
// button shows on one level only, a tap on the panel is its "Fire1".
class ObjectiveHandler : public Component {
public:
    static inline Ref<ObjectiveHandler> Instance;
    static constexpr float kLetterSeconds = 0.125f;

    std::vector<std::string> ObjectiveDescriptions;  // entry n - 1 belongs to level n
    Ref<Text> ObjDesText;
    Ref<Text> _text;
    float letterPause = 0.0f;
    Ref<GameObject> OkButton;

    ObjectiveHandler();

    void Awake() override;
    void Start() override;
    void Update() override;

    void OkButtonClick();
    // The scene binds it to a tap on the panel.
    void OnPanelTap();

private:
    void Skip();
    void ObjText();
    std::string CurrentDescription() const;
    Task PlayText();

    std::string message;
    std::string story;
};

}  // namespace hh
