// hh_surfacegen OUTPUT_DIR
//
// Draws the house's surfaces of game/scenes/SurfaceCatalog.h into OUTPUT_DIR, tiling seamlessly:
// a grey surface as one map (grey in r, the normal's x and y in g and b, roughness in a), a
// coloured one as an albedo (sRGB) and a normal map with the roughness in its alpha; then
// OUTPUT_DIR/manifest.txt, which the build uses as its stamp. Each surface is a height field, a
// colour and a roughness per point of the unit square; the normal comes from the height's slope.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/scenes/SurfaceCatalog.h"

namespace {

struct Sample {
    // Measured in pixels so that the difference between neighbouring pixels is directly a slope.
    float height = 0.0f;  // in pixels of relief
    glm::vec3 colour{1.0f};  // linear
    float roughness = 0.8f;
};
using SurfaceAt = std::function<Sample(glm::vec2)>;  // over the unit square, tiling

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // Each input gets its own odd multiplier, so swapping x and y or changing the seed gives other
    // bits. The shifts and the product then spread them; unsigned overflow wraps by definition, so
    // results repeat everywhere.
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x85ebca6bu;
    h ^= h >> 16;
    return h;
}
float Hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // Keeps 24 bits, which a float holds exactly, and divides by 2^24, so the result is below 1
    // and never rounds up to it.
    return static_cast<float>(Hash(x, y, seed) & 0xFFFFFF) / 16777216.0f;
}

// Value noise on a `period`-cell lattice over the unit square, so it tiles.
float Noise(glm::vec2 p, int period, std::uint32_t seed) {
    const glm::vec2 q = p * static_cast<float>(period);
    const glm::vec2 cell = glm::floor(q);
    const glm::vec2 f = q - cell;
    // Eases the blend so its slope is zero at the lattice points; a straight blend would show
    // creases in the relief there.
    const glm::vec2 s = f * f * (3.0f - 2.0f * f);
    const auto at = [&](int dx, int dy) {
        // Wraps the lattice so the right edge meets the left. With period 4 and p.x = 0.9, q.x is
        // 3.6, the cell is 3 and its right neighbour 4 becomes 0, the column that starts the next
        // tile. Adding the period before the second remainder handles negative cells.
        const int x = ((static_cast<int>(cell.x) + dx) % period + period) % period;
        const int y = ((static_cast<int>(cell.y) + dy) % period + period) % period;
        return Hash01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed);
    };
    return glm::mix(glm::mix(at(0, 0), at(1, 0), s.x), glm::mix(at(0, 1), at(1, 1), s.x), s.y);
}
float Fractal(glm::vec2 p, int period, std::uint32_t seed, int octaves) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // Doubling the period for each octave keeps it a whole number, which the tiling depends
        // on. Each octave also gets its own seed so the layers do not line up.
        sum += weight * Noise(p, period << o, seed + static_cast<std::uint32_t>(o));
        total += weight;
        weight *= 0.5f;
    }
    // Divides by the weights used, 0.875 for three octaves, so the result keeps the range of
    // Noise. At least one octave is needed, or this divides zero by zero.
    return sum / total;
}

// 0 in the joint and 1 from `halfWidth` onwards. The materials use it as a mask between joint and
// face for colour, height and roughness at once.
float Groove(float distance, float halfWidth) { return glm::smoothstep(0.0f, halfWidth, distance); }
// Turns a picker's colour into a linear one by a power of 2.2; Draw applies the inverse power when
// it writes the albedo.
glm::vec3 Srgb(float r, float g, float b) { return glm::pow(glm::vec3(r, g, b), glm::vec3(2.2f)); }

