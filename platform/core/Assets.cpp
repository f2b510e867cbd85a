/*
 * Holds one asset root for the whole process in a function-local static, which SetRoot replaces
 * and Path puts in front of relative names.
 */
#include "Assets.h"

namespace hh {
namespace {

std::filesystem::path& RootSlot() {
#ifdef HH_DEFAULT_ASSET_DIR
    static std::filesystem::path root = HH_DEFAULT_ASSET_DIR;
#else
    static std::filesystem::path root = "assets";
#endif
    return root;
}

}  // namespace

void Assets::SetRoot(const std::filesystem::path& root) { RootSlot() = root; }
const std::filesystem::path& Assets::Root() { return RootSlot(); }
std::filesystem::path Assets::Path(std::string_view relative) { return RootSlot() / relative; }

}  // namespace hh
