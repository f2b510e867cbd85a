// Draws the house's living things as the game draws them, into PNGs for looking at (not a test:
// it asserts nothing): a door swinging open, a lamp switched off and on over the kitchen's glossy
// tiles, lightning through a window with the rain outside, the yard hoist at two heights, and the
// dust in the torch's beam, and the ice-cream kiosk's door.
//
//   hh_world_showcase OUTPUT_DIR     (needs a display; tests/platform/render/with_display.sh gives one)
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "game/core/GameManager.h"
#include "game/core/ObjectiveHandler.h"
#include "game/scenes/GameScenes.h"
#include "game/world/DoorTrigger.h"
#include "game/world/Lightning.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/kits/fps/MouseLook.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/ShowcaseMain.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UiDrawSystem.h"
#include "platform/ui/UiSystem.h"

namespace hh {
namespace {

class Showcase {
public:
    Showcase(std::filesystem::path out, glm::ivec2 size) : out_(std::move(out)) {
        Log::SetEcho(false);
        Settings::Install(settings_.get());
        render_ = &engine_.AddSystem<RenderSystem>(size, RenderOptions{});
        engine_.AddSystem<Screen>().SetSize(size);
        engine_.AddSystem<InputSystem>();
        engine_.AddSystem<UiSystem>();
        engine_.AddSystem<UiDrawSystem>(*render_);
        engine_.AddSystem<PhysicsWorld>();
        engine_.AddSystem<NavMeshSystem>();
        loader_ = &engine_.AddSystem<SceneLoader>(engine_, BuildSceneRegistry());
        GameObject& state = engine_.CreateObject("GameManager");
        manager_ = &state.AddComponent<GameManager>();
        manager_->GData = std::make_shared<GameData>();
    }
    ~Showcase() { Settings::Install(nullptr); }

    void Level(int level) {
        manager_->SelectedLevel = level;
        loader_->LoadSceneNow("Gameplay");
        engine_.RunFrames(3);
        if (ObjectiveHandler::Instance) ObjectiveHandler::Instance->OkButtonClick();
        engine_.RunFrames(3);
    }
    // The player's feet at (x, z), looking along yaw and pitch (degrees).
    void Stand(float x, float z, float yaw, float pitch) {
        PlayerController* player = Player();
        if (!player) return;
        player->transform().SetPosition({x, 0.95f, z});
        if (player->look) player->look->SetView(yaw, pitch);
        engine_.RunFrames(20);
    }
    void Wait(double seconds) { engine_.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
    void Shoot(const std::string& name) {
        engine_.RunFrames(1);
        const std::filesystem::path file = out_ / (name + ".png");
        if (render_->SaveScreenshot(file)) std::printf("%s\n", file.string().c_str());
    }
    GameObject* Find(const std::string& name) { return engine_.FindObject(name); }
    PlayerController* Player() { return engine_.FindObjectOfType<PlayerController>(); }
    Lightning* Storm() { return engine_.FindObjectOfType<Lightning>(); }
    void Torch(bool on) {
        if (GameObject* torch = Find("Flashlight")) torch->GetComponent<Light>()->SetEnabled(on);
    }

private:
    std::filesystem::path out_;
    std::unique_ptr<SettingsStore> settings_ = SettingsStore::OpenInMemory();
    Engine engine_;
    RenderSystem* render_ = nullptr;
    SceneLoader* loader_ = nullptr;
    GameManager* manager_ = nullptr;
};

void Run(Showcase& show) {
    show.Level(1);
    // Room2's door from the corridor, the player stepping up to it.
    show.Stand(4.6f, -0.6f, -57.0f, -4.0f);
    show.Shoot("door-shut");
    if (GameObject* volume = show.Find("Door_Interior.002 Volume"))
        volume->GetComponent<DoorTrigger>()->OnTriggerEnter(*show.Player()->GetComponent<Collider>());
    show.Wait(0.1);
    show.Shoot("door-mid-swing");
    show.Wait(0.1);
    show.Shoot("door-mid-swing-2");
    show.Wait(1.5);
    show.Shoot("door-open");

    // The kitchen in the dark, then lit from its switch: the tiles show the lamp. The torch is off
    // for these, so that the lamp is all the light there is.
    show.Torch(false);
    show.Stand(2.6f, -1.7f, 128.0f, -12.0f);
    show.Shoot("lamp-off");
    if (GameObject* button = show.Find("Kitchen Lamp Switch")) button->SendMessage("SwitchLight");
    show.Wait(0.2);
    show.Shoot("lamp-on");
    show.Torch(true);

    // The living room's west window in the storm, the torch off.
    show.Torch(false);
    show.Stand(-9.2f, -5.0f, -90.0f, 2.0f);
    show.Wait(2.0);
    const Lightning* storm = show.Storm();
    GameObject* flash = storm ? storm->Light.Get() : nullptr;
    if (flash) flash->SetActive(false);
    show.Shoot("window-rain");
    if (flash) flash->SetActive(true);
    show.Shoot("window-lightning");
    if (flash) flash->SetActive(false);
    show.Torch(true);

    // The yard hoist, from the side yard.
    show.Stand(24.0f, -11.0f, 0.0f, 12.0f);
    show.Shoot("hoist-low");
    show.Wait(2.5);
    show.Shoot("hoist-high");

    // The ice-cream kiosk's door, swung open as the player came up to it.
    show.Stand(7.3f, -9.6f, 180.0f, -6.0f);
    show.Wait(1.5);
    show.Shoot("kiosk-door");

    // The torch's beam across the dark hall on level 10.
    show.Level(10);
    show.Stand(1.2f, -2.0f, -135.0f, -8.0f);
    show.Wait(3.0);
    show.Shoot("torch-dust");
}

}  // namespace
}  // namespace hh

int main(int argc, char** argv) {
    return hh::test::ShowcaseMain(argc, argv, [](const std::string& dir, glm::ivec2 size) {
        hh::Showcase show(dir, size);
        hh::Run(show);
        return 0;
    });
}
