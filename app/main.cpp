/*
 * Turns the arguments into a run: a parse error prints one line and exits with 2, help is answered
 * before version and both exit with 0, and otherwise GameApp::Run supplies the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "GameApp.h"

#ifndef HH_VERSION
#define HH_VERSION "dev"
#endif

int main(int argc, char** argv) {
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
