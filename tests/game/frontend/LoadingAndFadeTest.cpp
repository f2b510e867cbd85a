/*
 * Steps an engine frame by frame and checks what a loading bar, its text and a fading overlay
 * show, and which scene is current afterwards. The bar, the text and the fade object are kept
 * through a scene switch, since the tests still read them once the new scene is in. Scenes have to
 * be registered before a load or a fade asks for them.
 */
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "game/frontend/CameraFade.h"
#include "game/frontend/LoadingScriptHandler.h"

namespace hh::test {
namespace {

// Progress of 0.9 counts as full, so the fraction is progress / 0.9 held to 0..1: 0.45 gives 0.5,
// while 1.0 stays at 1 and -0.3 at 0. The text comes from that fraction, not from the raw
// progress.
TEST(LoadingTextTest, ProgressIsShownAsAPercentOfTheBuildAndTheBarFillsToMatch) {
    const struct {
        float progress;
        float fill;
        const char* text;
    } cases[] = {
        {0.0f, 0.0f, "0%"},   {0.45f, 0.5f, "50%"}, {0.9f, 1.0f, "100%"},
        {1.0f, 1.0f, "100%"}, {-0.3f, 0.0f, "0%"},  {0.6f, 0.6666667f, "66.66667%"},
        {0.09f, 0.1f, "10%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        const float fill = LoadingFraction(c.progress);
        EXPECT_NEAR(fill, c.fill, 1e-6f);
        EXPECT_EQ(LoadingPercentText(fill), c.text);
    }
}

// The bar and the text survive the load, so what they showed last can be read after the switch.
class LoadingScreenTest : public FrontendFixture {
protected:
    LoadingScreenTest() {
        // Made inactive, so that the load begins only when a test switches the object on.
        GameObject& screen = Object("LoadingScriptHandler", nullptr, false);
        handler = &screen.AddComponent<LoadingScriptHandler>();
        GameObject& bar = Object("LoadingBar");
        GameObject& text = Object("LoadingProgress");
        DontDestroyOnLoad(bar);
        DontDestroyOnLoad(text);
        handler->LoadingBar = bar.AddComponent<Image>();
        // Neither 0.3 nor "?" is a value a load would show, so a later 0 and "0%" must have been
        // written, and a "?" still there means nothing was.
        handler->LoadingBar->SetFillAmount(0.3f);
        handler->LoadingProgress = text.AddComponent<Text>();
        handler->LoadingProgress->text = "?";
    }
    LoadingScriptHandler* handler = nullptr;
};

TEST_F(LoadingScreenTest, LoadsBuildIndexTwoInTheBackgroundShowingTheProgress) {
    AddMarkerScenes();
    // The handler's own object is not kept through the switch, so the bar and the text are copied
    // out first and the handler is left alone afterwards.
    Ref<Image> bar = handler->LoadingBar;
    Ref<Text> text = handler->LoadingProgress;
    const std::string start = SceneName();
    handler->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(text->text, "0%");
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
    EXPECT_EQ(SceneName(), start) << "still loading";
    Frames(1);
    EXPECT_EQ(SceneName(), "Gameplay");
    EXPECT_TRUE(engine->FindObject("Gameplay marker"));
    EXPECT_EQ(text->text, "100%") << "built and waiting to switch counts as done";
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
}

TEST_F(LoadingScreenTest, ABuildWithoutIndexTwoIsReportedAndTheScreenStays) {
    // Two scenes take the indexes 0 and 1, which leaves index 2 empty.
    SceneRegistry registry;
    registry.Add("MainMenu", nullptr);
    registry.Add("LevelSelection", nullptr);
    engine->AddSystem<SceneLoader>(*engine, std::move(registry));
    handler->gameObject().SetActive(true);
    Frames(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "build index 2"));
    EXPECT_EQ(handler->LoadingProgress->text, "?");
}

// ---- fades -------------------------------------------------------------------------------------

// The fade survives the loads it makes, so one fade can be run several times.
class CameraFadeTest : public FrontendFixture {
protected:
    CameraFadeTest() {
        AddMarkerScenes();
        GameObject& object = Object("CameraFade");
        DontDestroyOnLoad(object);
        fade = &object.AddComponent<CameraFade>();
        overlay = &object.AddComponent<Image>();
        // Three different colour channels show whether a fade touches more than alpha, and 0.5 is
        // neither of the two ends.
        overlay->color = {0.2f, 0.1f, 0.05f, 0.5f};
        fade->fadeOutUIImage = *overlay;
        Frames(1);
    }
    // Frames until the fade's task ends, at most `limit`.
    int Run(CameraFade::FadeDirection direction, const std::string& scene = "Shop", int limit = 200) {
        const TaskHandle task = fade->StartTask("FadeAndLoadScene", fade->FadeAndLoadScene(direction, scene));
        int frames = 0;
        while (task.IsRunning() && frames < limit) {
            engine->Step();
            ++frames;
        }
        return frames;
    }

