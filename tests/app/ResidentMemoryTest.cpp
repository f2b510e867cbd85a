#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>

#include "ResidentMemory.h"

namespace hh {
namespace {

// Resident kilobytes of the process, from the kernel's own count.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// The libraries' relocation tables go, and nothing they relocated goes with them: the C++
// library's vtables and locale tables, code reached through another library's symbols and a
// library loaded afterwards all still work. Released wrongly (a written page, the part made
// read-only after relocation) the process would read zeros where its pointers were.
TEST(ResidentMemory, TheRelocationTablesGoAndWhatTheyRelocatedStays) {
#if !(defined(__linux__) && defined(__GLIBC__))
    GTEST_SKIP() << "only on Linux with glibc";
#endif
    // Make sure the tables are resident before, as after a library's load.
    void* zlib = dlopen("libz.so.1", RTLD_NOW);
    const long before = ResidentKb();
    const std::size_t released = ReleaseRelocationTables();
    const long after = ResidentKb();
    EXPECT_GT(released, 16u * 1024u) << "this test links libstdc++ and GoogleTest, whose tables are larger";
    EXPECT_LT(after, before) << "resident " << before << " kB before, " << after << " kB after";
    EXPECT_EQ(ReleaseRelocationTables(), released) << "a second call gives back the same ranges again";

    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::fixed << 3.25 << ' ' << std::string("house") << ' ' << 42;
    EXPECT_EQ(text.str(), "3.250000 house 42");
    auto* cosine = reinterpret_cast<double (*)(double)>(dlsym(RTLD_DEFAULT, "cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    if (zlib) {
        auto* version = reinterpret_cast<const char* (*)()>(dlsym(zlib, "zlibVersion"));
        ASSERT_NE(version, nullptr);
        EXPECT_NE(std::string(version()), "");
        dlclose(zlib);
    }
    void* expat = dlopen("libexpat.so.1", RTLD_NOW);
    if (expat) {
        EXPECT_NE(dlsym(expat, "XML_ParserCreate"), nullptr);
        dlclose(expat);
    }
}

}  // namespace
}  // namespace hh
