/*
 * Sends pointer input through the engine and checks which buttons report a click. The tests build
 * canvases and boxes, tap or drag, run frames and compare the names that listeners wrote down in
 * order. They cover which element is on top, what blocks a press or lets it through, the frame a
 * click arrives in, and the order of listeners. A tap needs two frames: the pointer goes down in
 * the first and comes up in the second.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"
#include "UiTestSupport.h"

namespace hh::test {
namespace {

// The members are set up in the order they are declared, after the base class has made the engine:
// first both systems, then the shared canvas.
class ClickTest : public EngineFixture {
protected:
    // A button with an image, as scenes build them; every click is written into `clicks`.
    Button& AddButton(GameObject& parent, const std::string& name, glm::vec2 center, glm::vec2 size = {200, 100}) {
        GameObject& object = MakeBox(parent, name, center, size);
        object.AddComponent<Image>();
        auto& button = object.AddComponent<Button>();
        // The name is captured by value, as the parameter may refer to a temporary that is gone by
        // the time of the click.
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    void TapAt(glm::vec2 point) {
        input.TapPointer(point);
        Frames(2);
    }

    InputSystem& input = engine->AddSystem<InputSystem>();
    UiSystem& ui = engine->AddSystem<UiSystem>();
    GameObject& canvas = MakeCanvas(*engine, "Canvas");
    std::vector<std::string> clicks;
};

TEST_F(ClickTest, TheButtonDrawnLastTakesTheClickWhereButtonsOverlap) {
    AddButton(canvas, "under", {500, 500});
    AddButton(canvas, "over", {600, 500});
    // With the default width of 200, "under" spans x from 400 to 600 and "over" from 500 to 700.
    // So 560 lies in both and 420 only in the first.
    TapAt({560, 500});  // both
    TapAt({420, 500});  // the lower one only
    TapAt({100, 900});  // nothing
    EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under"}));
    EXPECT_EQ(ui.Raycast({100, 900}), nullptr);
}

TEST_F(ClickTest, AHigherSortingOrderIsOnTopWhateverTheCreationOrder) {
    // The popup is created before the hud, so its win in the first tap can come only from its
    // sorting order.
    GameObject& popup = MakeCanvas(*engine, "popup", 5);
    GameObject& hud = MakeCanvas(*engine, "hud", 0);  // created later, drawn earlier
    AddButton(hud, "hud", {500, 500});
    AddButton(canvas, "base", {500, 500});
    AddButton(popup, "popup", {500, 500});
    TapAt({500, 500});
    popup.SetActive(false);
    TapAt({500, 500});  // of the two at order 0, the later canvas is on top
    EXPECT_EQ(clicks, (std::vector<std::string>{"popup", "hud"}));
}

TEST_F(ClickTest, WhatLiesOnTopDecidesWhetherTheButtonBeneathIsClicked) {
    struct Case {
        const char* above;
        std::function<void(GameObject& layer)> make;
        std::vector<std::string> clicked;
    };
    // Each entry puts something over the "bottom" button, whose centre is then tapped. {"bottom"}
    // means the press goes through; an empty list means the thing on top swallows it without a
    // click of its own.
    const std::vector<Case> cases{
        {"an inactive button",
         [this](GameObject& layer) { AddButton(layer, "top", {500, 500}).gameObject().SetActive(false); },
         {"bottom"}},
        {"a button under an inactive parent",
         [this](GameObject& layer) {
             GameObject& panel = MakeBox(layer, "panel", {500, 500}, {1000, 1000});
             AddButton(panel, "top", {500, 500});
             panel.SetActive(false);
         },
         {"bottom"}},
        {"a non-interactable button",
         [this](GameObject& layer) { AddButton(layer, "top", {500, 500}).interactable = false; }, {}},
        {"a non-interactable button on a clickable card",
         [this](GameObject& layer) {
             Button& card = AddButton(layer, "card", {500, 500}, {600, 400});
             // Positions count within the parent, so {300, 200} is the centre of the 600 by 400
             // card and lies at {500, 500} on the canvas. The press stops at the disabled child;
             // it is not passed up to the card either.
             AddButton(card.gameObject(), "top", {300, 200}).interactable = false;
         },
         {}},
        {"a disabled button without an image",
         [](GameObject& layer) {
             MakeBox(layer, "top", {500, 500}, {200, 100}).AddComponent<Button>().SetEnabled(false);
         },
         {"bottom"}},
        {"an image that is a raycast target",
         [](GameObject& layer) { MakeBox(layer, "cover", {500, 500}, {300, 300}).AddComponent<Image>(); }, {}},
        {"an image that is not a raycast target",
         [](GameObject& layer) {
             MakeBox(layer, "glow", {500, 500}, {300, 300}).AddComponent<Image>().raycastTarget = false;
         },
         {"bottom"}},
        {"a disabled image",
         [](GameObject& layer) {
             MakeBox(layer, "off", {500, 500}, {300, 300}).AddComponent<Image>().SetEnabled(false);
         },
         {"bottom"}},
        {"a text",
         [](GameObject& layer) { MakeBox(layer, "caption", {500, 500}, {300, 300}).AddComponent<Text>().text = "Hi"; },
         {}},
        {"a button on a disabled canvas",
         [this](GameObject&) {
             // Order 10 puts this canvas above the layer, so the press reaches the bottom button
             // only because the canvas is disabled.
             GameObject& front = MakeCanvas(*engine, "front", 10);
             AddButton(front, "top", {500, 500});
             front.GetComponent<Canvas>()->SetEnabled(false);
         },
         {"bottom"}},
        {"a button shrunk to nothing by a pop-in",
         [this](GameObject& layer) {
             // A scale of 0 leaves no area to hit, although the button is active and interactable.
             AddButton(layer, "top", {500, 500}).transform().SetLocalScale(glm::vec3(0.0f));
         },
         {"bottom"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.above);
        GameObject& layer = MakeCanvas(*engine, "layer");
        AddButton(layer, "bottom", {500, 500});
        c.make(layer);
        TapAt({500, 500});
        EXPECT_EQ(clicks, c.clicked);

        clicks.clear();
        // Clears away whatever the case built, including a canvas of its own, and keeps only the
        // shared one. The frame afterwards carries out the removal, so no leftover can take the
        // next tap.
        for (GameObject* root : engine->ActiveScene().RootObjects())
            if (root != &canvas) Destroy(*root);
        Frames(1);
    }
}

TEST_F(ClickTest, ALabelOnAButtonPassesThePressToTheButton) {
    Button& play = AddButton(canvas, "play", {500, 500});
    // The text covers the button's centre and would block a button on a neighbouring branch, as in
    // the table above. As a child of the button it hands the press up to it.
    MakeBox(play.gameObject(), "label", {100, 50}, {180, 80}).AddComponent<Text>().text = "PLAY";
    TapAt({500, 500});
    EXPECT_EQ(clicks, (std::vector<std::string>{"play"}));
}

TEST_F(ClickTest, AClickNeedsThePointerToComeUpOverTheButtonItWentDownOn) {
    AddButton(canvas, "left", {300, 500});
    AddButton(canvas, "right", {700, 500});
    input.PointerDown({300, 500});
    Frames(1);
    input.PointerMove({700, 500});
    // The pointer comes up over the other button, so neither gets a click: not the one pressed,
    // nor the one it was released on.
    input.PointerUp();
    Frames(1);
    EXPECT_TRUE(clicks.empty());

    input.PointerDown({260, 500});
    Frames(3);
    // The button spans x from 200 to 400 and y from 450 to 550, so both points lie on it. Neither
    // the movement nor the frames in between cancel the press.
    input.PointerMove({340, 520});  // a wobble that stays on the button
    Frames(1);
    input.PointerUp();
    Frames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"left"}));
}

TEST_F(ClickTest, ATapClicksInTheFrameItComesUpBeforeThatFramesUpdate) {
    struct FrameWatcher : Component {
        std::vector<std::string>* clicks = nullptr;
        std::size_t seenInUpdate = 0;
        void Update() override { seenInUpdate = clicks->size(); }
    };
    auto& watcher = engine->CreateObject("watcher").AddComponent<FrameWatcher>();
    watcher.clicks = &clicks;
    std::vector<std::int64_t> clickFrames;
    AddButton(canvas, "go", {500, 500}).onClick.AddListener([&] { clickFrames.push_back(Time::FrameCount()); });

    input.TapPointer({500, 500});
    Frames(1);
    EXPECT_TRUE(clicks.empty()) << "the pointer has only gone down";
    Frames(1);
    // The click falls in frame 2, when the pointer comes up. The watcher's Update in that same
    // frame already sees one entry, so clicks are delivered before updates run.
    EXPECT_EQ(clickFrames, (std::vector<std::int64_t>{2}));
    EXPECT_EQ(watcher.seenInUpdate, 1u);
}

TEST_F(ClickTest, ListenersRunInOrderSceneOnesFirst) {
    Button& button = AddButton(canvas, "b", {500, 500});
    button.onClick.AddListener([this] { clicks.push_back("code 2"); });
    // Added last but run first: persistent listeners go before those added in code, which keep the
    // order they were added in.
    button.onClick.AddPersistentListener([this] { clicks.push_back("scene"); });
    TapAt({500, 500});
    EXPECT_EQ(clicks, (std::vector<std::string>{"scene", "b", "code 2"}));
}

using ClickOrderTest = EngineFixture;

TEST_F(ClickOrderTest, ClicksWorkWhicheverSystemWasAddedFirst) {
    // The reverse of the order in ClickTest. The tap must still take exactly two frames, so the
    // result may not depend on which system was added first.
    engine->AddSystem<UiSystem>();
    InputSystem& input = engine->AddSystem<InputSystem>();
    GameObject& canvas = MakeCanvas(*engine, "Canvas");
    int clicks = 0;
    MakeBox(canvas, "b", {500, 500}, {100, 100}).AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    input.TapPointer({500, 500});
    Frames(1);
    EXPECT_EQ(clicks, 0);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    // Further frames without input must not repeat the click.
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace hh::test
