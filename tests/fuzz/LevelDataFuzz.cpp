// The level data reader on arbitrary bytes: whatever is malformed is reported, never a crash, and
// there is always one entry per level.
#include "FuzzInput.h"
#include "game/scenes/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hh::fuzz::QuietLog();
    const hh::LevelDataSet set = hh::ParseLevelData(hh::fuzz::AsText(data, size), "levels.json", 10);
    hh::fuzz::Require(set.levels.size() == 10);
    return 0;
}
