#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

// One debug-log line as it was written, stamped with the game clock of the moment.
struct LogRecord {
    double gameTime = 0.0;
    std::int64_t frame = 0;
    LogLevel level = LogLevel::Info;
    std::string message;
};

// The debug log: every line goes to the log file when one is open and to any sinks (tests capture
// lines through LogCapture); stderr shows the lines from its echo level up (every line unless told
// otherwise, none while echo is off), so a player's terminal can keep to warnings and errors. It is usable before an engine exists;
// the engine installs the clock that stamps each line with game time and frame number.
class Log {
public:
    using Sink = std::function<void(const LogRecord&)>;
    using Clock = std::function<void(double& gameTime, std::int64_t& frame)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Opens (truncates) the file every following line is appended to. False when it cannot be
    // opened, which the caller reports. A file that stops taking lines (a full disk) is closed
    // with one warning on stderr; the log goes on without it.
    static bool OpenFile(const std::filesystem::path& path);
    static void CloseFile();

    static void SetEcho(bool toStderr);
    // The least level stderr shows; the file and the sinks still take every line.
    static void SetEchoLevel(LogLevel lowest);
    static void SetClock(Clock clock);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // "  12.350    741 info    LEVEL UP"
    static std::string Format(const LogRecord& record);
};

// Collects every line written while it lives. For tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogRecord> Records() const;
    // Number of lines of that level (any level when omitted) containing the text.
    int Count(std::string_view text) const;
    int Count(LogLevel level, std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    bool Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogRecord> records_;
    int sinkId_ = 0;
};

// The façade game code writes to.
struct Debug {
    static void Log(std::string_view message) { hh::Log::Info(message); }
    static void LogWarning(std::string_view message) { hh::Log::Warning(message); }
    static void LogError(std::string_view message) { hh::Log::Error(message); }
};

}  // namespace hh
