#include <iostream>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "CommandLine.h"
#include "GameApp.h"

#ifndef HH_VERSION
#define HH_VERSION "dev"
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // glibc gives each thread that allocates an arena of its own (up to 8 per core), and memory freed
    // in one is never handed to another: the navmesh baker, the audio mixer and the software
    // renderer's raster threads each kept megabytes reserved that the main thread could not reuse,
    // 15-20 MB of a windowed run's peak. Two arenas keep them apart from the main thread without
    // that cost; the threads contend little, they allocate mostly while a level loads.
    mallopt(M_ARENA_MAX, 2);
    // Blocks of 128 KiB and more (decoded images and sounds, the driver's texture and program
    // memory, loading buffers) each get pages of their own, handed back the moment they are freed.
    // By default glibc raises that bound to the largest block freed so far (up to 32 MB), and from
    // then on such blocks come out of the heap, where what is freed is kept, in pieces, for reuse.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    const std::vector<std::string> args(argv + 1, argv + argc);
    const hh::ParseResult parsed = hh::ParseCommandLine(args);
    if (!parsed.Ok()) {
        std::cerr << "hollowhouse: " << parsed.error << '\n';
        return 2;
    }
    if (parsed.options.help) {
        std::cout << hh::UsageText();
        return 0;
    }
    if (parsed.options.version) {
        std::cout << "hollowhouse " << HH_VERSION << '\n';
        return 0;
    }
    return hh::GameApp(parsed.options).Run();
}
