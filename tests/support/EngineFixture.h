#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hh::test {

// A headless engine at 1/60 s per frame, quiet on stderr, with every log line captured.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() { Log::SetEcho(false); }
    ~EngineFixture() override { Log::SetEcho(true); }

    void Frames(int n) { engine->RunFrames(n); }
    // Steps until the game clock reaches `seconds` past now (time scale permitting, at most 10 000 frames).
    void GameSeconds(double seconds) {
        const double end = engine->GetClock().gameTime + seconds - 1e-9;
        for (int i = 0; i < 10000 && engine->GetClock().gameTime < end; ++i) engine->Step();
    }
    double Now() const { return engine->GetClock().gameTime; }

    LogCapture log;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

// Records lifecycle steps into a shared journal, as "name:Step".
class Journal {
public:
    void Add(std::string entry) { entries.push_back(std::move(entry)); }
    int IndexOf(const std::string& entry) const {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i] == entry) return static_cast<int>(i);
        return -1;
    }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : entries) n += e == entry ? 1 : 0;
        return n;
    }
    std::vector<std::string> entries;
};

}  // namespace hh::test
