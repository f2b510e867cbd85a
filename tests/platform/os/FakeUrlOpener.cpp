// Stands in for xdg-open in the link opener's tests: writes the arguments it was started with,
// each followed by a NUL byte (so a newline inside one stays visible), to the file named by
// HH_FAKE_OPENER_LOG. It runs nothing, so any side effect of a link must come from a shell.
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const char* logPath = std::getenv("HH_FAKE_OPENER_LOG");
    if (!logPath) return 2;
    std::FILE* log = std::fopen(logPath, "wb");
    if (!log) return 3;
    for (int i = 0; i < argc; ++i) std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, log);
    return std::fclose(log) == 0 ? 0 : 4;
}
