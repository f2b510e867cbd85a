// Draws every character of data/bodies.json in the game's house, standing and mid-stride, into
// PNGs, for looking at the bodies and clips (not a test: it asserts nothing).
//
//   hh_body_showcase OUTPUT_DIR [WIDTHxHEIGHT]     (needs a display; tests/platform/render/with_display.sh gives one)
//
// Writes standing-front.png (each character in its standing clip, facing the camera),
// stride-side.png (each in its walk, seen from the side), armed-front.png (the armed NPCs' looks),
// actions-side.png (shooting, the chop, the zombie's attack and crawl, the teacher's hits) and
// fallen-side.png (the dying falls).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/characters/BodyBuilder.h"
#include "game/characters/BodyCatalog.h"
#include "game/characters/CharacterAnimations.h"
#include "game/frontend/WeaponModels.h"
#include "game/scenes/HouseBuilder.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "tests/support/ShowcaseMain.h"

namespace hh {
namespace {

struct Cast {
    const char* body;
    const char* clips;
    const char* standing;
    const char* striding;
};

// In the hall, lit by its lamp, with a little light from where the camera stands.
constexpr glm::vec3 kRowStart{-2.9f, 0.0f, -2.6f};
constexpr float kSpacing = 0.74f;

struct Figure {
    Ref<GameObject> root;
    Ref<ClipPlayer> clips;
};

std::vector<Figure> PlaceCast(Scene& scene, const std::vector<Cast>& cast, glm::vec3 start = kRowStart,
                              float spacing = kSpacing) {
    std::vector<Figure> figures;
    for (std::size_t i = 0; i < cast.size(); ++i) {
        const BodyDescription* body = FindGameBody(cast[i].body);
        GameObject& root = scene.CreateObject(std::string(cast[i].body) + " Showcase");
        root.transform.SetPosition(start + glm::vec3(spacing * static_cast<float>(i), 0.0f, 0.0f));
        Figure figure{root, {}};
        if (body) {
            const BodyRig rig = BuildBody(root.transform, *body);
            figure.clips = AddCharacterClips(*rig.model, cast[i].clips);
            // The player's body holds the first weapon of the shop, as it does in the game.
            if (const auto hand = rig.bones.find("Weapon"); hand != rig.bones.end())
                BuildStillWeaponModel(scene, *hand->second, WeaponModels().front());
        }
        figures.push_back(figure);
    }
    return figures;
}

void Pose(std::vector<Figure>& figures, const std::vector<Cast>& cast, bool striding, float yaw) {
    for (std::size_t i = 0; i < figures.size(); ++i) {
        figures[i].root->transform.SetEulerAngles({0.0f, yaw, 0.0f});
        if (figures[i].clips) figures[i].clips->Play(striding ? cast[i].striding : cast[i].standing);
    }
}

void Shoot(Engine& engine, RenderSystem& render, int frames, const std::filesystem::path& file) {
    engine.RunFrames(frames);
    if (render.SaveScreenshot(file)) std::printf("%s\n", file.string().c_str());
}

int Run(const std::filesystem::path& out, glm::ivec2 size) {
    Engine engine;
    RenderSystem& render = engine.AddSystem<RenderSystem>(size);
    engine.AddSystem<PhysicsWorld>();
    Scene& scene = engine.ActiveScene();
    RegisterHouses();
    BuildHouse(scene, LoadHouseData(Assets::Path(kHollowHouseAsset)));

    const std::vector<Cast> cast{{"npc", "npc", "idle", "walk"},         {"butcher", "butcher", "idle", "walk"},
                                 {"zombie", "zombie", "walk", "walk"},   {"ghost", "ghost", "idle", "walk"},
                                 {"kid", "kid", "idle", "walk"},         {"teacher", "teacher", "idle", "walk"},
                                 {"player", "npc", "idle", "jog"}};
    std::vector<Figure> figures = PlaceCast(scene, cast);
    const glm::vec3 middle = kRowStart + glm::vec3(kSpacing * 3.0f, 0.0f, 0.0f);

    GameObject& eye = scene.CreateObject("Showcase Camera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 50.0f;
    camera.nearClipPlane = 0.05f;
    GameObject& fill = scene.CreateObject("Showcase Fill Light");
    fill.transform.SetParent(&eye.transform, false);
    fill.transform.SetLocalPosition({0.0f, 0.6f, 0.0f});
    Light& light = fill.AddComponent<Light>();
    light.colour = {1.0f, 0.9f, 0.8f};
    light.intensity = 1.2f;
    light.range = 12.0f;

    eye.transform.SetPosition(middle + glm::vec3(0.0f, 1.1f, -3.7f));
    eye.transform.LookAt(middle + glm::vec3(0.0f, 0.9f, 0.0f));
    Pose(figures, cast, false, 180.0f);
    Shoot(engine, render, 30, out / "standing-front.png");

    // Facing +X, seen from the -Z side; a quarter of a walk cycle in, the legs are furthest apart.
    Pose(figures, cast, true, 90.0f);
    Shoot(engine, render, 14, out / "stride-side.png");

    // The armed NPCs' looks side by side, each on the soldier's rig and clips.
    for (Figure& figure : figures) figure.root->SetActive(false);
    const std::vector<Cast> armed{{"npc", "npc", "idle", "walk"},     {"cook", "npc", "idle", "walk"},
                                  {"doorman", "npc", "idle", "walk"}, {"lodger", "npc", "idle", "walk"},
                                  {"scholar", "npc", "idle", "walk"}, {"prowler", "npc", "idle", "walk"}};
    std::vector<Figure> dressed = PlaceCast(scene, armed, kRowStart + glm::vec3(0.5f * kSpacing, 0.0f, 0.0f));
    Pose(dressed, armed, false, 180.0f);
    Shoot(engine, render, 30, out / "armed-front.png");
    for (Figure& figure : dressed) figure.root->SetActive(false);

    const std::vector<Cast> actions{{"npc", "npc", "shoot", "shoot"},       {"butcher", "butcher", "shoot", "shoot"},
                                    {"zombie", "zombie", "attack", "attack"}, {"zombie", "zombie", "crawl", "crawl"},
                                    {"teacher", "teacher", "head", "head"},   {"teacher", "teacher", "body", "body"}};
    std::vector<Figure> acting = PlaceCast(scene, actions);
    Pose(acting, actions, false, 90.0f);
    Shoot(engine, render, 25, out / "actions-side.png");

    for (Figure& figure : acting) figure.root->SetActive(false);
    const std::vector<Cast> falls{{"npc", "npc", "die", "die"},       {"butcher", "butcher", "die", "die"},
                                  {"zombie", "zombie", "die", "die"}, {"teacher", "teacher", "dead", "dead"}};
    // They fall on their backs, about their height behind where they stood.
    std::vector<Figure> fallen = PlaceCast(scene, falls, kRowStart + glm::vec3(1.3f, 0.0f, 0.0f), 1.2f);
    Pose(fallen, falls, false, 90.0f);
    Shoot(engine, render, 100, out / "fallen-side.png");
    return 0;
}

}  // namespace
}  // namespace hh

int main(int argc, char** argv) {
    return hh::test::ShowcaseMain(argc, argv, [](const std::string& dir, glm::ivec2 size) { return hh::Run(dir, size); });
}