// Planks along x, `rows` of them; the wood's grain runs along each plank, whose ends stagger.
Sample Planks(glm::vec2 p, int rows, glm::vec3 light, glm::vec3 dark, float roughness, std::uint32_t seed) {
    const float row = std::floor(p.y * static_cast<float>(rows));
    const auto r = static_cast<std::uint32_t>(row);
    const float shift = Hash01(r, 1, seed);
    // Slides each row by its own random amount and wraps to the unit square, so the plank ends
    // stagger while the pattern of pieces still meets itself at the left and right edges.
    const float along = std::fmod(p.x + shift + 1.0f, 1.0f);
    const int pieces = 2;
    const float piece = std::floor(along * pieces);
    const float inRow = p.y * static_cast<float>(rows) - row;
    // Distance to the nearer long edge, in pixels of a 256-pixel surface, so that a gap has the
    // same width for any number of rows. With 10 rows a plank is 25.6 pixels high. The next line
    // does the same for the ends.
    const float edge = std::min(inRow, 1.0f - inRow) * (256.0f / static_cast<float>(rows));
    const float end = std::min(along * pieces - piece, 1.0f - (along * pieces - piece)) * (256.0f / pieces);
    // Distinct for each plank, since a row has two pieces and rows are 7 apart. It picks the
    // plank's tone and, modulo 5, one of five grain patterns.
    const auto id = static_cast<std::uint32_t>(row * 7 + piece);
    const float tone = Hash01(id, 2, seed);
    const float grain = Fractal({p.x * 0.25f + tone, p.y * 4.0f}, 8, seed + id % 5, 3);
    // Each plank gets two full light and dark bands across its height, as p.y * rows grows by 1
    // and the sine's angle by 4 pi. The grain bends them so they look like wood rings.
    const float rings = 0.5f + 0.5f * std::sin((p.y * 4.0f * static_cast<float>(rows) + grain * 6.0f) * 3.14159f);
    Sample s;
    // The terms can add up to a little below 0 or above 1, from -0.075 to 1.075, so the clamp
    // keeps the mix between the two colours.
    const float t = glm::clamp(0.25f + 0.5f * tone + 0.35f * (rings - 0.5f) + 0.3f * (grain - 0.5f), 0.0f, 1.0f);
    s.colour = glm::mix(dark, light, t);
    const float gap = Groove(std::min(edge, end), 1.5f);
    // The joints keep 35 percent of the colour, so they read as dark gaps even without the relief.
    s.colour *= 0.35f + 0.65f * gap;
    s.height = 2.0f * gap + 0.4f * grain;
    s.roughness = glm::mix(0.95f, roughness + 0.15f * (grain - 0.5f), gap);
    return s;
}

// Light and dark are equal in red, green and blue in these three, so the result is grey, as Draw
// demands of surfaces not marked as coloured.
Sample Boards(glm::vec2 p) { return Planks(p, 10, glm::vec3(1.0f), glm::vec3(0.55f), 0.45f, 11); }
Sample Wood(glm::vec2 p) { return Planks(p, 4, glm::vec3(1.0f), glm::vec3(0.6f), 0.5f, 12); }
Sample DarkWood(glm::vec2 p) { return Planks(p, 3, glm::vec3(1.0f), glm::vec3(0.5f), 0.35f, 13); }

Sample Tiles(glm::vec2 p) {
    const glm::vec2 q = p * 2.0f;
    const glm::vec2 cell = glm::floor(q), f = q - cell;
    // Distance in pixels to the nearest side of the tile, for two tiles across 256 pixels.
    const float edge = std::min({f.x, 1.0f - f.x, f.y, 1.0f - f.y}) * 128.0f;
    const float glaze = Fractal(p, 4, 21, 3);
    const float tone = Hash01(static_cast<std::uint32_t>(cell.x), static_cast<std::uint32_t>(cell.y), 22);
    // The first 2 pixels from each side stay fully grout and the face is reached at 3.5, so a
    // joint between two tiles is flat for 4 pixels.
    const float grout = Groove(edge - 2.0f, 1.5f);
    Sample s;
    // Each tile's face swells a little to its middle, so the torch slides over it.
    const float dome = 1.0f - glm::length(f - 0.5f) * 0.6f;
    s.height = grout * (3.0f + 1.0f * dome) + 0.15f * glaze;
    s.colour = glm::mix(glm::vec3(0.45f), glm::vec3(0.93f + 0.07f * tone) * (0.96f + 0.04f * glaze), grout);
    // The grout is rough and the face glossy, at 0.22 to 0.30, with the glaze noise varying the
    // shine.
    s.roughness = glm::mix(0.95f, 0.22f + 0.08f * glaze, grout);
    return s;
}

