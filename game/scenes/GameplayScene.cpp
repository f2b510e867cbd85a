// The Gameplay scene: the house the level data names, each level's objects, volumes, path and
// spawn point placed from that data, and the level's interface: battery, briefing, pause and
// result screens.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include <glm/trigonometric.hpp>

#include "game/audio/LevelSoundscape.h"
#include "game/audio/PlayerSounds.h"
#include "game/characters/BodyCatalog.h"
#include "game/characters/CharacterCast.h"
#include "game/characters/PlayerAvatar.h"
#include "game/characters/WorldTaps.h"
#include "game/characters/ZombieShotCompletion.h"
#include "game/ai/AI.h"
#include "game/core/BackPressPause.h"
#include "game/core/ConfirmedWeapon.h"
#include "game/core/DirectionArrow.h"
#include "game/core/GameManager.h"
#include "game/core/GamePlayManager.h"
#include "game/core/HurtFlash.h"
#include "game/core/LevelRules.h"
#include "game/core/LevelPointerCapture.h"
#include "game/core/ObjectGrabed.h"
#include "game/core/ObjectiveHandler.h"
#include "game/core/PanelHandlers.h"
#include "game/core/PlayerManager.h"
#include "game/core/ResultPanel.h"
#include "game/core/TimerScript.h"
#include "game/core/UsePrompt.h"
#include "game/hud/BuildSoundCaptions.h"
#include "game/core/UiManager.h"
#include "game/frontend/SpriteCatalog.h"
#include "game/frontend/WeaponModels.h"
#include "game/frontend/WeaponSelectionHandler.h"
#include "game/scenes/ArrowClearView.h"
#include "game/scenes/Call.h"
#include "game/scenes/CanvasBuilder.h"
#include "game/scenes/EnableEvent.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/HouseBuilder.h"
#include "game/scenes/HouseCharacterSpot.h"
#include "game/scenes/HouseFloor.h"
#include "game/scenes/HousePlacer.h"
#include "game/scenes/LevelData.h"
#include "game/scenes/StartEvent.h"
#include "game/scenes/SurfaceMaps.h"
#include "game/scenes/WorldPieces.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "game/camera/CameraControl.h"
#include "game/camera/ShowFps.h"
#include "platform/input/devices/BuildOnScreenControls.h"
#include "platform/input/devices/VirtualJoystick.h"
#include "platform/input/devices/OnScreenControlsLayout.h"
#include "platform/input/devices/VirtualButton.h"
#include "platform/kits/fps/CameraClipPlayer.h"
#include "platform/settings/Settings.h"
#include "platform/kits/paths/PathContainer.h"
#include "platform/kits/house/CarryInteraction.h"
#include "platform/kits/fps/IronSights.h"
#include "platform/kits/fps/MouseLook.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/kits/fps/PlayerInput.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/kits/fps/PlayerWeapons.h"
#include "platform/kits/fps/VisibleBody.h"
#include "platform/kits/fps/WeaponBehavior.h"
#include "platform/kits/fps/WeaponSway.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Physics.h"

