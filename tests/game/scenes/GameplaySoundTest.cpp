/*
 * Plays level 1 and checks what there is to hear: music started beforehand has stopped, the wind
 * object's clip is playing, walking raises footstep events, and points on the floor give the
 * surface laid there. Both tests load the level through the fixture, let a frame run, and then
 * read components of objects found by name.
 */
#include <gtest/gtest.h>

#include "game/audio/AudioClipsSource.h"
#include "game/audio/PlayerSounds.h"
#include "game/audio/SoundManager.h"
#include "game/scenes/HouseData.h"
#include "platform/audio/AudioSource.h"
#include "LevelPlayFixture.h"

namespace hh::test {
namespace {

using GameplaySoundTest = LevelPlayFixture;

TEST_F(GameplaySoundTest, ALevelStopsTheMenuMusicLoopsTheHouseAndHearsTheWalk) {
    SoundManager& sounds = *SoundManager::Instance();
    // The music is started before the load, since otherwise there would be nothing for the level
    // to stop.
    sounds.PlayBackgroundMusic(AudioClip::LoadAsset("MainMenuClip"));
    LoadLevel(1);
    Frames(1);
    EXPECT_FALSE(sounds._BGAudioSource->IsPlaying()) << "the menu's music carried on into the level";
    const GameObject* wind = Find("Wind");
    ASSERT_NE(wind, nullptr);
    EXPECT_TRUE(wind->GetComponent<AudioSource>()->IsClipPlaying());

    PlayerSounds* feet = Find("Player")->GetComponent<PlayerSounds>();
    ASSERT_NE(feet, nullptr);
    int steps = 0;
    // Only the number of events counts here, so both arguments are ignored.
    feet->onStep.AddListener([&steps](FloorSurface, float) { ++steps; });
    Walk(2.0);
    EXPECT_GE(steps, 2) << "two seconds of walking made no footsteps";
}

TEST_F(GameplaySoundTest, TheHollowHouseFloorsSoundAsTheyAreMade) {
    // Set before LoadLevel so that the level is built from this data.
    GameplayOptions().levelDataAsset = "data/levels.json";
    LoadLevel(1);
    Frames(1);
    const PlayerSounds* feet = Find("Player")->GetComponent<PlayerSounds>();
    ASSERT_NE(feet, nullptr);
    ASSERT_EQ(feet->floors.size(), 10u) << "one floor per room";
    struct Case {
        const char* room;
        glm::vec3 at;
        FloorSurface surface;
    };
    const Case cases[] = {
        {"Room2", {2, 0, 4}, FloorSurface::Wood},        {"Bathroom", {-3, 0, 4}, FloorSurface::Tile},
        {"Kitchen", {7, 0, -4}, FloorSurface::Tile},     {"Garage", {16, 0, -3}, FloorSurface::Concrete},
        {"Corridor", {0, 0, 0}, FloorSurface::Wood},     {"side yard", {-14, 0, 0}, FloorSurface::Concrete},
    };
    for (const Case& c : cases) EXPECT_EQ(feet->SurfaceAt(c.at), c.surface) << c.room;
}

}  // namespace
}  // namespace hh::test
