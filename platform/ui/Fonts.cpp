/*
 * Keeps one atlas font per face and pixel size, built from typeface bytes read once at
 * construction. Request marks a built size as wanted or queues a missing one, and Build then
 * rebuilds the whole atlas from the sizes worth keeping plus the queue. Find looks only among
 * built sizes, so a request takes effect after the next Build. A rebuild replaces the fonts, so
 * pointers from an earlier Find must not be kept across it.
 */
#include "platform/ui/Fonts.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <imgui.h>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace hh {
namespace {

// A size unused for this many builds (frames) is let go at the next rebuild.
constexpr std::uint64_t kKeepBuilds = 600;

// Latin with its accents, the typographic punctuation texts are written with (dashes, quotes,
// the ellipsis), the euro sign and arrows. Anything else draws as the fallback glyph.
constexpr ImWchar kGlyphRanges[] = {
    0x0020, 0x017F,  //
    0x2010, 0x2027,  //
    0x2030, 0x203A,  //
    0x20AC, 0x20AC,  //
    0x2190, 0x2193,  //
    0,
};

// Tries the game's own folder before the system one. An unreadable or empty file moves on to the
// next candidate, and an empty result means none had data.
std::vector<unsigned char> ReadTypeface(const char* fileName) {
    const std::filesystem::path candidates[] = {
        Assets::Path(std::string("fonts/") + fileName),
        std::filesystem::path("/usr/share/fonts/truetype/dejavu") / fileName,
    };
    for (const auto& path : candidates) {
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!bytes.empty()) return bytes;
    }
    return {};
}

}  // namespace

Fonts::Fonts(ImFontAtlas& atlas) : atlas_(atlas), regular_(ReadTypeface("DejaVuSans.ttf")), bold_(ReadTypeface("DejaVuSans-Bold.ttf")) {
    if (regular_.empty())
        Log::Warning("DejaVuSans.ttf is neither in " + Assets::Path("fonts").string() +
                     " nor among the system fonts; texts use the built-in bitmap font");
}

int Fonts::ClampPixelSize(int pixelSize) { return std::clamp(pixelSize, 1, kLargestPixelSize); }

// Stamps the size with the number the coming Build will have. Sizes are clamped before comparison,
// so 300 and 256 share one entry.
void Fonts::Request(FontFace face, int pixelSize) {
    pixelSize = ClampPixelSize(pixelSize);
    const auto same = [&](const Entry& e) { return e.face == face && e.pixelSize == pixelSize; };
    if (auto built = std::find_if(entries_.begin(), entries_.end(), same); built != entries_.end()) {
        built->lastWanted = builds_ + 1;
        return;
    }
    if (std::none_of(requested_.begin(), requested_.end(), same))
        requested_.push_back({face, pixelSize, nullptr, builds_ + 1});
}

bool Fonts::Build() {
    ++builds_;
    if (requested_.empty() && atlas_.IsBuilt()) return false;

    std::vector<Entry> wanted;
    // A size last wanted for build 100 survives a rebuild at build 700 and is dropped by one at
    // 701.
    for (const Entry& e : entries_)
        if (e.lastWanted + kKeepBuilds >= builds_) wanted.push_back(e);
    wanted.insert(wanted.end(), requested_.begin(), requested_.end());
    requested_.clear();
    // Dear ImGui needs at least one font to start a frame, even when nothing asked for text.
    if (wanted.empty()) wanted.push_back({FontFace::Regular, 16, nullptr, builds_});

    // Clearing frees the old fonts, so each kept entry is added again below and gets a new
    // pointer.
    atlas_.Clear();
    atlas_.Flags |= ImFontAtlasFlags_NoMouseCursors;
    for (Entry& e : wanted) {
        ImFontConfig config;
        // The bytes stay owned by regular_ and bold_; otherwise the atlas would free memory that
        // belongs to those vectors.
        config.FontDataOwnedByAtlas = false;
        // Small sizes gain from sub-pixel placement; large ones would only triple their texture.
        config.OversampleH = e.pixelSize < 28 ? 2 : 1;
        config.OversampleV = 1;
        config.PixelSnapH = true;
        config.SizePixels = static_cast<float>(e.pixelSize);
        const std::vector<unsigned char>& data = DataOf(e.face);
        if (data.empty()) {
            e.font = atlas_.AddFontDefault(&config);
        } else {
            e.font = atlas_.AddFontFromMemoryTTF(const_cast<unsigned char*>(data.data()), static_cast<int>(data.size()),
                                                 config.SizePixels, &config, kGlyphRanges);
        }
    }
    if (!atlas_.Build()) Log::Error("The interface font atlas could not be built");
    entries_ = std::move(wanted);
    ++generation_;
    return true;
}

ImFont* Fonts::Find(FontFace face, int pixelSize) const {
    pixelSize = ClampPixelSize(pixelSize);
    const Entry* best = nullptr;
    // Clamped sizes differ by at most 255, so the penalty makes any size of the right face beat
    // the other face. On a tie the earlier entry wins.
    const auto distance = [&](const Entry& e) { return std::abs(e.pixelSize - pixelSize) + (e.face == face ? 0 : 100000); };
    for (const Entry& e : entries_)
        if (!best || distance(e) < distance(*best)) best = &e;
    return best ? best->font : nullptr;
}

// Bold without a file of its own borrows the regular bytes; an empty result makes Build use the
// built-in font.
const std::vector<unsigned char>& Fonts::DataOf(FontFace face) const {
    return face == FontFace::Bold && !bold_.empty() ? bold_ : regular_;
}

}  // namespace hh
