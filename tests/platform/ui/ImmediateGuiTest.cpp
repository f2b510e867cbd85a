/*
 * Exercises the Gui calls that a component makes from OnGUI, over whole engine frames. A test
 * hands a lambda to AddPanel, steps frames, then checks the draw data, the log or the variables
 * the lambda wrote. Those variables are captured by reference, so they must outlive the last frame
 * stepped. Taps are given in screen points counted from the bottom, while ImGui's item rectangles
 * count from the top, so each y is flipped against the screen height.
 */
#include <functional>
#include <stdexcept>
#include <utility>

#include <gtest/gtest.h>

#include "platform/ui/ImmediateGui.h"
#include "UiDrawFixture.h"

namespace hh::test {
namespace {

// Runs whatever the test gives it as its OnGUI, and asks the same of Update to show Gui is off there.
class Panel : public Component {
public:
    std::function<void()> gui;
    // Starts true, so a false can only mean that Update ran and was told so.
    bool availableInUpdate = true;

    void Update() override { availableInUpdate = Gui::IsAvailable(); }
    void OnGUI() override {
        // Calling an empty std::function throws, so a panel without a body is skipped.
        if (gui) gui();
    }
};

class ImmediateGuiTest : public UiDrawFixture {
protected:
    Panel& AddPanel(std::function<void()> gui) {
        Panel& panel = engine->CreateObject("panel").AddComponent<Panel>();
        panel.gui = std::move(gui);
        return panel;
    }
};

TEST_F(ImmediateGuiTest, PanelsAreDrawnAboveTheCanvases) {
    GameObject& canvas = MakeCanvas(*engine, "Canvas");
    AddImage(MakeBox(canvas, "backdrop", {960, 540}, {1920, 1080}));
    Panel& panel = AddPanel([] {
        if (Gui::Begin("Debug")) Gui::Label("frame");
        // ImGui wants an End for each Begin, even one that answered false, hence its place outside
        // the if.
        Gui::End();
    });
    Frames(2);

    const ImDrawData& frame = *draw->FrameData();
    // Stops the test on any other count, because the lines below index both lists.
    ASSERT_EQ(frame.CmdListsCount, 2);
    EXPECT_EQ(frame.CmdLists[0], draw->CanvasList()) << "the canvases go first, beneath";
    EXPECT_GT(frame.CmdLists[1]->VtxBuffer.Size, 0) << "the window and its label";
    EXPECT_FALSE(panel.availableInUpdate);
}

TEST_F(ImmediateGuiTest, WithoutTheDrawSystemEveryCallIsHarmless) {
    // Swaps the fixture's engine for a bare one. The fixture's input, ui and draw pointers
    // belonged to the old engine, so they must not be used from here on.
    engine.reset();
    engine = std::make_unique<Engine>();
    bool toggled = false;
    float volume = 0.5f;
    bool answered = false;
    AddPanel([&] {
        // Each || goes on only while the calls before it answered false, so a false at the end
        // means all five were made.
        answered = Gui::Begin("Debug") || Gui::Button("Skip") || Gui::Toggle("God mode", toggled) ||
                   Gui::Slider("Volume", volume, 0, 1) || Gui::IsAvailable();
        Gui::Label("frame");
        Gui::SameLine();
        Gui::End();
    });
    Frames(2);
    EXPECT_FALSE(answered);
}

TEST_F(ImmediateGuiTest, ATapOnAPanelButtonClicksItOnce) {
    int clicks = 0;
    ImVec2 centre{};
    AddPanel([&] {
        if (Gui::Begin("Cheats")) {
            if (Gui::Button("Skip level")) ++clicks;
            // ImGui's item rectangle is that of the last item submitted, so it has to be read
            // straight after the button.
            centre = {(ImGui::GetItemRectMin().x + ImGui::GetItemRectMax().x) / 2,
                      (ImGui::GetItemRectMin().y + ImGui::GetItemRectMax().y) / 2};
        }
        Gui::End();
    });
    Frames(3);  // a new window sizes itself to its contents over its first frames
    // On the 1080-high screen a centre 100 pixels from the top becomes y = 980.
    const glm::vec2 onScreen{centre.x, Screen::Size().y - centre.y};
    input->TapPointer(onScreen);
    Frames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(draw->FrameData() != nullptr);

    input->PointerMove(onScreen);
    Frames(1);
    EXPECT_TRUE(draw->PointerOverGui()) << "so the game can leave that tap alone";
}

TEST_F(ImmediateGuiTest, AToggleAndASliderWriteIntoTheirValues) {
    bool flashlight = false;
    float sensitivity = 0.25f;
    ImVec2 box{};
    ImVec2 sliderEnd{};
    AddPanel([&] {
        if (Gui::Begin("Settings")) {
            Gui::Toggle("Flashlight", flashlight);
            box = ImGui::GetItemRectMin();
            Gui::Slider("Sensitivity", sensitivity, 0, 1);
            sliderEnd = {ImGui::GetItemRectMin().x + 4, (ImGui::GetItemRectMin().y + ImGui::GetItemRectMax().y) / 2};
        }
        Gui::End();
    });
    Frames(3);
    const float height = Screen::Size().y;
    // Five pixels right of and below the toggle's top-left corner: a box.y of 100 gives 1080 - 100
    // - 5 = 975.
    input->TapPointer({box.x + 5, height - box.y - 5});
    Frames(3);
    EXPECT_TRUE(flashlight);

    input->TapPointer({sliderEnd.x, height - sliderEnd.y});  // the slider's left end
    Frames(3);
    EXPECT_NEAR(sensitivity, 0.0f, 0.05f);
}

TEST_F(ImmediateGuiTest, APanelThatThrowsMidWindowLeavesTheNextFramesWhole) {
    AddPanel([] {
        Gui::End();  // more ends than begins
        Gui::End();
    });
    int frames = 0;
    AddPanel([&] {
        ++frames;
        Gui::Begin("Broken");
        Gui::Label("before");
        // Leaves "Broken" without its End in the second frame only. The count of 4 below shows
        // that the panel was still called in frames 3 and 4.
        if (frames == 2) throw std::runtime_error("panel failed");
        Gui::End();
    });
    Frames(4);
    EXPECT_EQ(frames, 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "panel failed"));
    ASSERT_NE(draw->FrameData(), nullptr);
}

}  // namespace
}  // namespace hh::test