namespace hh {
namespace {

constexpr glm::vec4 kPanelColor{0.05f, 0.05f, 0.07f, 0.88f};
constexpr glm::vec4 kBatteryColor{0.35f, 0.9f, 0.35f, 1.0f};
constexpr float kCapsuleHalfHeight = 0.92f;  // the player's origin is the centre of its capsule
constexpr int kWeaponSlots = 15;
// The player walks through the small props it can pick up, so a row of objectives never blocks
// the way to the open-able object.
constexpr int kPickupLayer = 8;
constexpr int kPlayerLayer = 9;
// What the level-complete panel counts up: every level pays the same, so three levels buy the
// armory's first weapon.
constexpr const char* kLevelScore = "150";
constexpr const char* kLevelCash = "200";

Material Matte(glm::vec3 colour) {
    Material material;
    material.colour = glm::vec4(colour, 1.0f);
    return material;
}

Material Glowing(glm::vec3 colour) {
    // The lit colour is cut to 30 percent and the full colour goes into emission. The lamp's {1,
    // 0.75, 0.5} becomes a base of {0.3, 0.225, 0.15}, so its look comes mainly from its own glow.
    Material material = Matte(colour * 0.3f);
    material.emission = colour;
    return material;
}

LevelSetting BuildLevel(HousePlacer& placer, const LevelData& data, GameObject& canvas, CanvasBuilder& ui) {
    const LevelPlacement placed = placer.PlaceLevel(data, kPickupLayer);
    LevelSetting setting;
    setting.LevelTime = data.levelTime;
    setting.isFindObjects = !data.objects.empty();
    setting.Objects = placed.objectives;
    setting.EnvironemtnObjects = placed.environment;
    setting.wayPoint = placed.path;

    Button& open = ui.MakeButton(data.openButton.empty() ? "OpenButton" : data.openButton, canvas, {0.5f, 0.15f},
                                 {0, 0}, {360, 120}, "OPEN", nullptr);
    auto& grabbed = open.gameObject().AddComponent<ObjectGrabed>();
    open.onClick.AddPersistentListener(Call(grabbed, &ObjectGrabed::ItemPressed));
    ui.CompactGroup(open.gameObject(), 120);
    // At the top on a small phone, clear of the touch controls along the sides and the bottom.
    ui.Compact(open.gameObject(), CompactPlace::At({0.5f, 1.0f}, {0, -72}, {120, 48}, 16),
               CompactPlace::At({0.5f, 1.0f}, {0, -140}, {100, 48}, 16));
    open.gameObject().SetActive(false);
    setting.OpenButton = open.gameObject();
    return setting;
}

// BuildHud fills in the battery only. The fire button is added by the scene builder once the touch
// controls exist, and it stays empty if they have no such button.
struct Hud {
    Ref<Image> battery;
    Ref<GameObject> fireButton;
};

Hud BuildHud(CanvasBuilder& ui, GameObject& canvas) {
    Hud hud;
    GameObject& frame = ui.Rect("Battery Frame", canvas, {0, 1}, {190, -70}, {300, 80});
    ui.AddImage(frame, {0.1f, 0.1f, 0.1f, 0.9f});
    // The bar is 280 by 60 inside a frame of 300 by 80, which leaves a border of 10 on each side.
    // This inner image, not the frame, is what the timer receives.
    Image& battery = ui.AddImage(ui.Rect("Battery", frame, {0.5f, 0.5f}, {0, 0}, {280, 60}), kBatteryColor);
    hud.battery = battery;
    return hud;
}

// The on-screen controls in the menus' style: round badges, a well and a thumb for the joystick.
OnScreenControlsLook TouchControlsLook() {
    return {.stick = MenuSprite("touch_stick"),
            .thumb = MenuSprite("touch_thumb"),
            .button = [](std::string_view button) -> SpritePtr {
                static const std::map<std::string, std::string, std::less<>> pictures{
                    {"Fire1", "touch_fire"}, {"Jump", "touch_jump"},     {"Use", "touch_use"},    {"Crouch", "touch_crouch"},
                    {"Sprint", "touch_run"}, {"CameraToggle", "touch_view"}, {"Pause", "touch_pause"}};
                const auto found = pictures.find(button);
                return found == pictures.end() ? nullptr : MenuSprite(found->second);
            }};
}

// A hub button that stands where an on-screen control would: drawn and laid out like one (a round
// badge named beneath, 48 dp and more at the top right).
void DressLikeTheControls(Button& button, std::string_view picture, const std::string& name) {
    GameObject& object = button.gameObject();
    Image* face = object.GetComponent<Image>();
    if (face) {
        face->sprite = MenuSprite(picture);
        face->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.8f);
    }
    Text* label = object.transform.GetChild(0).gameObject().GetComponent<Text>();
    if (label) {
        label->text = name;
        label->color = {0.89f, 0.86f, 0.78f, 0.9f};
    }
    auto& layout = object.AddComponent<OnScreenControlsLayout>();
    layout.spots.push_back({.rect = object.GetComponent<RectTransform>(),
                            .label = label,
                            .anchor = {1, 1},
                            .sizeDp = OnScreenControlsLayout::kMinTargetDp,
                            .landscapeDp = {40, 40},
                            .portraitDp = {40, 40}});
    layout.LayOut();
}

// The hunting butcher of a level's data: its NPC named "Butcher" under "Level N".
GameObject* LevelButcher(Scene& scene, int level) {
    const std::string levelName = "Level " + std::to_string(level);
    for (GameObject* object : scene.Objects()) {
        if (object->name != "Butcher" || !object->GetComponent<AI>()) continue;
        for (const Transform* up = object->transform.Parent(); up; up = up->Parent())
            if (up->gameObject().name == levelName) return object;
    }
    return nullptr;
}

std::map<std::string, HouseBuilder>& Houses() {
    static std::map<std::string, HouseBuilder> houses;
    return houses;
}

}  // namespace

GameplaySceneOptions& GameplayOptions() {
    // One shared object, handed out for changing. The level data path is read from it while the
    // scene is being built, so a change has to come before that to count.
    static GameplaySceneOptions options;
    return options;
}

// A name already in use, "test" included, gets the new builder in place of the old one.
void RegisterHouse(const std::string& name, HouseBuilder builder) { Houses()[name] = std::move(builder); }

const HouseBuilder* FindHouse(const std::string& name) {
    const auto it = Houses().find(name);
    // The pointer leads into the map. Registering other houses does not move it, but registering
    // the same name changes the builder it points to.
    return it == Houses().end() ? nullptr : &it->second;
}

