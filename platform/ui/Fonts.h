#pragma once

#include <cstdint>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace hh {

enum class FontFace { Regular, Bold };

// The game's typeface, DejaVu Sans, rasterised into a Dear ImGui font atlas at exactly the pixel
// sizes the interface draws, so that text at rest maps texel for pixel and stays crisp.
//
// A frame first Requests every size it will draw, then Build adds the missing ones; the atlas can
// only change outside an ImGui frame. A size nobody asked for in a long while is dropped at the
// next rebuild, so resizing the window does not grow the atlas forever.
class Fonts {
public:
    // Sizes beyond this are drawn scaled up from it rather than rasterised: the atlas stays small.
    static constexpr int kLargestPixelSize = 256;

    explicit Fonts(ImFontAtlas& atlas);

    void Request(FontFace face, int pixelSize);
    // Rebuilds the atlas when a requested size is missing; true when it did (the texture is new).
    bool Build();

    // The font built at that size, or else the nearest size of that face (drawn scaled until the
    // next Build), or nullptr before the first Build.
    ImFont* Find(FontFace face, int pixelSize) const;
    // Counts rebuilds, so a renderer can tell that its copy of the atlas texture is stale.
    std::uint64_t Generation() const { return generation_; }
    // False when the typeface files were not found and Dear ImGui's own bitmap font stands in.
    bool HasTypeface() const { return !regular_.empty(); }

    static int ClampPixelSize(int pixelSize);

private:
    struct Entry {
        FontFace face;
        int pixelSize;
        ImFont* font;
        std::uint64_t lastWanted;  // the Build call that last saw it requested
    };

    const std::vector<unsigned char>& DataOf(FontFace face) const;

    ImFontAtlas& atlas_;
    std::vector<unsigned char> regular_;
    std::vector<unsigned char> bold_;
    std::vector<Entry> entries_;
    std::vector<Entry> requested_;
    std::uint64_t builds_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace hh