// Paper with a repeating motif: `stripes` pairs of stripes across, a diamond between them.
Sample Paper(glm::vec2 p, glm::vec3 ground, glm::vec3 motif, int stripes, int style) {
    const float fibre = Fractal(p, 16, 31, 3);
    const float x = p.x * static_cast<float>(stripes);
    // The position within one square cell of the motif. A whole number of `stripes` in both
    // directions makes the pattern tile.
    const glm::vec2 local{x - std::floor(x), p.y * static_cast<float>(stripes) - std::floor(p.y * static_cast<float>(stripes))};
    float cover = 0.0f;
    if (style == 0) {  // stripes and little diamonds
        cover = glm::smoothstep(0.02f, 0.0f, std::abs(local.x - 0.5f) - 0.08f);
        const float d = std::abs(local.x - 0.0f) + std::abs(local.y - 0.5f);
        // The diamond is centred on the cell's side border, so half of it falls in each neighbour.
        // Taking the nearer of the two centres draws both halves: at local (0.95, 0.5) the
        // distances are 0.95 and 0.05, and the second puts the point inside the 0.14 limit.
        cover = std::max(cover, glm::smoothstep(0.02f, 0.0f, std::min(d, std::abs(local.x - 1.0f) + std::abs(local.y - 0.5f)) - 0.14f));
    } else if (style == 1) {  // a trellis of thin diagonals
        // Distance to the nearest diagonal. Adding 2 keeps the argument of fmod positive, as x - y
        // can fall to nearly -1 in the line below and fmod keeps the sign.
        const float a = std::abs(std::fmod(local.x + local.y + 2.0f, 1.0f) - 0.5f);
        const float b = std::abs(std::fmod(local.x - local.y + 2.0f, 1.0f) - 0.5f);
        cover = glm::smoothstep(0.03f, 0.0f, std::min(a, b) - 0.03f);
        cover = std::max(cover, glm::smoothstep(0.02f, 0.0f, glm::length(local - 0.5f) - 0.1f));
    } else {  // dots of flowers
        // The radius swings five times around the centre between 0.10 and 0.22, which gives the
        // flower its five petals.
        const float petals = 0.16f + 0.06f * std::cos(5.0f * std::atan2(local.y - 0.5f, local.x - 0.5f));
        cover = glm::smoothstep(0.02f, 0.0f, glm::length(local - 0.5f) - petals);
    }
    Sample s;
    s.colour = glm::mix(ground, motif, cover) * (0.92f + 0.08f * fibre);
    s.height = 0.6f * cover + 0.3f * fibre;
    s.roughness = 0.85f - 0.15f * cover;
    return s;
}
// The three papers differ in their colours, repeat count and motif. Their colours are not grey, so
// Draw accepts them only when the catalog marks them as coloured.
Sample Wallpaper(glm::vec2 p) { return Paper(p, Srgb(0.72f, 0.62f, 0.5f), Srgb(0.45f, 0.2f, 0.18f), 4, 0); }
Sample Wallpaper2(glm::vec2 p) { return Paper(p, Srgb(0.55f, 0.62f, 0.55f), Srgb(0.28f, 0.36f, 0.3f), 4, 1); }
Sample Wallpaper3(glm::vec2 p) { return Paper(p, Srgb(0.62f, 0.6f, 0.7f), Srgb(0.85f, 0.8f, 0.6f), 5, 2); }

Sample Plaster(glm::vec2 p) {
    const float mottle = Fractal(p, 4, 41, 4), grit = Fractal(p, 64, 42, 2);
    Sample s;
    s.colour = glm::vec3(0.86f + 0.14f * mottle) * (0.96f + 0.04f * grit);
    s.height = 1.2f * mottle + 0.5f * grit;
    s.roughness = 0.9f;
    return s;
}
Sample Ceiling(glm::vec2 p) {
    Sample s = Plaster(p);
    // Keeps 7 percent of the plaster's contrast around 0.93: a value of 0.83 becomes 0.923. Height
    // and roughness stay the plaster's, so the relief still shows in raking light.
    s.colour = glm::vec3(0.93f) + 0.07f * (s.colour - glm::vec3(0.93f));
    return s;
}

Sample Concrete(glm::vec2 p) {
    const float stain = Fractal(p, 3, 51, 4), grit = Fractal(p, 64, 52, 2);
    // One random number per cell of a 256 by 256 grid. Those above 0.985, about 1.5 percent,
    // become pits, which are both darker and 2 pixels deeper.
    const float pit = Hash01(static_cast<std::uint32_t>(p.x * 256.0f), static_cast<std::uint32_t>(p.y * 256.0f), 53);
    Sample s;
    s.colour = glm::vec3(0.7f + 0.3f * stain) * (0.85f + 0.15f * grit) * (pit > 0.985f ? 0.6f : 1.0f);
    s.height = 0.8f * stain + 1.2f * grit - (pit > 0.985f ? 2.0f : 0.0f);
    s.roughness = 0.85f + 0.1f * grit;
    return s;
}

