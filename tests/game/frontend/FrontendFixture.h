#pragma once

#include <string>
#include <vector>

#include "game/core/GameManager.h"
#include "game/frontend/WeaponSelectionHandler.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/os/UrlOpener.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"

namespace hh::test {

// An engine with input, canvas taps and a loader of five marker scenes, a GameManager, and a link
// opener that only logs, so no test starts a browser.
class FrontendFixture : public GameFixture {
protected:
    FrontendFixture() {
        Url::SetOpener(UrlOpener(UrlOpener::Options{.program = ""}));
        AddServices();
    }
    ~FrontendFixture() override { Url::SetOpener(UrlOpener()); }

    // The game started again on the same stored settings: a fresh engine, with the services.
    virtual void Relaunch() {
        engine.reset();
        engine = std::make_unique<Engine>();
        AddServices();
    }

    // Scenes that only hold an object named after them, to see which one was loaded.
    void AddMarkerScenes() {
        SceneRegistry registry;
        for (const char* name : {"MainMenu", "LevelSelection", "Gameplay", "Loading", "Shop"})
            registry.Add(name, [name](Scene& scene) { scene.CreateObject(std::string(name) + " marker"); });
        loader = &engine->AddSystem<SceneLoader>(*engine, std::move(registry));
    }
    void AddGameManager() { engine->CreateObject("GameManager").AddComponent<GameManager>(); }

    // A shop of the five weapons under a switched-off "Weapons", a lock overlay per weapon, the select
    // and unlock buttons and the not-enough-coins notice, at the shop's prices.
    WeaponSelectionHandler& MakeShop() {
        GameObject& weapons = Object("Weapons", nullptr, false);
        auto& shop = weapons.AddComponent<WeaponSelectionHandler>();
        for (const std::string& gun : shop.guns) {
            Object(gun, &weapons);
            shop.LockObjs.emplace_back(Object("Lock " + gun));
        }
        shop.select = Object("Select").AddComponent<Button>();
        shop.unlock = Object("Unlock", nullptr, false).AddComponent<Button>();
        shop.noCoins = Object("NoCoins", nullptr, false);
        shop.coins = {0, 500, 900, 1200, 1500};
        return shop;
    }

    std::string SceneName() const { return engine->ActiveScene().Name(); }

    GameObject& Object(const std::string& name, GameObject* parent = nullptr, bool active = true) {
        GameObject& object = engine->CreateObject(name);
        if (parent) object.transform.SetParent(&parent->transform, false);
        object.SetActive(active);
        return object;
    }

    static std::string WouldOpen(const std::string& url) {
        return "Would open link '" + url + "' (no link opener on this run)";
    }

    Screen* screenService = nullptr;
    InputSystem* input = nullptr;
    SceneLoader* loader = nullptr;

private:
    void AddServices() {
        screenService = &engine->AddSystem<Screen>();
        input = &engine->AddSystem<InputSystem>();
        engine->AddSystem<UiSystem>();
    }
};

}  // namespace hh::test