// Built in slices, one a frame while the loading screen shows, in the order a build in one go
// takes: the level data, the house, the levels, then the player and the interface. The fixed world
// is complete once the levels are placed (the navmesh bakes from then on, while the rest is
// built); the characters cast at the end only take their own colliders out of it.
SceneBuild BuildGameplay(Scene& scene) {
    // The house's surface maps take longest to read: workers decode them while the first slices run.
    ReadSurfaceMapsAhead();
    // The director comes first: its creation step brings the selected level into range before any
    // other component of the scene reads it.
    auto& director = scene.CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
    PlaceGameManager(scene);
    PlaceClipRegistry(scene);

    const LevelDataSet data = LoadLevelData(Assets::Path(GameplayOptions().levelDataAsset), GameManager::kLevelCount);
    for (const std::string& error : data.errors) Debug::LogError("Level data: " + error);
    const int selected = std::clamp(GameManager::Instance ? GameManager::Instance->SelectedLevel : 1, 1,
                                    GameManager::kLevelCount);
    const LevelData& level = data.levels[static_cast<std::size_t>(selected - 1)];
    co_yield SceneSlice{.progress = 0.1f};

    if (const HouseBuilder* house = FindHouse(data.house)) {
        (*house)(scene);
    } else {
        Debug::LogError("Level data: there is no house named '" + data.house + "'; playing in the test house");
        if (const HouseBuilder* test = FindHouse(kTestHouseName)) (*test)(scene);
    }
    co_yield SceneSlice{.progress = 0.4f};

    CanvasBuilder ui(scene);
    GameObject& canvas = ui.MakeCanvas("Canvas");
    Hud hud = BuildHud(ui, canvas);
    HousePlacer placer(scene, data.materials);
    for (const LevelData& entry : data.levels) {
        director.MyLevelSetting.push_back(BuildLevel(placer, entry, canvas, ui));
        if (entry.number % 5 == 0)
            co_yield SceneSlice{.progress = 0.4f + 0.2f * static_cast<float>(entry.number) / GameManager::kLevelCount,
                                .worldComplete = entry.number == GameManager::kLevelCount};
    }
    // The touch controls draw over the level's buttons and under the screens that follow. The fire
    // button is the level's own: hidden until a level arms the player with it. The hub's pause
    // button stands where the controls' own would.
    const OnScreenControlSet touch = BuildOnScreenControls(scene, canvas, TouchControlsLook());
    if (VirtualButton* fire = touch.ButtonFor("Fire1")) {
        fire->gameObject().SetActive(false);
        hud.fireButton = fire->gameObject();
    }
    if (VirtualButton* pause = touch.ButtonFor("Pause")) pause->gameObject().SetActive(false);

    // The player, placed at its level's spawn point by its controller.
    GameObject& player = scene.CreateObject("Player");
    player.tag = "Player";
    player.layer = kPlayerLayer;
    Physics::IgnoreLayerCollision(kPlayerLayer, kPickupLayer);
    player.transform.SetPosition(level.spawnPosition + glm::vec3(0, kCapsuleHalfHeight, 0));
    auto& mover = player.AddComponent<CharacterMover>();
    mover.radius = 0.4f;
    mover.height = 2.0f * kCapsuleHalfHeight;
    player.AddComponent<PlayerInput>();
    auto& controller = player.AddComponent<PlayerController>();
    controller.level = selected;
    for (const LevelData& entry : data.levels)
        controller.spawnPoints.push_back(Ref<Transform>(placer.PlaceSpawnPoint(entry, kCapsuleHalfHeight)));
    auto& movement = player.AddComponent<PlayerMovement>();
    auto& playerSounds = player.AddComponent<PlayerSounds>();
    player.AddComponent<Heartbeat>();
    player.AddComponent<IronSights>();
    auto& playerManager = player.AddComponent<PlayerManager>();
    playerManager.fireButton = hud.fireButton;
    GameObject& lean = scene.CreateObject("LeanPoint");
    lean.transform.SetParent(&player.transform, false);
    lean.layer = kPlayerLayer;
    auto& head = lean.AddComponent<SphereCollider>();
    head.radius = 0.2f;
    head.excludeFromNavMesh = true;  // it moves with the player; baked in, it would hole the floor
    movement.leanObj = lean.transform;
    movement.leanCol = head;

    GameObject& rig = scene.CreateObject("CameraParent");
    auto& look = rig.AddComponent<MouseLook>();
    GameObject& mainCamera = scene.CreateObject("MainCamera");
    mainCamera.tag = "MainCamera";  // the camera taps on the world are cast from
    mainCamera.transform.SetParent(&rig.transform, false);
    auto& lens = mainCamera.AddComponent<Camera>();
    lens.fieldOfView = 65.0f;
    lens.nearClipPlane = 0.05f;
    lens.clearColour = {0.01f, 0.01f, 0.015f, 1.0f};
    mainCamera.AddComponent<CameraClipPlayer>();
    mainCamera.AddComponent<AudioListener>();
    auto& camera = mainCamera.AddComponent<CameraControl>();
    camera.playerObj = player;
    camera.clipMask = ~LayerMask::GetMask(kPlayerLayer, kPickupLayer);
    Ref<CameraControl> cameraRef(camera);
    movement.onEyeHeight.AddPersistentListener([cameraRef](float eyes) {
        if (cameraRef) cameraRef->dampOriginY = eyes;
    });
    GameObject& flashlight = scene.CreateObject("Flashlight");
    flashlight.transform.SetParent(&mainCamera.transform, false);
    flashlight.transform.SetLocalPosition({0.15f, -0.1f, 0.1f});
    auto& torch = flashlight.AddComponent<Light>();
    torch.type = LightType::Spot;
    torch.colour = {1.0f, 0.93f, 0.8f};
    torch.intensity = 3.5f;
    torch.range = 18.0f;
    torch.spotAngle = 55.0f;
    AddTorchDust(scene, flashlight.transform);

    GameObject& holder = scene.CreateObject("Weapons");
    holder.transform.SetParent(&mainCamera.transform, false);
    holder.transform.SetLocalPosition({0.2f, -0.25f, 0.45f});
    holder.AddComponent<WeaponSway>();
    auto& weapons = holder.AddComponent<PlayerWeapons>();
    weapons.player = controller;
    for (int number = 1; number <= GameManager::kLevelCount; ++number)
        weapons.levelWeapons.push_back(RulesFor(number).startingWeapon);
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
        GameObject& gun = scene.CreateObject("Weapon " + std::to_string(slot));
        gun.transform.SetParent(&holder.transform, false);
        auto& weapon = gun.AddComponent<WeaponBehavior>();
        weapon.haveWeapon = slot == 0;
        ZombieShotCompletion::Attach(weapon);
        weapons.weaponOrder.push_back(Ref<WeaponBehavior>(weapon));
    }
    // The armory's weapons are slots 0 to 4, in the order of its list; slot 0 is the default.
    auto& armory = holder.AddComponent<ConfirmedWeapon>();
    armory.weapons = weapons;
    for (const WeaponModel& model : WeaponModels()) {
        armory.slots.push_back(static_cast<int>(armory.guns.size()));
        armory.guns.emplace_back(model.gun);
    }
    armory.isUnlocked = IsWeaponUnlocked;
    controller.view = mainCamera.transform;
    CarryInteraction& hands = AttachCarryInteraction(player, mainCamera.transform);
    controller.look = look;
    controller.weaponObj = holder;
    controller.weapons = weapons;
    co_yield SceneSlice{.progress = 0.7f, .worldComplete = true};

    GameObject& body = scene.CreateObject("PlayerBody");
    auto& visibleBody = body.AddComponent<VisibleBody>();
    visibleBody.player = controller;
    movement.visibleBody = body;
    if (const BodyDescription* look = FindGameBody("player")) DressPlayer(visibleBody, weapons, *look, kCapsuleHalfHeight);

    // The arrow rides low in the view, under the crosshair and its prompt: a glowing chevron whose
    // tip leads towards the objective, standing aside while the objective is near and in front.
    GameObject& arrow = scene.CreateObject("Arrow");
    arrow.transform.SetParent(&mainCamera.transform, false);
    arrow.transform.SetLocalPosition({0, -0.3f, 1.1f});
    arrow.AddComponent<DirectionArrow>();
    constexpr float kArrowArm = 0.14f;
    constexpr float kArrowSpread = 35.0f;  // degrees each arm sweeps back from the heading
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& arm = scene.CreateObject("Arrow Arm");
        arm.transform.SetParent(&arrow.transform, false);
        const float back = glm::radians(kArrowSpread);
        arm.transform.SetLocalPosition(
            {side * 0.5f * kArrowArm * std::sin(back), 0.0f, 0.06f - 0.5f * kArrowArm * std::cos(back)});
        arm.transform.SetLocalEulerAngles({0.0f, -side * kArrowSpread, 0.0f});
        arm.AddComponent<MeshRenderer>(Mesh::Box({0.03f, 0.018f, kArrowArm}), Glowing({0.9f, 0.1f, 0.08f}));
    }
    arrow.AddComponent<ArrowClearView>().view = mainCamera.transform;
    arrow.SetActive(false);
    director.Arrow = arrow;
    playerManager.directionalArrow = arrow;

    // The butcher is the hunting NPC of the level being played where its data has one; elsewhere a
    // stand-in holds its place.
    director.butcher = LevelButcher(scene, selected);
    if (!director.butcher) {
        director.butcher = scene.CreateObject("Butcher");
        director.butcher->transform.SetPosition({-4, 0, 6});
        director.butcher->SetActive(false);
    }
    GameObject& ghost = scene.CreateObject("IceCreamManGhost");
    ghost.transform.SetPosition({4, 0, 6});
    ghost.transform.SetEulerAngles({0, 180, 0});
    director.icecreamManGhost = ghost;
    WalkLevelPath(ghost, [directorRef = Ref<GamePlayManager>(director)]() -> PathContainer* {
        const LevelSetting* setting = directorRef ? directorRef->CurrentSetting() : nullptr;
        return setting && setting->wayPoint ? setting->wayPoint->GetComponent<PathContainer>() : nullptr;
    });

    // The centre of the view: a small cross, and under it what the use input would do there.
    GameObject& crosshair = ui.Rect("Crosshair", canvas, {0.5f, 0.5f}, {0, 0}, {60, 60});
    const std::array<glm::vec4, 5> crossParts{{{0, 0, 7, 7}, {-16, 0, 14, 5}, {16, 0, 14, 5}, {0, -16, 5, 14}, {0, 16, 5, 14}}};
    for (const bool outline : {true, false}) {
        for (const glm::vec4& part : crossParts) {
            const glm::vec2 size = glm::vec2(part.z, part.w) + (outline ? 4.0f : 0.0f);
            GameObject& piece = ui.Rect(outline ? "Crosshair Outline" : UsePrompt::kCrossPartName, crosshair,
                                        {0.5f, 0.5f}, {part.x, part.y}, size);
            ui.AddImage(piece, outline ? glm::vec4(0.0f, 0.0f, 0.0f, 0.6f) : UsePrompt::kIdleColour).raycastTarget = false;
        }
    }
    auto& usePrompt = crosshair.AddComponent<UsePrompt>();
    usePrompt.player = controller;
    usePrompt.hands = hands;
    usePrompt.crosshair = crosshair;
    usePrompt.shadow = ui.AddText(ui.Rect("UsePromptShadow", canvas, {0.5f, 0.5f}, {3, -83}, {1000, 70}), "", 42);
    usePrompt.shadow->color = {0.0f, 0.0f, 0.0f, 0.8f};
    usePrompt.shadow->bold = true;
    usePrompt.label = ui.AddText(ui.Rect("UsePrompt", canvas, {0.5f, 0.5f}, {0, -80}, {1000, 70}), "", 42);
    usePrompt.label->color = UsePrompt::kReadyColour;
    usePrompt.label->bold = true;
    if (VirtualButton* use = touch.ButtonFor("Use")) usePrompt.useButtonLabel = use->gameObject().GetComponentInChildren<Text>();
    // What the level sounds like, in words, at the bottom of the screen clear of the controls.
    std::vector<Ref<RectTransform>> keepClear{Ref<RectTransform>(crosshair.GetComponent<RectTransform>()),
                                              Ref<RectTransform>(usePrompt.label->GetComponent<RectTransform>())};
    if (touch.joystick) keepClear.emplace_back(touch.joystick->GetComponent<RectTransform>());
    for (VirtualButton* button : touch.buttons) keepClear.emplace_back(button->GetComponent<RectTransform>());
    BuildSoundCaptions(scene, canvas, std::move(keepClear));

    // The briefing, typed over the scene as the level begins; the screens below draw over it.
    GameObject& briefing = ui.Rect("Briefing", canvas, {0.5f, 0.5f}, {0, 0}, {1100, 420});
    ui.AddImage(briefing, kPanelColor);
    auto& objectives = briefing.AddComponent<ObjectiveHandler>();
    // A tap anywhere on the panel but its OK button skips the typing, as "Fire1" does.
    Button& panelTap = briefing.AddComponent<Button>();
    panelTap.cornerRadius = 0.0f;
    panelTap.onClick.AddPersistentListener(Call(objectives, &ObjectiveHandler::OnPanelTap));
    for (const LevelData& entry : data.levels) objectives.ObjectiveDescriptions.push_back(entry.objective);
    objectives._text = ui.AddText(ui.Rect("BriefingText", briefing, {0.5f, 0.6f}, {0, 0}, {1000, 220}), "", 44);
    Button& ok = ui.MakeButton("OkButton", briefing, {0.5f, 0.17f}, {0, 0}, {240, 130}, "OK",
                               Call(objectives, &ObjectiveHandler::OkButtonClick));
    // The level's screens on a small phone, in dp (CompactLayout): the same elements, bigger.
    ui.Compact(briefing, CompactPlace::At({0.5f, 0.5f}, {0, 0}, {440, 200}), CompactPlace::At({0.5f, 0.5f}, {0, 0}, {258, 300}));
    ui.Compact(objectives._text->gameObject(), CompactPlace::At({0.5f, 0.6f}, {0, 0}, {420, 110}, 16),
               CompactPlace::At({0.5f, 0.6f}, {0, 0}, {240, 170}, 16));
    ui.Compact(ok.gameObject(), CompactPlace::At({0.5f, 0.17f}, {0, 0}, {100, 48}, 18));
    ok.gameObject().SetActive(false);
    objectives.OkButton = ok.gameObject();

    co_yield SceneSlice{.progress = 0.85f, .worldComplete = true};

    // The hub and its screens.
    GameObject& hubObject = scene.CreateObject("UiManager");
    auto& hub = hubObject.AddComponent<UiManager>();
    hub.fireButton = hud.fireButton;
    Button& pauseButton =
        ui.MakeButton("PauseButton", canvas, {1, 1}, {-90, -90}, {120, 120}, "II", Call(hub, &UiManager::OnPauseButtonPressed));
    DressLikeTheControls(pauseButton, "touch_pause", "PAUSE");

    GameObject& pauseScreen = ui.Fill("PauseScreen", canvas);
    ui.AddImage(pauseScreen, kPanelColor);
    Text& paused = ui.AddText(ui.Rect("Paused", pauseScreen, {0.5f, 0.75f}, {0, 0}, {800, 120}), "PAUSED", 72);
    ui.Compact(paused.gameObject(), CompactPlace::At({0.5f, 1.0f}, {0, -36}, {200, 40}, 28),
               CompactPlace::At({0.5f, 1.0f}, {0, -80}, {200, 40}, 28));
    auto& pausePanel = pauseScreen.AddComponent<PausePannelHandler>();
    pausePanel.Resume = ui.MakeButton("Resume", pauseScreen, {0.5f, 0.5f}, {0, 140}, {480, 130}, "RESUME",
                                      Call(hub, &UiManager::OnResumeButtonClick)).gameObject();
    pausePanel.MainMenu = ui.MakeButton("MainMenu", pauseScreen, {0.5f, 0.5f}, {0, -10}, {480, 130}, "MAIN MENU",
                                        Call(hub, &UiManager::OnMainMenuClick)).gameObject();
    pausePanel.Restart = ui.MakeButton("Restart", pauseScreen, {0.5f, 0.5f}, {0, -160}, {480, 130}, "RESTART",
                                       Call(hub, &UiManager::OnLevelRestart)).gameObject();
    float pauseAt = 0.0f;
    for (const Ref<GameObject>& button : {pausePanel.Resume, pausePanel.MainMenu, pausePanel.Restart}) {
        ui.Compact(*button, CompactPlace::At({0.5f, 0.5f}, {0, 32.0f - 56.0f * pauseAt}, {200, 48}, 18),
                   CompactPlace::At({0.5f, 0.5f}, {0, 60.0f - 60.0f * pauseAt}, {220, 48}, 18));
        ++pauseAt;
    }
    pauseScreen.AddComponent<EnableEvent>().onEnable.AddPersistentListener(
        Call(pausePanel, &PausePannelHandler::OnPausePannelOpen));
    pauseScreen.SetActive(false);
    hub.PauseScreen = pauseScreen;
    hubObject.AddComponent<BackPressPause>().pauseMenu = pauseScreen;
    // With a mouse the level holds the pointer while played; the briefing and the screens give it back.
    auto& capture = hubObject.AddComponent<LevelPointerCapture>();
    capture.pauseMenu = pauseScreen;
    capture.briefing = briefing;
    if (touch.group) capture.touchControls = *touch.group;

    const auto resultScreen = [&](const std::string& name, const std::string& title, ResultPanel& panel,
                                  Ref<GameObject>* nextButton) -> GameObject& {
        GameObject& screen = panel.gameObject();
        ui.AddImage(screen, kPanelColor);
        GameObject& stats = ui.Rect("StatsPannel", screen, {0.5f, 0.5f}, {0, 60}, {900, 620});
        ui.AddImage(stats, {0.12f, 0.1f, 0.14f, 0.95f});
        ui.Compact(stats, CompactPlace::At({0.5f, 0.5f}, {0, 0}, {440, 250}), CompactPlace::At({0.5f, 0.5f}, {0, 0}, {258, 380}));
        GameObject& heading = ui.Rect(name + " Title", stats, {0.5f, 1}, {0, -70}, {860, 100});
        ui.AddText(heading, title, 64);
        ui.Compact(heading, CompactPlace::At({0.5f, 1}, {0, -28}, {400, 36}, 24), CompactPlace::At({0.5f, 1}, {0, -32}, {240, 40}, 20));
        panel.StatsPannel = stats;
        // A count's name and its number, side by side, at that height of the panel.
        const auto count = [&](const char* labelName, const char* label, const char* numberName, float height,
                               const char* start, Ref<GameObject>& labelObject, Ref<Text>& number) {
            labelObject = ui.Rect(labelName, stats, {0.5f, height}, {-150, 0}, {260, 80});
            ui.AddText(*labelObject, label, 40);
            number = ui.AddText(ui.Rect(numberName, stats, {0.5f, height}, {150, 0}, {260, 80}), start, 48);
            ui.Compact(*labelObject, CompactPlace::At({0.5f, height}, {-70, 0}, {120, 30}, 16),
                       CompactPlace::At({0.5f, height}, {-60, 0}, {110, 30}, 16));
            ui.Compact(number->gameObject(), CompactPlace::At({0.5f, height}, {70, 0}, {120, 30}, 18),
                       CompactPlace::At({0.5f, height}, {60, 0}, {110, 30}, 18));
        };
        count("Score", "SCORE", "ScoreText", 0.62f, kLevelScore, panel.Score, panel.ScoreText);
        count("Cash", "CASH", "CashText", 0.45f, kLevelCash, panel.Cash, panel.CashText);
        // Two or three buttons in a row; on a small screen spread by the room there is.
        const auto resultButton = [&](const char* buttonName, float x, const char* label, auto operation) {
            Button& button = ui.MakeButton(buttonName, stats, {0.5f, 0.15f}, {x, 0}, {260, 130}, label, Call(hub, operation));
            button.GetComponent<Image>()->SetFillAmount(0.0f);
            const float place = x / (nextButton ? 290.0f : 150.0f);  // -1, 0 or 1
            ui.Compact(button.gameObject(),
                       CompactPlace::At({0.5f, 0.15f}, {place * (nextButton ? 140.0f : 72.0f), 0}, {120, 48}, 16),
                       CompactPlace::At({0.5f, 0.15f}, {place * (nextButton ? 82.0f : 50.0f), 0}, {nextButton ? 76.0f : 90.0f, 48}, 16));
            return Ref<GameObject>(button.gameObject());
        };
        const float spread = nextButton ? 290.0f : 150.0f;
        panel.MainMenuBtn = resultButton("MainMenuBtn", -spread, "MENU", &UiManager::OnMainMenuClick);
        panel.RestartBtn = resultButton("RestartBtn", nextButton ? 0.0f : spread, "RETRY", &UiManager::OnLevelRestart);
        if (nextButton) *nextButton = resultButton("NextLevelBtn", spread, "NEXT", &UiManager::OnlevelupNext);
        return screen;
    };

    // An enemy's hit flashes the screen red, fading as the controller reports; beneath the result
    // screens, which the level's end brings over everything of the play.
    GameObject& hurtFlash = ui.Fill("HurtFlash", canvas);
    Image& hurtTint = ui.AddImage(hurtFlash, {0.8f, 0.0f, 0.0f, 0.0f});
    hurtTint.raycastTarget = false;
    auto& flash = hurtFlash.AddComponent<HurtFlash>();
    flash.tint = hurtTint;
    Ref<HurtFlash> flashRef(flash);
    controller.onHurtFlash.AddPersistentListener([flashRef](float strength) {
        if (flashRef) flashRef->Show(strength);
    });

    GameObject& completeScreen = ui.Fill("LevelCompleteScreen", canvas);
    auto& complete = completeScreen.AddComponent<LevelCompleteHandler>();
    resultScreen("Complete", "LEVEL COMPLETE", complete, &complete.NextLevelBtn);
    auto& finishPanel = completeScreen.AddComponent<FinishPannelHandler>();
    finishPanel.next = complete.NextLevelBtn;
    finishPanel.MainMenu = complete.MainMenuBtn;
    finishPanel.Restart = complete.RestartBtn;
    // Each showing: the buttons pop in, and the panel is back at its start and counts up.
    EventHook<>& completeShown = completeScreen.AddComponent<EnableEvent>().onEnable;
    completeShown.AddPersistentListener(Call(finishPanel, &FinishPannelHandler::OnFinishPannelOpen));
    completeShown.AddPersistentListener(Call<ResultPanel>(complete, &ResultPanel::ResetPositions));
    completeShown.AddPersistentListener(Call<ResultPanel>(complete, &ResultPanel::StartScoreAppearance));
    completeScreen.SetActive(false);
    hub.LevelCompleteScreen = completeScreen;

    GameObject& failedScreen = ui.Fill("LevelFailedScreen", canvas);
    auto& failed = failedScreen.AddComponent<levelFailedHandler>();
    resultScreen("Failed", "LEVEL FAILED", failed, nullptr);
    auto& gameOverPanel = failedScreen.AddComponent<GameOverHandler>();
    gameOverPanel.MainMenu = failed.MainMenuBtn;
    gameOverPanel.Restart = failed.RestartBtn;
    EventHook<>& failedShown = failedScreen.AddComponent<EnableEvent>().onEnable;
    failedShown.AddPersistentListener(Call(gameOverPanel, &GameOverHandler::OnGOverPannelOpen));
    failedShown.AddPersistentListener(Call<ResultPanel>(failed, &ResultPanel::ResetPositions));
    failedShown.AddPersistentListener(Call<ResultPanel>(failed, &ResultPanel::StartScoreAppearance));
    failedScreen.SetActive(false);
    hub.LevelFailedScreen = failedScreen;

    GameObject& kid = ui.Rect("KidDialogue", canvas, {0.5f, 0.3f}, {0, 0}, {900, 160});
    ui.AddImage(kid, {0.95f, 0.95f, 0.9f, 0.9f});
    hub.KidDialogueText = ui.AddText(ui.Fill("KidDialogueText", kid), "Don't leave me here!", 40);
    ui.Compact(kid, CompactPlace::At({0.5f, 0.3f}, {0, 0}, {400, 56}, 16), CompactPlace::At({0.5f, 0.3f}, {0, 0}, {250, 72}, 16));
    kid.SetActive(false);
    hub.KidDialogue = kid;
    GameObject& nightVision = ui.Fill("NightVisionEffect", canvas);
    ui.AddImage(nightVision, {0.1f, 0.6f, 0.2f, 0.25f}).raycastTarget = false;
    nightVision.SetActive(false);
    hub.NightVisionEffect = nightVision;

    auto& timer = scene.CreateObject("TimerScript").AddComponent<TimerScript>();
    timer.timeLeft = level.timer > 0.0f ? level.timer : timer.timeLeft;
    timer.BatteryImg = hud.battery;
    hub.TimerObject = timer.gameObject();

    // The player's rules reach the level through the hub and the scene's single-instance slots.
    // A friendly NPC that follows on use takes the use action as its order to follow or to stay.
    controller.onCommandNPC.AddPersistentListener([](GameObject& character) { AI::CommandOnUse(character); });
    controller.onUsableUsed.AddPersistentListener([](GameObject& used) {
        if (PlayerManager::instance) PlayerManager::instance->GrabButtonPressed(Ref<GameObject>(used));
    });
    // The hub keeps the level to the first ending decided. The player's death decides the failure
    // that the movement raises two seconds later.
    controller.onDied.AddPersistentListener([] { UiManager::DecideFailure(); });
    movement.onFailed.AddPersistentListener([] { UiManager::RaiseLevelFailed(); });
    movement.onSprintEnded.AddPersistentListener([] {
        if (TimerScript::Instance) TimerScript::Instance->RecomputeStep();
    });

    co_yield SceneSlice{.progress = 0.95f, .worldComplete = true};

    // The house around the level, heard; the footsteps learn the floors once the house is loaded.
    scene.CreateObject("Soundscape").AddComponent<LevelSoundscape>().listener = player.transform;
    Ref<PlayerSounds> playerSoundsRef(playerSounds);
    scene.CreateObject("Floors").AddComponent<StartEvent>().onStart.AddPersistentListener([playerSoundsRef] {
        if (playerSoundsRef) playerSoundsRef->floors = HouseFloorAreas();
    });

    // The characters of the house and of the levels stand on their spots (docs/LEVELS.md); a tap
    // on the world reaches the one tapped.
    CastContext cast;
    cast.player = player.transform;
    GameObject& feet = scene.CreateObject("PlayerFeet");
    feet.transform.SetParent(&player.transform, false);
    feet.transform.SetLocalPosition({0, -kCapsuleHalfHeight, 0});
    cast.playerFeet = feet.transform;
    if (touch.group) cast.hud = *touch.group;
    cast.pauseButton = pauseButton.gameObject();
    cast.look = look;
    if (VirtualButton* run = touch.ButtonFor("Sprint")) cast.runButton = run->gameObject();
    cast.levelSpawns = controller.spawnPoints;
    for (GameObject* object : scene.Objects())
        if (const HouseCharacterSpot* spot = object->GetComponent<HouseCharacterSpot>())
            CastCharacter(*object, spot->kind, cast);
    hubObject.AddComponent<WorldTaps>();
    // The frame-rate read-out is for developers: the setting "ShowFps" at 1 shows it.
    if (Settings::GetInt(ShowFps::kSettingKey, 0) != 0) scene.CreateObject("Show FPS").AddComponent<ShowFps>();

    // Until a start control takes over, the level starts with the scene's first frame.
    scene.CreateObject("LevelStart").AddComponent<StartEvent>().onStart.AddPersistentListener(
        Call(director, &GamePlayManager::StartLevelSettings));
}

}  // namespace hh
