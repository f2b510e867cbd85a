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

// The libraries' unwritten pages go, and nothing they wrote goes with them: the C++ library's
// vtables and locale tables (relocated as it loaded), code reached through another library's
// symbols and a library loaded afterwards all still work. Released wrongly (a written page) the
// process would read the file's zeros where its pointers were.
TEST(ResidentMemory, TheUnwrittenLibraryPagesGoAndWhatTheLibrariesWroteStays) {
#if !defined(__linux__)
    GTEST_SKIP() << "only on Linux";
#endif
    void* zlib = dlopen("libz.so.1", RTLD_NOW);
    const long before = ResidentKb();
    const std::size_t released = ReleaseUnwrittenLibraryPages();
    const long after = ResidentKb();
    EXPECT_GT(released, 512u * 1024u) << "this test's own code and the C++ library's are larger";
    EXPECT_LT(after, before - 256) << "resident " << before << " kB before, " << after << " kB after";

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