Sample Brick(glm::vec2 p) {
    const int rows = 15, across = 5;
    const float row = std::floor(p.y * rows);
    // Odd rows move by half a brick, which gives the running bond.
    const float shifted = p.x * across + (static_cast<int>(row) % 2 ? 0.5f : 0.0f);
    const float column = std::floor(shifted);
    const float fx = shifted - column, fy = p.y * rows - row;
    const float edge = std::min(std::min(fx, 1.0f - fx) * (256.0f / across), std::min(fy, 1.0f - fy) * (256.0f / rows));
    // In shifted rows the half brick at the right edge has column 5. The remainder turns it into
    // 0, so it shares its tone with the half at the left edge and both read as one brick when
    // tiled.
    const float tone = Hash01(static_cast<std::uint32_t>(column) % across, static_cast<std::uint32_t>(row), 61);
    const float rough = Fractal(p, 32, 62, 3);
    // The mask stays 0 for the first pixel from the brick's edge and reaches 1 at 2.2 pixels.
    const float mortar = Groove(edge - 1.0f, 1.2f);
    Sample s;
    s.colour = glm::mix(glm::vec3(0.6f), glm::vec3(0.75f + 0.25f * tone) * (0.85f + 0.15f * rough), mortar);
    s.height = 2.5f * mortar + 0.6f * rough;
    s.roughness = 0.9f;
    return s;
}

Sample Earth(glm::vec2 p) {
    // Large clods and fine crumbs drive both colour and height below, so raised earth is also
    // lighter.
    const float clod = Fractal(p, 6, 71, 4), fine = Fractal(p, 64, 72, 2);
    Sample s;
    s.colour = glm::vec3(0.6f + 0.4f * clod) * (0.8f + 0.2f * fine);
    s.height = 2.0f * clod + 0.8f * fine;
    s.roughness = 0.95f;
    return s;
}

Sample Stone(glm::vec2 p) {
    const float vein = Fractal(p, 4, 81, 5);
    // Cracks follow the lines where the noise crosses its middle value of 0.5. Points within 0.02
    // of it are darkened and sunk by one pixel, which makes thin winding lines.
    const float crack = std::abs(vein - 0.5f);
    Sample s;
    s.colour = glm::vec3(0.75f + 0.25f * vein) * (crack < 0.02f ? 0.7f : 1.0f);
    s.height = 1.5f * vein - (crack < 0.02f ? 1.0f : 0.0f);
    s.roughness = 0.7f;
    return s;
}

Sample Fabric(glm::vec2 p) {
    const float u = p.x * 64.0f, v = p.y * 64.0f;
    // A checkerboard chooses which thread lies on top. With 64 cells, an even number, the
    // alternation continues across the tile's edges.
    const bool warp = (static_cast<int>(std::floor(u)) + static_cast<int>(std::floor(v))) % 2 == 0;
    // Half a sine wave over the cell makes a round thread, 0 at its sides and 1 along its middle.
    const float thread = warp ? std::sin((u - std::floor(u)) * 3.14159f) : std::sin((v - std::floor(v)) * 3.14159f);
    const float fuzz = Fractal(p, 32, 91, 2);
    Sample s;
    s.colour = glm::vec3(0.8f + 0.15f * thread + 0.05f * fuzz);
    s.height = 1.0f * thread;
    s.roughness = 0.95f;
    return s;
}

// Names tie these functions to the catalog. The catalog decides what is drawn, so an entry here
// has no effect until the catalog names it, while a catalog name without an entry fails the run.
const struct {
    std::string_view name;
    Sample (*at)(glm::vec2);
} kRecipes[] = {
    {"boards", Boards},     {"tiles", Tiles},       {"wallpaper", Wallpaper}, {"wallpaper2", Wallpaper2},
    {"wallpaper3", Wallpaper3}, {"plaster", Plaster}, {"ceiling", Ceiling},  {"concrete", Concrete},
    {"brick", Brick},       {"wood", Wood},         {"darkwood", DarkWood},   {"earth", Earth},
    {"stone", Stone},       {"fabric", Fabric},
};

// Rounds to the nearest step after clamping. A normal component of 0 arrives as 0.5 and becomes
// 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

