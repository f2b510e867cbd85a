/*
 * Checks the screen's size, scale and pointer, as read through static calls that answer for the
 * current engine, and the setters and resize requests that change them. Each test starts with a
 * Screen added to the fixture's engine. Bad values must leave the last good ones in force and log
 * one warning each.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "support/EngineFixture.h"

namespace hh::test {
namespace {

class ScreenTest : public EngineFixture {
protected:
    // Initialized after the base class has made the engine, which owns the screen; the reference
    // is dead once that engine is reset.
    Screen& screen = engine->AddSystem<Screen>();
};

TEST_F(ScreenTest, WithoutAnEngineOrAScreenTheReferenceScreenAnswersAndNothingTouchesIt) {
    // The first pass has a fresh engine with no Screen added, the second no engine at all. Both
    // must give the same answers, and neither may use the member `screen`, which went with the
    // fixture's engine.
    for (int withEngine = 1; withEngine >= 0; --withEngine) {
        SCOPED_TRACE(withEngine ? "engine without a screen" : "no engine");
        engine.reset();
        if (withEngine) engine = std::make_unique<Engine>();
        EXPECT_EQ(Screen::Current(), nullptr);
        EXPECT_EQ(Screen::Size(), glm::vec2(1920, 1080));
        EXPECT_EQ(Screen::DpiScale(), 1.0f);
        const ScreenPointer pointer = Screen::Pointer();
        EXPECT_FALSE(pointer.held || pointer.down || pointer.up);
    }
}

TEST_F(ScreenTest, SizeAndScaleAreTheEnginesAndRefuseNonsense) {
    EXPECT_EQ(Screen::Current(), &screen);
    EXPECT_EQ(Screen::Size(), glm::vec2(1920, 1080));
    screen.SetSize({720, 1280});
    screen.SetDpiScale(2.0f);
    EXPECT_EQ(Screen::Size(), glm::vec2(720, 1280));
    EXPECT_EQ(Screen::DpiScale(), 2.0f);

    for (const glm::vec2 bad : {glm::vec2(0, 1280), glm::vec2(720, -1), glm::vec2(NAN, 5), glm::vec2(INFINITY, 5)})
        screen.SetSize(bad);
    EXPECT_EQ(Screen::Size(), glm::vec2(720, 1280));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Screen size must be at least 1x1 pixels; keeping 720x1280"), 4);
    for (const float bad : {0.0f, -1.0f, NAN})
        screen.SetDpiScale(bad);
    EXPECT_EQ(Screen::DpiScale(), 2.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Screen DPI scale must be a positive number"), 3);
}

TEST_F(ScreenTest, AResizeGoesToTheWindowWhenThereIsOneElseTakesEffectAtOnce) {
    screen.SetDpiScale(1.5f);
    screen.RequestResize({900, 1100});
    // 900 x 1.5 = 1350 and 1100 x 1.5 = 1650, while the log line keeps the window units.
    EXPECT_EQ(Screen::Size(), glm::vec2(1350, 1650)) << "window units at the DPI scale";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Screen resized to 900x1100"));

    std::vector<glm::vec2> windowSizes;
    screen.SetResizer([&](glm::vec2 size) { windowSizes.push_back(size); });
    screen.RequestResize({1280, 720});
    EXPECT_EQ(windowSizes, (std::vector<glm::vec2>{{1280, 720}}));
    EXPECT_EQ(Screen::Size(), glm::vec2(1350, 1650)) << "the window reports its new size itself";

    screen.RequestResize({0, 720});
    // Still one entry: the zero width is refused before the resizer is called.
    EXPECT_EQ(windowSizes.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot resize the screen to 0x720; keeping 1350x1650"));
}

}  // namespace
}  // namespace hh::test
