// Walks the player through every room of the house and up to every level's objectives, and draws
// each view as the game draws it (the 3D scene, the HUD, the use prompt) into PNGs, for looking at
// the house as a player would (not a test: it asserts nothing).
//
//   hh_room_tour OUTPUT_DIR [WIDTHxHEIGHT]     (needs a display; tests/platform/render/with_display.sh gives one)
//
// Writes room-<name>.png for each room (from level 1) and level<N>-<objective>.png for each
// objective, seen from a step away.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/GameManager.h"
#include "game/core/GamePlayManager.h"
#include "game/core/ObjectiveHandler.h"
#include "game/scenes/GameScenes.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/kits/fps/MouseLook.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UiDrawSystem.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/ShowcaseMain.h"

namespace hh {
namespace {

struct Spot {
    const char* room;
    glm::vec2 feet;  // on the ground, x and z
    float yaw;       // degrees; 0 looks along +Z
    float pitch;     // degrees; below 0 looks down
};

// From a corner or a doorway of each room, across to its furniture.
const Spot kRooms[] = {
    {"corridor", {-10.5f, 0.0f}, 90.0f, -6.0f},     {"room1", {-5.8f, 2.0f}, -40.0f, -14.0f},
    {"bathroom", {-1.6f, 1.8f}, -29.0f, -14.0f},    {"room2", {4.4f, 1.8f}, -33.0f, -14.0f},
    {"study", {5.8f, 1.8f}, 38.0f, -14.0f},         {"living-room", {-4.7f, -1.8f}, -141.0f, -14.0f},
    {"hall", {1.3f, -1.8f}, -148.0f, -12.0f},       {"kitchen", {2.7f, -1.8f}, 127.0f, -14.0f},
    {"garage", {12.8f, 1.4f}, 146.0f, -12.0f},      {"porch", {-1.0f, -13.5f}, 0.0f, 2.0f},
    {"graveyard", {-3.0f, 16.0f}, -120.0f, -4.0f},
};

constexpr float kEyeHeight = 1.6f;
constexpr float kObjectiveDistance = 1.1f;

struct Game {
    explicit Game(glm::ivec2 size) {
        Log::SetEcho(false);
        Settings::Install(settings.get());
        render = &engine.AddSystem<RenderSystem>(size, RenderOptions{});
        engine.AddSystem<Screen>().SetSize(size);
        engine.AddSystem<InputSystem>();
        engine.AddSystem<UiSystem>();
        engine.AddSystem<UiDrawSystem>(*render);
        engine.AddSystem<PhysicsWorld>();
        engine.AddSystem<NavMeshSystem>();
        loader = &engine.AddSystem<SceneLoader>(engine, BuildSceneRegistry());
        GameObject& state = engine.CreateObject("GameManager");
        manager = &state.AddComponent<GameManager>();
        manager->GData = std::make_shared<GameData>();
    }
    ~Game() { Settings::Install(nullptr); }

    // Plays `level` from its start, with its briefing read and closed.
    void Load(int level) {
        manager->SelectedLevel = level;
        loader->LoadSceneNow("Gameplay");
        engine.RunFrames(3);
        if (ObjectiveHandler::Instance) {
            ObjectiveHandler::Instance->OnPanelTap();  // the whole text at once
            ObjectiveHandler::Instance->OkButtonClick();
        }
        engine.RunFrames(3);
    }
    // Stands the player at `feet` looking along `yaw` and `pitch`, and lets the view settle.
    void Stand(glm::vec3 feet, float yaw, float pitch) {
        PlayerController* player = engine.FindObjectOfType<PlayerController>();
        if (!player) return;
        player->transform().SetPosition(feet);
        if (player->look) player->look->SetView(yaw, pitch);
        engine.RunFrames(20);
    }
    void Shoot(const std::filesystem::path& file) {
        engine.RunFrames(1);
        if (render->SaveScreenshot(file)) std::printf("%s\n", file.string().c_str());
    }

    std::unique_ptr<SettingsStore> settings = SettingsStore::OpenInMemory();
    Engine engine;
    RenderSystem* render = nullptr;
    SceneLoader* loader = nullptr;
    GameManager* manager = nullptr;
};

nlohmann::json ReadData(const std::string& asset) {
    std::ifstream in(Assets::Path(asset));
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

std::string FileName(std::string name) {
    for (char& c : name) c = (c == ' ' || c == '\'') ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

int Run(const std::filesystem::path& out, glm::ivec2 size) {
    Game game(size);
    game.Load(1);
    for (const Spot& spot : kRooms) {
        game.Stand({spot.feet.x, 0.0f, spot.feet.y}, spot.yaw, spot.pitch);
        game.Shoot(out / ("room-" + std::string(spot.room) + ".png"));
    }

    // Each objective from a step away, on the side towards the middle of its room.
    const nlohmann::json house = ReadData("data/house.json");
    const nlohmann::json levels = ReadData("data/levels.json");
    for (const auto& level : levels["levels"]) {
        game.Load(level["number"].get<int>());
        for (const auto& object : level["objects"]) {
            const glm::vec3 at{object["position"][0], object["position"][1], object["position"][2]};
            glm::vec2 middle{at.x, at.z - 1.0f};
            for (const auto& room : house["rooms"]) {
                const glm::vec2 min{room["min"][0], room["min"][1]};
                const glm::vec2 max{room["max"][0], room["max"][1]};
                if (at.x >= min.x && at.x <= max.x && at.z >= min.y && at.z <= max.y) middle = (min + max) * 0.5f;
            }
            glm::vec2 away = middle - glm::vec2(at.x, at.z);
            away = glm::length(away) > 1e-3f ? away / glm::length(away) : glm::vec2(0.0f, -1.0f);
            const glm::vec2 feet = glm::vec2(at.x, at.z) + away * kObjectiveDistance;
            const float yaw = glm::degrees(std::atan2(-away.x, -away.y));
            const float pitch = glm::degrees(std::atan2(at.y - kEyeHeight, kObjectiveDistance));
            game.Stand({feet.x, 0.0f, feet.y}, yaw, pitch);
            game.Shoot(out / ("level" + std::to_string(level["number"].get<int>()) + "-" +
                              FileName(object["name"].get<std::string>()) + ".png"));
        }
    }
    return 0;
}

}  // namespace
}  // namespace hh

int main(int argc, char** argv) {
    return hh::test::ShowcaseMain(argc, argv, [](const std::string& dir, glm::ivec2 size) { return hh::Run(dir, size); });
}
