/*
 * Awake stores the level's text in story, and Start launches PlayText, which appends it to the
 * label letter by letter. Fire1 or a panel tap leads to Skip, which ends the typing and has
 * ObjText put the full text in place.
 */
#include "game/core/ObjectiveHandler.h"

#include "game/core/LevelQueries.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace hh {

ObjectiveHandler::ObjectiveHandler() {
    ExposeMethod("OkButtonClick", [this] { OkButtonClick(); });
    ExposeMethod("OnPanelTap", [this] { OnPanelTap(); });
}

std::string ObjectiveHandler::CurrentDescription() const {
    const int index = CurrentLevelNumber() - 1;
    if (index < 0 || index >= static_cast<int>(ObjectiveDescriptions.size())) {
        Debug::LogWarning("ObjectiveHandler: no objective text for level " + std::to_string(index + 1));
        return {};
    }
    return ObjectiveDescriptions[static_cast<std::size_t>(index)];
}

void ObjectiveHandler::Awake() {
    if (!Instance) Instance = this;
    story = CurrentDescription();
    // PlayText appends, so text left in the label would stand in front of the objective.
    if (_text) _text->text.clear();
}

void ObjectiveHandler::Start() { StartTask("PlayText", PlayText()); }

void ObjectiveHandler::Update() {
    if (Input::GetButtonDown("Fire1")) Skip();
}

void ObjectiveHandler::OnPanelTap() {
    if (IsActiveAndEnabled()) Skip();
}

// The typing ends where it is, and the whole objective shows with the OK button.
void ObjectiveHandler::Skip() {
    // Stopped first, or a waiting PlayText would go on adding letters after the full text.
    StopAllTasks();
    ObjText();
}

void ObjectiveHandler::ObjText() {
    if (OkButton) OkButton->SetActive(true);
    if (_text) _text->text = CurrentDescription();
}

void ObjectiveHandler::OkButtonClick() { gameObject().SetActive(false); }

Task ObjectiveHandler::PlayText() {
    for (char c : story) {
        if (_text) _text->text += c;
        // At 0.125 s a letter, 40 characters take 5 s.
        co_await WaitForSeconds(kLetterSeconds);
    }
}

}  // namespace hh
