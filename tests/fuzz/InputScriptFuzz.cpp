// The input-script parser on arbitrary bytes. Its errors quote the script, so each must stay one
// bounded line with no raw control byte in it.
#include "FuzzInput.h"
#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hh::fuzz::QuietLog();
    const hh::InputScript::Result result = hh::InputScript::Parse(hh::fuzz::AsText(data, size), "fuzz.input");
    for (const hh::InputScriptError& error : result.errors) {
        const std::string line = error.ToString();
        hh::fuzz::Require(line.size() <= 2048);
        for (const char c : line) hh::fuzz::Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
    }
    return 0;
}
