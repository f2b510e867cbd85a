// The house data reader on arbitrary bytes: whatever is malformed is reported and left out.
#include "FuzzInput.h"
#include "game/scenes/HouseData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hh::fuzz::QuietLog();
    const hh::HouseData house = hh::ParseHouseData(hh::fuzz::AsText(data, size), "house.json");
    (void)house;
    return 0;
}
