#include "game/core/DirectionArrow.h"

#include "game/core/LevelQueries.h"

namespace hh {
namespace {

Ref<Transform> ObjectiveTransform(int index) {
    const LevelSetting* setting = CurrentLevelSetting();
    if (!setting || index < 0 || index >= static_cast<int>(setting->Objects.size())) return {};
    const Ref<GameObject>& object = setting->Objects[static_cast<std::size_t>(index)];
    return object ? Ref<Transform>(object->transform) : Ref<Transform>();
}

}  // namespace

void DirectionArrow::Awake() { Instance = this; }

void DirectionArrow::Start() {
    totalObjects = CurrentObjectiveCount();
    if (totalObjects > 0) target = ObjectiveTransform(currentObjectNumber);
}

void DirectionArrow::Update() {
    // The target may have been grabbed out of order and be gone; the arrow then holds its heading.
    if (target) transform().LookAt(*target);
}

void DirectionArrow::nextObject() {
    ++currentObjectNumber;
    if (currentObjectNumber < totalObjects) target = ObjectiveTransform(currentObjectNumber);
}

}  // namespace hh