    CameraFade* fade = nullptr;
    Image* overlay = nullptr;
};

TEST_F(CameraFadeTest, FadingOutClearsTheOverlayOverItsTimeThenSwitchesItOffAndLoads) {
    const int frames = Run(CameraFade::FadeDirection::Out);
    EXPECT_NEAR(frames, 49, 2) << "0.8 s and a frame at 60 frames a second";
    EXPECT_FALSE(overlay->Enabled());
    EXPECT_GE(overlay->color.a, 0.0f);
    // Alpha moves by about 1/48 = 0.021 a frame, so the last step may stop just short of 0.
    EXPECT_LT(overlay->color.a, 0.03f);
    EXPECT_FLOAT_EQ(overlay->color.r, 0.2f);
    EXPECT_FLOAT_EQ(overlay->color.b, 0.05f);
    EXPECT_EQ(SceneName(), "Shop") << "loaded at the end of the fade's last frame";
}

TEST_F(CameraFadeTest, FadingInSwitchesTheOverlayOnAndEndsNearlyOpaque) {
    overlay->SetEnabled(false);
    const int frames = Run(CameraFade::FadeDirection::In, "LevelSelection");
    EXPECT_NEAR(frames, 49, 2);
    EXPECT_TRUE(overlay->Enabled());
    EXPECT_GT(overlay->color.a, 0.97f);
    EXPECT_LE(overlay->color.a, 1.0f);
    EXPECT_EQ(SceneName(), "LevelSelection");
}

TEST_F(CameraFadeTest, TheFadeLastsItsSettingInSeconds) {
    // Despite its name, fadeSpeed is a duration: 0.4 s is 24 frames plus one, 1.6 s is 96 plus
    // one. A larger value gives a slower fade.
    const struct {
        float fadeSpeed;
        int frames;
    } cases[] = {{0.4f, 25}, {0.8f, 49}, {1.6f, 97}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fadeSpeed);
        fade->fadeSpeed = c.fadeSpeed;
        // The previous fade out left the overlay switched off.
        overlay->SetEnabled(true);
        EXPECT_NEAR(Run(CameraFade::FadeDirection::Out), c.frames, 2);
    }
}

TEST_F(CameraFadeTest, AStoppedClockHoldsTheFadeWhereItIs) {
    engine->SetTimeScale(0.0);
    const TaskHandle task =
        fade->StartTask("FadeAndLoadScene", fade->FadeAndLoadScene(CameraFade::FadeDirection::Out, "Shop"));
    // Lets the fade write its first alpha before that value is taken as the one to hold.
    Frames(2);
    const float held = overlay->color.a;
    // 90 frames would be 1.5 s of a running clock, well past the 0.8 s fade.
    Frames(90);
    EXPECT_TRUE(task.IsRunning());
    EXPECT_FLOAT_EQ(overlay->color.a, held);
    EXPECT_TRUE(overlay->Enabled());
    EXPECT_NE(SceneName(), "Shop");
    engine->SetTimeScale(1.0);
    GameSeconds(1.0);
    EXPECT_FALSE(task.IsRunning());
    EXPECT_EQ(SceneName(), "Shop");
}

TEST_F(CameraFadeTest, AFadeOfNoLengthLandsOnItsEndAtOnce) {
    fade->fadeSpeed = 0.0f;
    EXPECT_LE(Run(CameraFade::FadeDirection::In, "Shop"), 2);
    // Exactly 1 is required here, where a timed fade only has to end close to it.
    EXPECT_FLOAT_EQ(overlay->color.a, 1.0f);
}

}  // namespace
}  // namespace hh::test
