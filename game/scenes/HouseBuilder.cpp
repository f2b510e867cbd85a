// The houses the game's levels are played in, built from their data: "hollow", a one-storey house
// at night (data/house.json), and "test", the single room every completion rule can be played in
// (data/testhouse.json).
#include "game/scenes/HouseBuilder.h"

#include <string>

#include "game/scenes/GameplayScene.h"
#include "game/scenes/HouseArrowRule.h"
#include "game/scenes/HousePlacer.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/kits/house/CarryInteraction.h"

namespace hh {
namespace {

void BuildHouseFromAsset(Scene& scene, const char* asset) {
    const HouseData house = LoadHouseData(Assets::Path(asset));
    for (const std::string& error : house.errors) Debug::LogError("House data: " + error);
    BuildHouse(scene, house);
}

}  // namespace

void BuildHouse(Scene& scene, const HouseData& house) {
    HousePlacer(scene, house.materials, house.wallHeight, house.wallThickness).PlaceHouse(house);
}

void RegisterHouses() {
    RegisterHouse(kHollowHouseName, [](Scene& scene) { BuildHouseFromAsset(scene, kHollowHouseAsset); });
    RegisterHouse(kTestHouseName, [](Scene& scene) { BuildHouseFromAsset(scene, kTestHouseAsset); });
}

CarryInteraction& AttachCarryInteraction(GameObject& player, Transform& view) {
    CarryInteraction& carry = player.AddComponent<CarryInteraction>();
    carry.view = view;
    Ref<HouseArrowRule> rule(player.AddComponent<HouseArrowRule>());
    carry.onPickedUp.AddPersistentListener([rule](GameObject& picked) {
        if (rule) rule->OnPickedUp(picked);
    });
    return carry;
}

}  // namespace hh