bool Draw(const std::filesystem::path& dir, std::string_view name, bool coloured, Sample (*at)(glm::vec2)) {
    const int n = hh::kSurfaceSize;
    // All points are sampled first, because each normal needs the heights of its neighbours.
    std::vector<Sample> samples(static_cast<std::size_t>(n * n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            samples[static_cast<std::size_t>(y * n + x)] = at({(static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n});
    std::vector<std::uint8_t> albedo(static_cast<std::size_t>(n * n * 4)), normal(albedo.size());
    // Wraps at the borders so that the slopes match across the seam. Adding `n` allows an index of
    // -1.
    const auto height = [&](int x, int y) { return samples[static_cast<std::size_t>(((y + n) % n) * n + (x + n) % n)].height; };
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * n + x);
            const Sample& s = samples[i];
            const glm::vec3 srgb = glm::pow(glm::clamp(s.colour, 0.0f, 1.0f), glm::vec3(1.0f / 2.2f));
            // Rows run top to bottom and v = 0 is the bottom row: up the picture is +v.
            const float du = (height(x + 1, y) - height(x - 1, y)) * 0.5f;
            // Central differences over two pixels give the slope in pixels of height per pixel, so
            // 1 is 45 degrees. With du = 1 and dv = 0 the normal is (-0.71, 0, 0.71), stored as
            // 37, 128, 218.
            const float dv = (height(x, y - 1) - height(x, y + 1)) * 0.5f;
            const glm::vec3 nrm = glm::normalize(glm::vec3(-du, -dv, 1.0f));
            for (int c = 0; c < 3; ++c) {
                albedo[4 * i + static_cast<std::size_t>(c)] = Byte(srgb[c]);
                normal[4 * i + static_cast<std::size_t>(c)] = Byte(nrm[c] * 0.5f + 0.5f);
            }
            albedo[4 * i + 3] = 255;
            normal[4 * i + 3] = Byte(s.roughness);
            if (!coloured) {
                // Compares the bytes after encoding, since a packed grey surface has room for one
                // channel and a tint would be lost silently. The first tinted pixel fails the
                // surface before any image is written.
                if (albedo[4 * i] != albedo[4 * i + 1] || albedo[4 * i] != albedo[4 * i + 2]) {
                    std::fprintf(stderr, "hh_surfacegen: surface '%.*s' is not grey\n", static_cast<int>(name.size()), name.data());
                    return false;
                }
                // The grey moves into r, the normal's x and y into g and b: z is 1 - x² - y².
                normal[4 * i + 2] = normal[4 * i + 1];
                // The channels move from the back, so none is overwritten before it is read: x, y,
                // z with grey G becomes G, x, y. The roughness in alpha stays in place.
                normal[4 * i + 1] = normal[4 * i];
                normal[4 * i] = albedo[4 * i];
            }
        }
    }
    const std::string base = std::string(name);
    if (!coloured) return stbi_write_png((dir / (base + "_maps.png")).string().c_str(), n, n, 4, normal.data(), n * 4);
    // A coloured surface counts as made only when both images are written; if the albedo fails,
    // the normal map is not tried.
    return stbi_write_png((dir / (base + "_albedo.png")).string().c_str(), n, n, 4, albedo.data(), n * 4) &&
           stbi_write_png((dir / (base + "_normal.png")).string().c_str(), n, n, 4, normal.data(), n * 4);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hh_surfacegen OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    std::string manifest;
    // A directory that could not be made already marks the run as failed, though the loop still
    // runs and reports the surfaces it cannot write.
    bool ok = !error;
    for (const hh::SurfaceInfo& surface : hh::kSurfaceCatalog) {
        const auto* recipe = std::find_if(std::begin(kRecipes), std::end(kRecipes),
                                          [&](const auto& r) { return r.name == surface.name; });
        // The missing recipe is tested first, so `recipe->at` is not read through the end pointer.
        if (recipe == std::end(kRecipes) || !Draw(dir, surface.name, surface.coloured, recipe->at)) {
            std::fprintf(stderr, "hh_surfacegen: cannot make surface '%.*s'\n", static_cast<int>(surface.name.size()),
                         surface.name.data());
            ok = false;
            continue;
        }
        manifest += std::string(surface.name) + "\n";
    }
    // The manifest is written only when every surface succeeded, so a failed run leaves the
    // build's stamp as it was.
    if (!ok) return 1;
    std::ofstream(dir / "manifest.txt", std::ios::trunc) << manifest;
    return 0;
}
