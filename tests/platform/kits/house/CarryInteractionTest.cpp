/*
 * Runs the carry interaction with real input, physics and render components and checks what is
 * looked at, what glows and what the interact key does. The fixture hangs the eyes below the
 * player and writes pick-ups and drops into a journal, so tests can compare the exact sequence of
 * events. Tests place solids along the view line, run a frame to refresh the look, then press the
 * key and read the resulting state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/kits/house/Carriable.h"
#include "platform/kits/house/CarryInteraction.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace hh::test {
namespace {

// Answers the message a light switch answers, counting the calls.
class SwitchStandIn : public Component {
public:
    // Exposed under the message's name in the constructor, so the object can answer as soon as the
    // component is added.
    SwitchStandIn() { ExposeMethod("SwitchLight", [this] { ++switched; }); }
    int switched = 0;
};

// The player's eyes at 1.6 m, looking down +Z, with the carry interaction and its hooks recorded.
class CarryInteractionTest : public EngineFixture {
protected:
    CarryInteractionTest() {
        input = &engine->AddSystem<InputSystem>();
        engine->AddSystem<PhysicsWorld>();
        player = &engine->CreateObject("Player");
        player->tag = "Player";
        movement = &player->AddComponent<PlayerMovement>();
        GameObject& eyesObject = engine->CreateObject("Eyes");
        eyesObject.transform.SetParent(&player->transform, false);
        eyesObject.transform.SetLocalPosition({0, 1.6f, 0});
        eyes = &eyesObject.transform;
        carry = &player->AddComponent<CarryInteraction>();
        // Both the look and holdOffset go by the eyes, so turning them alone moves the look and
        // the held prop.
        carry->view = eyes;
        carry->onPickedUp.AddListener([this](GameObject& picked) { journal.push_back("picked " + picked.name); });
        carry->onDropped.AddListener([this](GameObject& dropped) { journal.push_back("dropped " + dropped.name); });
    }
    // The engine goes first: a prop still in hand is let go as it shuts down, into the journal.
    ~CarryInteractionTest() override { engine.reset(); }

    GameObject& Solid(const std::string& name, glm::vec3 at, glm::vec3 size = glm::vec3(0.3f)) {
        GameObject& object = engine->CreateObject(name);
        object.transform.SetPosition(at);
        // Collider and mesh share one size, so the look meets the object where it is drawn.
        object.AddComponent<BoxCollider>().size = size;
        object.AddComponent<MeshRenderer>(Mesh::Box(size), Material{});
        return object;
    }
    // A carriable crate floating in front of the eyes (no gravity, so it stays where it is put).
    GameObject& Crate(const std::string& name = "Crate", glm::vec3 at = {0, 1.6f, 1.5f}) {
        GameObject& crate = Solid(name, at);
        crate.AddComponent<Rigidbody>().useGravity = false;
        crate.AddComponent<Carriable>();
        return crate;
    }
    // The key acts in the first of the two frames, so callers read the outcome once it has
    // settled.
    void Press() {
        input->TapKey(Key::E);
        Frames(2);
    }
    // Solid gives its objects a plain material without emission, so a glow read here was added by
    // the highlight.
    static glm::vec3 Glow(const GameObject& object) { return object.GetComponent<MeshRenderer>()->material.emission; }

    InputSystem* input = nullptr;
    GameObject* player = nullptr;
    PlayerMovement* movement = nullptr;
    Transform* eyes = nullptr;
    CarryInteraction* carry = nullptr;
    // Listeners on the engine's objects write here. Members of this class die before those of its
    // base, which is why the destructor has to end the engine while the journal still exists.
    std::vector<std::string> journal;
};

TEST_F(CarryInteractionTest, TheLookedAtCarriableIsHighlightedUntilTheLookLeavesIt) {
    GameObject& crate = Crate();
    Frames(1);
    EXPECT_EQ(carry->Highlighted(), &crate);
    EXPECT_EQ(Glow(crate), carry->highlightGlow);

    // The eyes now look along +X while the crate stays ahead on +Z.
    eyes->SetLocalEulerAngles({0, 90, 0});
    Frames(1);
    EXPECT_EQ(carry->Highlighted(), nullptr);
    EXPECT_EQ(Glow(crate), glm::vec3(0.0f)) << "exactly the glow it added is taken off";
}

TEST_F(CarryInteractionTest, TheInteractKeyPicksUpAndTheNextPressDropsWhereItIs) {
    struct Case {
        const char* control;
        std::function<void(InputSystem&)> press;
    };
    const Case cases[] = {
        {"key E", [](InputSystem& in) { in.TapKey(Key::E); }},
        {"button Use", [](InputSystem& in) { in.Tap("Use"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const auto& press = c.press;
        journal.clear();
        GameObject& crate = Crate();
        // A parent of its own shows whether carrying disturbs the crate's place in the hierarchy.
        Transform* home = &engine->CreateObject("Shelf").transform;
        crate.transform.SetParent(home, true);
        Rigidbody& body = *crate.GetComponent<Rigidbody>();
        Frames(1);

        press(*input);
        Frames(2);
        ASSERT_EQ(carry->Carried(), &crate);
        EXPECT_EQ(crate.transform.Parent(), home) << "carried, not re-parented";
        EXPECT_TRUE(body.isKinematic) << "a held prop is moved by the hands, not by physics";
        EXPECT_TRUE(crate.GetComponent<Carriable>()->carried);
        EXPECT_EQ(carry->Highlighted(), nullptr) << "nothing glows while the hands are full";
        EXPECT_EQ(journal, std::vector<std::string>{"picked Crate"});

        // Gives the crate time to travel from where it floated to the hold point.
        GameSeconds(1.0);
        EXPECT_NEAR(glm::distance(crate.transform.Position(), eyes->TransformPoint(carry->holdOffset)), 0.0f, 0.01f);
        // The held prop goes where the view goes.
        player->transform.SetPosition({2, 0, -1});
        eyes->SetLocalEulerAngles({0, 90, 0});
        GameSeconds(1.0);
        // Kept from before the second press, so the place of the drop can be compared with it.
        const glm::vec3 held = crate.transform.Position();
        EXPECT_NEAR(glm::distance(held, eyes->TransformPoint(carry->holdOffset)), 0.0f, 0.01f);

        press(*input);
        Frames(2);
        EXPECT_EQ(carry->Carried(), nullptr);
        EXPECT_NEAR(glm::distance(crate.transform.Position(), held), 0.0f, 0.01f) << "dropped where it was held";
        EXPECT_FALSE(body.isKinematic);
        EXPECT_FALSE(crate.GetComponent<Carriable>()->carried);
        // The drop happens in the first of the two frames, so its stamp is one frame older than
        // the present time.
        EXPECT_FLOAT_EQ(movement->dropTime, static_cast<float>(Now() - 1.0 / 60.0));
        EXPECT_EQ(journal, (std::vector<std::string>{"picked Crate", "dropped Crate"}));
        Destroy(crate);
        Destroy(home->gameObject());
        // Puts the view back at its start; otherwise the next control's crate, placed at z = 1.5
        // again, would not be in front of the eyes.
        player->transform.SetPosition({0, 0, 0});
        eyes->SetLocalEulerAngles({0, 0, 0});
        Frames(1);
    }
}

TEST_F(CarryInteractionTest, OnePressDoesOneThingWhenTheGameAlsoHandsOverTheProp) {
    GameObject& crate = Crate();
    Frames(1);
    // The player controller's use action runs on the same press and hands the prop to PickUp.
    input->TapKey(Key::E);
    // In this one frame the key itself picks up the crate, so the direct call below finds it
    // already in hand. It has to report success without a second journal entry.
    engine->Step();
    EXPECT_TRUE(carry->PickUp(crate)) << "that very prop is already in hand";
    // Further frames show that the same press is not taken again as a drop.
    Frames(2);
    EXPECT_EQ(carry->Carried(), &crate);
    EXPECT_EQ(journal, std::vector<std::string>{"picked Crate"});
}

TEST_F(CarryInteractionTest, OnlyTheFirstThingAlongTheCentreLineWithinReachCounts) {
    struct Case {
        const char* what;
        bool wall;
        float distance;
        bool expectPicked;
    };
    const Case cases[] = {
        {"in reach", false, 1.5f, true},
        {"behind a wall", true, 1.5f, false},
        {"beyond reach", false, 3.5f, false},
    };
    for (const Case& c : cases) {
        GameObject& crate = Crate("Crate", {0, 1.6f, c.distance});
        // The wall stands at z = 0.8 and reaches from y = 0 to 3, so the eye line at 1.6 meets it
        // before the crate at 1.5.
        GameObject* wall = c.wall ? &Solid("Wall", {0, 1.5f, 0.8f}, {2, 3, 0.1f}) : nullptr;
        Frames(1);
        EXPECT_EQ(carry->LookedAt() == &crate, c.expectPicked) << c.what;
        Press();
        EXPECT_EQ(carry->Carried() == &crate, c.expectPicked) << c.what;
        // Two of the three cases arrive here with empty hands, so Drop has to cope with nothing
        // being carried.
        carry->Drop();
        Destroy(crate);
        if (wall) Destroy(*wall);
        Frames(1);
    }
}

TEST_F(CarryInteractionTest, ThePlayersOwnCollidersDoNotBlockTheLook) {
    GameObject& crate = Crate();
    GameObject& head = engine->CreateObject("Lean Head");
    head.transform.SetParent(&player->transform, false);
    head.transform.SetLocalPosition({0, 1.6f, 0.6f});
    // This box spans z from 0.4 to 0.8 on the eye line, in front of the crate. It is passed over
    // because it hangs below the player.
    head.AddComponent<BoxCollider>().size = glm::vec3(0.4f);
    Frames(1);
    EXPECT_EQ(carry->LookedAt(), &crate);
}

TEST_F(CarryInteractionTest, ASwitchIsHighlightedAndGetsTheSwitchLightMessage) {
    // The plate has no Carriable; answering the message is what makes it count.
    GameObject& plate = Solid("Hall Lamp Switch", {0, 1.6f, 1.2f}, {0.2f, 0.2f, 0.05f});
    SwitchStandIn& lamp = plate.AddComponent<SwitchStandIn>();
    Frames(1);
    EXPECT_EQ(carry->Highlighted(), &plate);
    Press();
    EXPECT_EQ(lamp.switched, 1);
    EXPECT_EQ(carry->Carried(), nullptr) << "switches are used, not carried";
    Press();
    EXPECT_EQ(lamp.switched, 2);
}

TEST_F(CarryInteractionTest, PlainObjectsAreNeitherHighlightedNorUsed) {
    // Solid and within reach, but neither carriable nor able to answer the switch message.
    GameObject& box = Solid("Wardrobe", {0, 1.6f, 1.2f});
    Frames(1);
    EXPECT_EQ(carry->Highlighted(), nullptr);
    Press();
    EXPECT_EQ(carry->Carried(), nullptr);
    EXPECT_EQ(Glow(box), glm::vec3(0.0f));
    EXPECT_TRUE(journal.empty());
}

TEST_F(CarryInteractionTest, APropDestroyedInHandFreesTheHands) {
    GameObject& first = Crate("First");
    Frames(1);
    Press();
    ASSERT_EQ(carry->Carried(), &first);
    Destroy(first);
    Frames(1);
    EXPECT_EQ(carry->Carried(), nullptr);

    // A second pick-up proves that the hands are really free, not just that the old reference
    // reads as null.
    GameObject& second = Crate("Second");
    Frames(1);
    Press();
    EXPECT_EQ(carry->Carried(), &second);
}

TEST_F(CarryInteractionTest, SwitchingTheInteractionOffLetsGo) {
    GameObject& crate = Crate();
    Frames(1);
    Press();
    ASSERT_EQ(carry->Carried(), &crate);
    // No frame runs before the checks below, so the prop has to be let go within this call.
    carry->SetEnabled(false);
    EXPECT_EQ(carry->Carried(), nullptr);
    EXPECT_FALSE(crate.GetComponent<Carriable>()->carried);
    EXPECT_FALSE(crate.GetComponent<Rigidbody>()->isKinematic);
}

}  // namespace
}  // namespace hh::test
