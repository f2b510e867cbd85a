#pragma once

#include <filesystem>
#include <string_view>

namespace hh {

// Where generated assets (sounds, textures) are found. The build writes them to build/assets; the
// executable sets the root from its own location, tests from the build tree.
class Assets {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();
    // Root() / relative, e.g. Assets::Path("audio/grab.wav").
    static std::filesystem::path Path(std::string_view relative);
};

}  // namespace hh
