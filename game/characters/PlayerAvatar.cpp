#include "game/characters/PlayerAvatar.h"

#include "game/characters/BodyDescription.h"
#include "game/characters/CharacterAnimations.h"
#include "game/characters/PlayerBodyAnimation.h"
#include "platform/anim/ClipPlayer.h"
#include "game/frontend/WeaponModels.h"
#include "platform/core/GameObject.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/kits/fps/PlayerWeapons.h"
#include "platform/kits/fps/VisibleBody.h"
#include "platform/kits/fps/WeaponBehavior.h"
#include "platform/render/MeshRenderer.h"

namespace hh {
namespace {

// The weapon holder sits at the lower right of the view; the model reaches from just past the near
// plane out ahead of it, its muzzle turned a little in towards the middle of the view.
constexpr glm::vec3 kViewModelOffset{0.0f, 0.0f, 0.3f};
constexpr glm::vec3 kViewModelTurn{0.0f, -2.0f, 0.0f};

constexpr float kLegsBehindEyes = 0.22f;

// The torch that lights the room shines on the weapon in hand from a hand's breadth away, at its
// full strength: at the shop's colours its top would show nearly white. A darker gun metal and a
// duller stock keep it reading as a gun.
constexpr float kViewModelShade = 0.5f;

void ShadeViewModel(Transform& model) {
    if (MeshRenderer* renderer = model.gameObject().GetComponent<MeshRenderer>()) {
        renderer->material.colour = glm::vec4(glm::vec3(renderer->material.colour) * kViewModelShade, renderer->material.colour.a);
        renderer->material.specular *= kViewModelShade;
    }
    for (Transform* part : model.Children()) ShadeViewModel(*part);
}

const WeaponModel& ModelForSlot(std::size_t slot) { return WeaponModels()[slot % WeaponModels().size()]; }

}  // namespace

void ThirdPersonWeapon::LateUpdate() {
    const int current = weapons ? weapons->currentWeapon : -1;
    if (current == shown_) return;
    shown_ = current;
    for (std::size_t slot = 0; slot < models.size(); ++slot)
        if (models[slot]) models[slot]->SetActive(static_cast<int>(slot) == current);
}

PlayerAvatar DressPlayer(VisibleBody& body, PlayerWeapons& weapons, const BodyDescription& description,
                         float feetBelowOrigin) {
    Scene& scene = body.gameObject().scene();
    PlayerAvatar avatar;
    body.bodyHeight = -feetBelowOrigin;
    body.fpBodyBack = kLegsBehindEyes;
    avatar.rig = BuildBody(body.transform(), description);
    body.shadowBody = avatar.rig.upperParts;
    ClipPlayer& clips = AddCharacterClips(*avatar.rig.model, "npc");
    PlayerBodyAnimation& gait = avatar.rig.model->AddComponent<PlayerBodyAnimation>();
    gait.player = weapons.player ? Ref<Transform>(weapons.player->transform()) : Ref<Transform>(body.transform());
    if (weapons.player) gait.movement = weapons.player->gameObject().GetComponent<PlayerMovement>();
    gait.clips = clips;

    const auto hand = avatar.rig.bones.find("Weapon");
    if (hand != avatar.rig.bones.end()) {
        ThirdPersonWeapon& held = hand->second->gameObject().AddComponent<ThirdPersonWeapon>();
        held.weapons = weapons;
        for (std::size_t slot = 0; slot < weapons.weaponOrder.size(); ++slot)
            held.models.push_back(Ref<GameObject>(BuildStillWeaponModel(scene, *hand->second, ModelForSlot(slot))));
        body.weapon.push_back(Ref<GameObject>(hand->second->gameObject()));
        avatar.heldWeapon = held;
    }

    for (std::size_t slot = 0; slot < weapons.weaponOrder.size(); ++slot) {
        WeaponBehavior* weapon = weapons.WeaponIn(static_cast<int>(slot));
        if (!weapon) {
            avatar.viewModels.emplace_back();
            continue;
        }
        GameObject& model = BuildStillWeaponModel(scene, weapon->transform(), ModelForSlot(slot));
        model.transform.SetLocalPosition(kViewModelOffset);
        model.transform.SetLocalEulerAngles(kViewModelTurn);
        ShadeViewModel(model.transform);
        avatar.viewModels.push_back(Ref<GameObject>(model));
        body.fpBody.push_back(Ref<GameObject>(model));
    }
    return avatar;
}

}  // namespace hh
