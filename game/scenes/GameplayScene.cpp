#include <string>

#include "game/core/GameManager.h"
#include "game/core/GamePlayManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelData.h"
#include "game/scenes/StartEvent.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hh {
namespace {

Ref<GameObject> PlaceInactive(Scene& scene, const std::string& name, const glm::vec3& position, Transform* parent) {
    GameObject& object = scene.CreateObject(name);
    object.SetActive(false);
    if (parent) object.transform.SetParent(parent, false);
    object.transform.SetLocalPosition(position);
    return Ref<GameObject>(object);
}

LevelSetting BuildLevel(Scene& scene, const LevelData& data) {
    Transform& root = scene.CreateObject("Level " + std::to_string(data.number)).transform;
    LevelSetting setting;
    setting.LevelTime = data.levelTime;
    setting.isFindObjects = !data.objects.empty();
    for (const PlacedObjectData& placed : data.objects) {
        Ref<GameObject> objective = PlaceInactive(scene, placed.name, placed.position, &root);
        objective->tag = "Usable";
        setting.Objects.push_back(objective);
    }
    for (const PlacedObjectData& placed : data.environment)
        setting.EnvironemtnObjects.push_back(PlaceInactive(scene, placed.name, placed.position, &root));
    setting.wayPoint = PlaceInactive(scene, data.pathName.empty() ? "Path" : data.pathName, {}, &root);
    for (std::size_t i = 0; i < data.waypoints.size(); ++i) {
        Transform& waypoint = scene.CreateObject("Waypoint " + std::to_string(i + 1)).transform;
        waypoint.SetParent(&setting.wayPoint->transform, false);
        waypoint.SetLocalPosition(data.waypoints[i]);
    }
    setting.OpenButton = PlaceInactive(scene, data.openButton.empty() ? "OpenButton" : data.openButton, {}, &root);
    return setting;
}

}  // namespace

void BuildGameplay(Scene& scene) {
    // The director comes first: its creation step brings the selected level into range before any
    // other component of the scene reads it.
    auto& director = scene.CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
    PlaceGameManager(scene);
    PlaceClipRegistry(scene);

    director.Arrow = PlaceInactive(scene, "Arrow", {0, 1.5f, 0}, nullptr);
    director.butcher = PlaceInactive(scene, "Butcher", {0, 0, -8}, nullptr);
    GameObject& ghost = scene.CreateObject("IceCreamManGhost");
    ghost.transform.SetPosition({4, 0, -8});
    ghost.transform.SetEulerAngles({0, 180, 0});
    director.icecreamManGhost = ghost;

    const LevelDataSet data = LoadLevelData(Assets::Path("data/levels.json"), GameManager::kLevelCount);
    for (const std::string& error : data.errors) Debug::LogError("Level data: " + error);
    for (const LevelData& level : data.levels) director.MyLevelSetting.push_back(BuildLevel(scene, level));

    // Until the briefing takes over, the level starts with the scene's first frame.
    Ref<GamePlayManager> directorRef(director);
    scene.CreateObject("LevelStart").AddComponent<StartEvent>().onStart.AddPersistentListener([directorRef] {
        if (directorRef) directorRef->StartLevelSettings();
    });
}

}  // namespace hh
