// hh_imagegen OUTPUT_DIR
//
// Draws every sprite of game/frontend/SpriteCatalog.h into OUTPUT_DIR as "<name>.png", then writes
// OUTPUT_DIR/manifest.txt (name, file, width, height per line), which the build uses as its stamp.
// Exits non-zero when a sprite cannot be made, so a missing picture fails the build, not the game.

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/frontend/SpriteCatalog.h"
#include "tools/imagegen/Pictures.h"

namespace {

// Scans the recipes in order, so the first of two with the same name wins. The result points into
// the list that Recipes() returns by reference, and is null when no name matches.
const hh::imagegen::Recipe* FindRecipe(std::string_view name) {
    for (const hh::imagegen::Recipe& recipe : hh::imagegen::Recipes())
        if (recipe.name == name) return &recipe;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hh_imagegen OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code error;
    // A directory that already exists is not an error here, so repeated runs into the same place
    // work.
    std::filesystem::create_directories(outDir, error);
    if (error) {
        std::fprintf(stderr, "hh_imagegen: cannot create %s: %s\n", outDir.string().c_str(), error.message().c_str());
        return 1;
    }

    // Failures clear this flag instead of returning at once, so one run reports every mismatch it
    // meets.
    bool ok = true;
    // The drawing loop below walks the catalog, so a recipe without an entry there would be
    // skipped silently if not caught here.
    for (const hh::imagegen::Recipe& recipe : hh::imagegen::Recipes()) {
        if (!hh::FindSprite(recipe.name)) {
            std::fprintf(stderr, "hh_imagegen: picture '%.*s' has no catalog entry\n",
                         static_cast<int>(recipe.name.size()), recipe.name.data());
            ok = false;
        }
    }

    std::string manifest;
    for (const hh::SpriteInfo& sprite : hh::kSpriteCatalog) {
        const std::string name(sprite.name);
        const hh::imagegen::Recipe* recipe = FindRecipe(sprite.name);
        if (!recipe) {
            std::fprintf(stderr, "hh_imagegen: no picture for sprite '%s'\n", name.c_str());
            ok = false;
            continue;
        }
        const hh::imagegen::Picture picture = recipe->draw(sprite.width, sprite.height);
        // The PNG writer is given the catalog's size, so a smaller picture would make it read past
        // the end of the pixel bytes.
        if (picture.Width() != sprite.width || picture.Height() != sprite.height) {
            std::fprintf(stderr, "hh_imagegen: '%s' came out %dx%d, the catalog says %dx%d\n", name.c_str(),
                         picture.Width(), picture.Height(), sprite.width, sprite.height);
            ok = false;
            continue;
        }
        const std::string file = name + ".png";
        const std::vector<std::uint8_t> bytes = picture.Bytes();
        // Four bytes per pixel with no row padding: a sprite 32 wide has a stride of 128. The call
        // returns zero on failure.
        if (!stbi_write_png((outDir / file).string().c_str(), sprite.width, sprite.height, 4, bytes.data(),
                            sprite.width * 4)) {
            std::fprintf(stderr, "hh_imagegen: cannot write %s\n", (outDir / file).string().c_str());
            ok = false;
            continue;
        }
        manifest += name + " " + file + " " + std::to_string(sprite.width) + " " + std::to_string(sprite.height) + "\n";
    }
    // Leaves before the manifest is touched, so a failed run does not renew the build's stamp,
    // though PNGs already written stay.
    if (!ok) return 1;

    std::ofstream out(outDir / "manifest.txt", std::ios::trunc);
    out << manifest;
    // Flushing here brings out write errors, such as a full disk, that the destructor would
    // swallow.
    if (!out.flush()) {
        std::fprintf(stderr, "hh_imagegen: cannot write the manifest\n");
        return 1;
    }
    return 0;
}
