#include <functional>
#include <string>
#include <vector>

#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/SettingPannelHandler.h"
#include "game/hud/CaptionsToggle.h"
#include "game/scenes/menus/MenuPanels.h"
#include "game/scenes/menus/MenuUi.h"

namespace hh {

using namespace anchor;

SettingsPanelHandles BuildSettingsPanel(MenuUi& m, GameObject& canvas, MainMenuHandler& menu) {
    GameObject& panel = m.Modal("SettingPanel", canvas, {1340, 620}, "SETTINGS");
    GameObject& body = MenuUi::BodyOf(panel);
    auto& handler = panel.AddComponent<SettingPannelHandler>();
    const struct {
        const char* name;
        const char* caption;
        const char* icon;
        std::function<void()> onClick;
    } buttons[] = {
        {"Music", "MUSIC", "icon_music_on", Call(menu, &MainMenuHandler::MusicEnable)},
        {"Sound", "SOUND", "icon_sound_on", Call(menu, &MainMenuHandler::EffectsEnable)},
        {"Info", "ABOUT", "icon_info", Call(menu, &MainMenuHandler::InfoButtonClick)},
        {"Back", "BACK", "icon_back", Call(handler, &SettingPannelHandler::OnSettingPannelClose)},
    };
    // On a small screen the five switches, each over its caption, go three and two on a landscape
    // one; on a portrait one they make a list, each caption beside its switch.
    const auto compact = [&m](GameObject& button, GameObject& caption, int i) {
        const bool firstLine = i < 3;
        const glm::vec2 at(firstLine ? -120.0f + 120.0f * static_cast<float>(i) : -60.0f + 120.0f * static_cast<float>(i - 3),
                           firstLine ? 44.0f : -58.0f);
        const float listAt = 150.0f - 70.0f * static_cast<float>(i);
        m.ui.Compact(button, CompactPlace::At(kCentre, at, {56, 56}, 20), CompactPlace::At(kCentre, {-70, listAt}, {56, 56}, 20));
        m.ui.Compact(caption, CompactPlace::At(kCentre, at + glm::vec2(0, -40), {110, 20}, 13),
                     CompactPlace::At(kCentre, {40, listAt}, {140, 24}, 13));
    };
    m.CompactModal(panel, {472, 258}, {258, 472});
    std::vector<Ref<GameObject>> made;
    for (int i = 0; i < 4; ++i) {
        const float x = -330.0f + 220.0f * static_cast<float>(i);
        Button& button =
            m.IconButton(buttons[i].name, body, kCentre, {x, -20}, 170, buttons[i].icon, buttons[i].onClick);
        button.transform().SetLocalScale(glm::vec3(0.0f));  // they pop in when the panel opens
        made.emplace_back(button.gameObject());
        Text& caption = m.Caption(std::string(buttons[i].name) + " Caption", body, kCentre, {x, -165}, {200, 60},
                                  buttons[i].caption, 32);
        compact(button.gameObject(), caption.gameObject(), i);
    }
    // The captions switch, after the row (whose places players' scripts know): a tile in the menus'
    // style, its state beneath.
    const glm::vec2 captionsAt{550.0f, -20.0f};
    auto& captions = body.AddComponent<CaptionsToggle>();
    Button& captionsButton = m.TextButton("Captions", body, kCentre, captionsAt, {170, 170}, "CC",
                                          Call(captions, &CaptionsToggle::Toggle), 72, "button_tile");
    captions.label = m.Caption("Captions Caption", body, kCentre, captionsAt + glm::vec2(0, -145), {240, 60},
                               "CAPTIONS OFF", 32);
    compact(captionsButton.gameObject(), captions.label->gameObject(), 4);
    handler.music = made[0];
    handler.sound = made[1];
    handler.info = made[2];
    handler.back = made[3];
    handler.SettingPanel = panel;
    body.transform.SetLocalScale(glm::vec3(0.0f));  // the menu scales it in
    panel.SetActive(false);
    return {panel, handler, made[0]->GetComponent<Button>(), made[1]->GetComponent<Button>()};
}

}  // namespace hh
