/*
 * Checks how audio clips come into being, from files, from asset names and from raw samples, and
 * when their decoded samples are in memory. The file tests write or copy sounds into temporary
 * directories of their own, load them, and then watch HoldsPcm() around calls to Pcm() and
 * ReleasePcm(). Pcm() itself brings the samples back, so a check that they are absent has to come
 * before it. The failure tests capture the log and expect a null clip or silence together with a
 * warning that names the culprit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "tests/platform/audio/AudioTestSupport.h"

namespace hh {
namespace {

TEST(AudioClipLoad, ReadsAGeneratedClip) {
    const AudioClipPtr clip = AudioClip::Load(Assets::Path("audio/grab.wav"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "grab");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 44100);
    // Samples() counts frames, not values; the two agree here because the clip has one channel.
    EXPECT_EQ(static_cast<std::size_t>(clip->Samples()), clip->Data().size());
    EXPECT_NEAR(clip->Length(), static_cast<double>(clip->Samples()) / 44100.0, 1e-6);
}

TEST(AudioClipLoad, SharesOneCopyPerFileHoweverItIsNamed) {
    // The comparisons below are of pointers, so they prove that one clip is shared, not merely
    // that two clips sound alike.
    const AudioClipPtr byPath = AudioClip::Load(Assets::Path("audio/grab.wav"));
    EXPECT_EQ(AudioClip::Load(Assets::Path("audio/../audio/grab.wav")), byPath);
    EXPECT_EQ(AudioClip::LoadAsset("grab"), byPath);
    EXPECT_NE(AudioClip::LoadAsset("hit"), byPath);
}

TEST(AudioClipLoad, AClipFromAFileLetsItsSamplesGoAndDecodesThemAgain) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "hh_audio_clip_release";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(test::WriteToneWav(dir / "tone.wav", 0.25));
    const AudioClipPtr read = AudioClip::Load(dir / "tone.wav");
    ASSERT_NE(read, nullptr);
    // This must run before the first Pcm() call, which would decode the file and make it true.
    EXPECT_FALSE(read->HoldsPcm()) << "decoded when first asked for";
    EXPECT_EQ(read->Samples(), 11025);
    // A copy, not a reference: the clip's own buffer is released below, and the comparison after
    // that needs values that outlive it.
    const std::vector<std::int16_t> decoded = read->Pcm();
    EXPECT_EQ(decoded, test::Tone(0.25)->Pcm());
    EXPECT_TRUE(read->ReleasePcm());
    EXPECT_FALSE(read->HoldsPcm());
    EXPECT_EQ(read->Samples(), 11025) << "the shape stays known";
    EXPECT_EQ(read->Pcm(), decoded);
    EXPECT_TRUE(read->HoldsPcm());

    // A clip made from samples has no file to decode again, so releasing is refused and its
    // samples stay.
    const AudioClipPtr made = test::Tone(0.25);
    EXPECT_FALSE(made->ReleasePcm());
    EXPECT_TRUE(made->HoldsPcm());
    EXPECT_EQ(made->Pcm(), decoded);
}

// A WAV's samples are a quick copy, read at the clip's first play, so that clips a scene holds and
// never plays take no memory; a compressed file's decoding is done as it loads, never in a frame.
TEST(AudioClipLoad, AWavIsReadAtItsFirstPlayAndAnOggAsItLoads) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "hh_audio_clip_when";
    std::filesystem::create_directories(dir);
    // heldOnLoad is what HoldsPcm() must say straight after loading, before anything has asked for
    // the samples.
    struct Case {
        const char* file;
        bool heldOnLoad;
    };
    for (const Case& c : {Case{"creak.wav", false}, Case{"houseRain.ogg", true}}) {
        SCOPED_TRACE(c.file);
        // Loading a copy from this test's own directory keeps the result apart from the shipped
        // file's shared clip, which other code may already have decoded. Overwriting lets the test
        // run again over an earlier run's files.
        std::filesystem::copy_file(Assets::Path(std::string("audio/") + c.file), dir / c.file,
                                   std::filesystem::copy_options::overwrite_existing);
        const AudioClipPtr clip = AudioClip::Load(dir / c.file);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->HoldsPcm(), c.heldOnLoad);
        EXPECT_GT(clip->Samples(), 44100 / 2);
        // Asking for the samples is what decodes the WAV, so the check of heldOnLoad has to stay
        // above this line. Frames and values match in number because both clips are mono.
        EXPECT_EQ(clip->Pcm().size(), static_cast<std::size_t>(clip->Samples()));
        EXPECT_TRUE(clip->HoldsPcm());
    }
}

TEST(AudioClipLoad, AFileThatNoLongerDecodesTheSamePlaysSilentWithAWarning) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "hh_audio_clip_changed";
    std::filesystem::create_directories(dir);
    struct Case {
        const char* what;
        double rewrittenSeconds;  // 0: removed
    };
    for (const Case& c : {Case{"removed", 0.0}, Case{"rewritten shorter", 0.1}}) {
        SCOPED_TRACE(c.what);
        // One file per case, so the second case cannot be handed the clip that the first one
        // loaded.
        const std::filesystem::path path = dir / (std::string(c.what) + ".wav");
        ASSERT_TRUE(test::WriteToneWav(path, 0.25));
        const AudioClipPtr clip = AudioClip::Load(path);
        ASSERT_NE(clip, nullptr);
        // The result is ignored on purpose: a WAV holds nothing until it is first asked for, so
        // there may be nothing to release. What matters is that the next Pcm() has to go back to
        // the file.
        clip->ReleasePcm();
        if (c.rewrittenSeconds > 0.0)
            ASSERT_TRUE(test::WriteToneWav(path, c.rewrittenSeconds));
        else
            std::filesystem::remove(path);
        // The warning is expected, so it is kept off the test output while the capture still
        // records it. The checks before the echo is restored are EXPECTs, which do not return
        // early and leave it off.
        Log::SetEcho(false);
        LogCapture log;
        // The silence keeps the length known from loading, 0.25 s x 44100 = 11025 frames, even
        // when the rewritten file holds only 4410.
        EXPECT_EQ(clip->Pcm(), std::vector<std::int16_t>(11025, 0));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, path.string()));
        Log::SetEcho(true);
    }
}

TEST(AudioClipLoad, UnreadableFilesWarnWithTheirPathAndGiveNoClip) {
    struct Case {
        const char* what;
        const char* file;
        const char* contents;  // nullptr: the file is not created
    };
    const Case cases[] = {
        {"missing file", "nothing-here.wav", nullptr},
        {"text file named .wav", "notes.wav", "this is not a sound\n"},
        {"empty file named .ogg", "empty.ogg", ""},
    };
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "hh_audio_clip_test";
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path path = dir / c.file;
        // Clears what an earlier run left behind, so that the missing file really is missing.
        std::filesystem::remove(path);
        // The temporary stream closes at the end of this statement, so the contents are on disk
        // before Load reads them.
        if (c.contents) std::ofstream(path) << c.contents;

        LogCapture log;
        EXPECT_EQ(AudioClip::Load(path), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Warning, path.string()), 1);
        // A failure is not cached: the file may appear later.
        EXPECT_EQ(AudioClip::Load(path), nullptr);
        // A second warning shows that the file was tried again and the first failure was not
        // remembered.
        EXPECT_EQ(log.Count(LogLevel::Warning, path.string()), 2);
    }
}

TEST(AudioClipLoad, UnknownAssetNameWarnsAndGivesNoClip) {
    LogCapture log;
    // The asset is listed as "grab": names are matched with their case.
    EXPECT_EQ(AudioClip::LoadAsset("Grab"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Grab'"));
}

// The engine knows clips by name only through the asset folder's manifest, which the build writes
// from the game's list.
TEST(AudioClipLoad, AssetNamesAreTheOnesTheAssetFoldersManifestLists) {
    // The asset root is shared by the whole program, so the shipped one is kept here to be put
    // back.
    const std::filesystem::path shipped = Assets::Root();
    const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "hh_audio_manifest_test";
    const std::filesystem::path bare = root / "no-manifest";
    std::filesystem::create_directories(root / "audio");
    std::filesystem::create_directories(bare);
    std::filesystem::copy_file(shipped / "audio/grab.wav", root / "audio/boom.wav",
                               std::filesystem::copy_options::overwrite_existing);
    // The first line maps the name boom to boom.wav; the second has a name but no file and must
    // not yield a clip.
    std::ofstream(root / "audio/manifest.txt") << "boom boom.wav 0.150\nbroken\n";

    LogCapture log;
    Assets::SetRoot(root);
    const AudioClipPtr boom = AudioClip::LoadAsset("boom");
    const AudioClipPtr grab = AudioClip::LoadAsset("grab");
    const AudioClipPtr broken = AudioClip::LoadAsset("broken");
    Assets::SetRoot(bare);
    const AudioClipPtr unlisted = AudioClip::LoadAsset("boom");
    // Asked a second time only to show that the missing manifest is not reported again.
    AudioClip::LoadAsset("boom");
    // Restored before the first assertion, because a failing ASSERT returns at once and would
    // leave later tests with the wrong root.
    Assets::SetRoot(shipped);

    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->Name(), "boom");
    EXPECT_EQ(grab, nullptr) << "a clip the manifest does not list";
    EXPECT_EQ(broken, nullptr) << "a line without a file";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'grab'"));
    EXPECT_EQ(unlisted, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "No audio clip manifest"), 1) << "said once per folder";
    EXPECT_NE(AudioClip::LoadAsset("grab"), nullptr) << "the shipped folder again";
}

TEST(AudioClipFromSamples, CountsFramesPerChannel) {
    // 1000 interleaved values over 2 channels are 500 frames, and 500 frames at 1000 Hz last 0.5
    // s.
    const AudioClipPtr clip = AudioClip::FromSamples("stereo", 2, 1000, std::vector<float>(1000, 0.1f));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), 500);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
}

TEST(AudioClipFromSamples, RejectsShapesThatCannotBePlayed) {
    struct Case {
        const char* what;
        int channels;
        int frequency;
        std::size_t samples;
    };
    // Each row breaks one rule and keeps the others: 99 values divide evenly into three channels,
    // so only the channel count is at fault, while 101 values leave half a stereo frame over.
    const Case cases[] = {
        {"no samples", 1, 44100, 0},        {"no channels", 0, 44100, 100}, {"more than stereo", 3, 44100, 99},
        {"a partial frame", 2, 44100, 101}, {"no frequency", 1, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_EQ(AudioClip::FromSamples("bad", c.channels, c.frequency, std::vector<float>(c.samples, 0.1f)), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Warning, "'bad'"), 1);
    }
}

}  // namespace
}  // namespace hh
