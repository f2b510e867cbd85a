// hh_audiogen OUTPUT_DIR
//
// Synthesises every clip of game/audio/ClipCatalog.h into OUTPUT_DIR, then writes
// OUTPUT_DIR/manifest.txt (name, file, seconds per line), which the build uses as its stamp.
// Exits non-zero when a clip cannot be made, so a broken sound fails the build rather than the game.

#include <sndfile.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/audio/ClipCatalog.h"
#include "tools/audiogen/Sounds.h"
#include "tools/audiogen/Synth.h"

namespace {

using hh::audiogen::Samples;

// Scans in table order, so the first recipe with the name wins. Returns null when none has it,
// which main reports as an error for that clip.
const hh::audiogen::Recipe* FindRecipe(std::string_view name) {
    for (const hh::audiogen::Recipe& recipe : hh::audiogen::Recipes()) {
        if (recipe.name == name) return &recipe;
    }
    return nullptr;
}

bool Write(const std::filesystem::path& path, const Samples& samples, hh::ClipKind kind) {
    SF_INFO info{};
    info.samplerate = hh::audiogen::kSampleRate;
    info.channels = 1;
    // Music is stored as Ogg Vorbis and the other kinds as 16-bit PCM WAV, so the two settings
    // below differ: quality matters for the lossy format, clipping for the integer one.
    info.format = kind == hh::ClipKind::Music ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
    if (!file) {
        // No handle exists after a failed open, so the reason is asked for with a null one.
        std::fprintf(stderr, "hh_audiogen: cannot write %s: %s\n", path.string().c_str(), sf_strerror(nullptr));
        return false;
    }
    if (kind == hh::ClipKind::Music) {
        // Dark ambience has little in the highs; a middling quality keeps the loops small.
        double quality = 0.5;
        sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    } else {
        // Makes libsndfile saturate samples beyond ±1 when it converts them to 16 bits; without it
        // they could wrap round to the opposite sign and click.
        sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    }
    // With one channel a frame is a single sample, so the vector's size is the frame count.
    const auto frames = static_cast<sf_count_t>(samples.size());
    const bool complete = sf_writef_float(file, samples.data(), frames) == frames;
    if (!complete)
        std::fprintf(stderr, "hh_audiogen: short write to %s: %s\n", path.string().c_str(), sf_strerror(file));
    // Reached after a short write too, so the handle is released on both outcomes.
    sf_close(file);
    return complete;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hh_audiogen OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    if (error) {
        std::fprintf(stderr, "hh_audiogen: cannot create %s: %s\n", outDir.string().c_str(), error.message().c_str());
        return 1;
    }

    bool ok = true;
    // Checks the names in one direction, recipes without a catalog entry; the loop below covers
    // clips without a recipe. Both just clear `ok` and go on, so one run lists the mismatches
    // together.
    for (const hh::audiogen::Recipe& recipe : hh::audiogen::Recipes()) {
        if (!hh::FindClip(recipe.name)) {
            std::fprintf(stderr, "hh_audiogen: synthesiser '%.*s' has no catalog entry\n",
                         static_cast<int>(recipe.name.size()), recipe.name.data());
            ok = false;
        }
    }

    std::string manifest;
    for (const hh::ClipInfo& clip : hh::kClipCatalog) {
        const hh::audiogen::Recipe* recipe = FindRecipe(clip.name);
        if (!recipe) {
            std::fprintf(stderr, "hh_audiogen: no synthesiser for clip '%.*s'\n", static_cast<int>(clip.name.size()),
                         clip.name.data());
            ok = false;
            continue;
        }
        const Samples samples = recipe->synthesise();
        if (!Write(outDir / clip.file, samples, clip.kind)) {
            ok = false;
            continue;
        }
        char line[160];
        // The names are printed with an explicit length because a string_view need not end in a
        // null. The cast to double keeps the fraction of a second.
        std::snprintf(line, sizeof line, "%.*s %.*s %.3f\n", static_cast<int>(clip.name.size()), clip.name.data(),
                      static_cast<int>(clip.file.size()), clip.file.data(),
                      static_cast<double>(samples.size()) / hh::audiogen::kSampleRate);
        manifest += line;
    }
    // Leaves before the manifest is touched, so a failed run does not renew the build's stamp.
    if (!ok) return 1;

    std::ofstream(outDir / "manifest.txt") << manifest;
    return 0;
}
