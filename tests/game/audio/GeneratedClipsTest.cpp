/*
 * Checks the game's sound clips as loaded assets, one test per catalogue entry, so a failure names
 * its clip. Every clip is loaded and measured for channels, loudness and length, with limits that
 * depend on its kind. The music entries are then filtered out of the same catalogue for a second
 * suite that compares the two ends of each track.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "game/audio/ClipCatalog.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace hh {

// Names the clip in failure messages instead of dumping its bytes.
void PrintTo(const ClipInfo& clip, std::ostream* out) { *out << clip.name; }

namespace {

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

// The range must not be empty, as the sum is divided by its length. Summing in double keeps small
// squares from being lost over a long clip.
float Rms(const float* begin, const float* end) {
    double sum = 0.0;
    for (const float* s = begin; s != end; ++s) sum += static_cast<double>(*s) * *s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin)));
}

// The test framework accepts only letters, digits and underscores here, and no name twice, so
// catalogue names must keep to that.
std::string ClipName(const testing::TestParamInfo<ClipInfo>& info) { return std::string(info.param.name); }

std::vector<ClipInfo> MusicClips() {
    std::vector<ClipInfo> music;
    std::copy_if(kClipCatalog.begin(), kClipCatalog.end(), std::back_inserter(music),
                 [](const ClipInfo& clip) { return clip.kind == ClipKind::Music; });
    return music;
}

class GeneratedClip : public testing::TestWithParam<ClipInfo> {};

TEST_P(GeneratedClip, LoadsAudibleMonoAndOfASensibleLength) {
    const ClipInfo& info = GetParam();
    // Must exist before the load to catch the warnings it logs.
    LogCapture log;
    const AudioClipPtr clip = AudioClip::LoadAsset(info.name);
    ASSERT_NE(clip, nullptr) << "not generated: " << info.file;
    EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);
    EXPECT_EQ(clip->Channels(), 1);

    const std::vector<float>& data = clip->Data();
    EXPECT_GT(Peak(data), 0.3f);
    EXPECT_LE(Peak(data), 1.0f);
    // A single loud click would pass the peak check; the mean level also demands sound over the
    // clip's length.
    EXPECT_GT(Rms(data.data(), data.data() + data.size()), 0.02f);

    const bool music = info.kind == ClipKind::Music;
    EXPECT_TRUE(info.file.ends_with(music ? ".ogg" : ".wav")) << info.file;
    if (music) {
        EXPECT_GE(clip->Length(), 8.0f);
        EXPECT_LE(clip->Length(), 20.0f);
    } else {
        EXPECT_GE(clip->Length(), 0.05f);
        EXPECT_LE(clip->Length(), 6.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Catalog, GeneratedClip, testing::ValuesIn(kClipCatalog), ClipName);

class GeneratedMusic : public testing::TestWithParam<ClipInfo> {};

// Music is looped by the sound manager, so the end must run straight into the start: no fade to
// silence at either end, and no jump at the seam larger than the music itself makes.
TEST_P(GeneratedMusic, LoopsWithoutAGapOrAClick) {
    const AudioClipPtr clip = AudioClip::LoadAsset(GetParam().name);
    ASSERT_NE(clip, nullptr);
    const std::vector<float>& data = clip->Data();
    const std::size_t edge = static_cast<std::size_t>(clip->Frequency()) / 20;  // 50 ms
    // Keeps head and tail from overlapping and the pointers below inside the buffer.
    ASSERT_GT(data.size(), 2 * edge);

    const float head = Rms(data.data(), data.data() + edge);
    const float tail = Rms(data.data() + data.size() - edge, data.data() + data.size());
    // Neither end may be four times as loud as the other or more. The strict comparison also fails
    // two silent ends, as 0 is not greater than 0.
    EXPECT_GT(head, 0.25f * tail);
    EXPECT_GT(tail, 0.25f * head);

    std::vector<float> steps(data.size() - 1);
    for (std::size_t i = 1; i < data.size(); ++i) steps[i - 1] = std::fabs(data[i] - data[i - 1]);
    // The slot of the 99th percentile: with 1000 steps, index 990. It holds that value only once
    // nth_element has run. Using it instead of the largest step keeps one stray click from
    // loosening the limit.
    const auto rare = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
    std::nth_element(steps.begin(), rare, steps.end());
    EXPECT_LE(std::fabs(data.front() - data.back()), 2.0f * *rare);
}

INSTANTIATE_TEST_SUITE_P(Catalog, GeneratedMusic, testing::ValuesIn(MusicClips()), ClipName);

}  // namespace
}  // namespace hh
