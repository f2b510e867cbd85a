/*
 * Checks what the use prompt offers the player: the name it makes from an object's name, the text
 * and crosshair colour as the view rests on an objective, and silence once the player is dead. The
 * scene tests change the game's state and then run frames before they read the prompt, which
 * follows the view frame by frame.
 */
#include <gtest/gtest.h>

#include "LevelPlayFixture.h"
#include "game/core/UsePrompt.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hh::test {
namespace {

// The mark is an L, digits and a space with a name after it. "L7" has nothing after it, "LX Box"
// no digits and "L2Book" no space, so all three stay whole.
TEST(UsePromptNames, ALevelsOwnMarkIsLeftOutOfTheName) {
    const struct {
        const char* object;
        const char* shown;
    } cases[] = {
        {"L1 Car Keys", "Car Keys"}, {"L10 Heart", "Heart"}, {"Teddy Bear", "Teddy Bear"},
        {"L7", "L7"},                {"LX Box", "LX Box"},   {"L2Book", "L2Book"},
        {"Lamp", "Lamp"},            {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UsePrompt::DisplayName(c.object), c.shown) << c.object;
}

class UsePromptTest : public LevelPlayFixture {
protected:
    UsePrompt& Prompt() { return *Find("Crosshair")->GetComponent<UsePrompt>(); }
    std::string Shown() { return Find("UsePrompt")->GetComponent<Text>()->text; }
    glm::vec4 CrossColour() {
        for (Transform* part : Find("Crosshair")->transform.Children())
            if (part->gameObject().name == UsePrompt::kCrossPartName) return part->gameObject().GetComponent<Image>()->color;
        // An ASSERT can't be used in a method that returns a value, so the failure is recorded and
        // a zero colour returned.
        ADD_FAILURE() << "the crosshair has no parts";
        return {};
    }
};

// Level 1 of the test house starts facing its teddy, with the torch behind it.
TEST_F(UsePromptTest, TheViewOnAnObjectiveShowsItsNameAndTheActionAndTheCrossLightsUp) {
    LoadLevel(1);
    Frames(2);
    EXPECT_TRUE(IsShown("Crosshair"));
    EXPECT_EQ(Shown(), "USE \u2014 Teddy");
    EXPECT_EQ(Prompt().Action(), "USE");
    EXPECT_EQ(CrossColour(), UsePrompt::kReadyColour);

    // The teddy goes, the view rests on the torch behind it.
    Player().GrabButtonPressed(Setting().Objects[0]);
    // The prompt's text is read after frames have run, so that it has caught up with the pickup.
    Frames(2);
    EXPECT_EQ(Shown(), "USE \u2014 Torch");

    Player().GrabButtonPressed(Setting().Objects[1]);
    Frames(2);
    EXPECT_EQ(Shown(), "") << "nothing left in reach";
    EXPECT_EQ(CrossColour(), UsePrompt::kIdleColour);
}

TEST_F(UsePromptTest, ADeadPlayerIsOfferedNothing) {
    LoadLevel(1);
    Frames(2);
    // Without a prompt to begin with, the empty text below would prove nothing.
    ASSERT_FALSE(Shown().empty());
    Find("Player")->GetComponent<PlayerController>()->ApplyDamage(1000.0f);
    Frames(1);
    EXPECT_EQ(Shown(), "");
}

}  // namespace
}  // namespace hh::test
