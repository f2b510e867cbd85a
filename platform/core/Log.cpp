/*
 * Formats log lines and passes them to stderr, the log file and the sinks, all through one
 * process-wide state guarded by a mutex. Write stamps a record and does its stream output under
 * that lock, then calls copies of the sinks after releasing it. LogCapture is such a sink,
 * registered for its own lifetime and with a lock of its own.
 */
#include "Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>

#include "platform/core/OutsideText.h"

namespace hh {
namespace {

struct LogState {
    std::mutex mutex;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
    std::ofstream file;
    std::filesystem::path filePath;
    Log::Clock clock;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextSinkId = 1;
};

// Built on first use, so logging works even from another static object's constructor.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

// The widths are minimums: frame 741 is padded to six columns, while 1234567 takes seven and
// shifts the rest of the line. The message is appended outside the fixed buffer, so its length is
// not limited by it.
std::string Log::Format(const LogRecord& record) {
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "%8.3f %6lld %-7s ", record.gameTime,
                  static_cast<long long>(record.frame), ToString(record.level));
    return prefix + record.message;
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    LogRecord record;
    record.level = level;
    record.message.assign(message);

    std::vector<Sink> sinks;
    {
        std::lock_guard lock(state.mutex);
        // Called with the mutex held, so a clock must not log or call the setters here: the mutex
        // is not recursive. With no clock set, time and frame stay 0.
        if (state.clock) state.clock(record.gameTime, record.frame);
        const std::string line = Format(record);
        // Compares in enum order: with an echo level of Warning, Info is held back while Warning
        // and Error pass.
        if (state.echo && level >= state.echoLevel) std::cerr << line << '\n';
        if (state.file.is_open()) {
            // Flushed per line so a run that is killed still leaves its log behind.
            errno = 0;
            state.file << line << '\n';
            state.file.flush();
            if (!state.file) {
                // A full disk (or /dev/full) fails every line alike: say so once, then carry on
                // with stderr and the sinks rather than repeat the warning for every line.
                const int error = errno;
                std::cerr << "warning: cannot write the log file " << QuoteOutside(state.filePath.string(), 1024)
                          << (error ? std::string(" (") + std::strerror(error) + ")" : std::string())
                          << "; it is closed and the log goes on without it\n";
                // Once closed, is_open() is false and later lines skip this block, which is what
                // keeps the warning to one.
                state.file.close();
            }
        }
        sinks.reserve(state.sinks.size());
        for (const auto& entry : state.sinks) sinks.push_back(entry.second);
    }
    // Sinks run outside the lock so one may log in turn without deadlocking.
    for (const Sink& sink : sinks) sink(record);
}

// The previous file is closed first, so a failed open leaves no log file at all rather than the
// old one.
bool Log::OpenFile(const std::filesystem::path& path) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file.is_open()) state.file.close();
    // Drops error flags left by an earlier file, since Write tests them after each line.
    state.file.clear();
    state.file.open(path, std::ios::out | std::ios::trunc);
    if (!state.file.is_open()) return false;  // the caller says so, in one line with what it does next
    state.filePath = path;
    return true;
}

void Log::CloseFile() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file.is_open()) state.file.close();
}

void Log::SetEcho(bool toStderr) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = toStderr;
}

void Log::SetEchoLevel(LogLevel lowest) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.echoLevel = lowest;
}

void Log::SetClock(Clock clock) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.clock = std::move(clock);
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids are not reused, so removing an old id twice cannot take out a newer sink.
    const int id = state.nextSinkId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

// The sink holds `this`, which is why the class cannot be copied. It needs its own lock because
// sinks run outside the log's, possibly on several threads at once.
LogCapture::LogCapture() {
    sinkId_ = Log::AddSink([this](const LogRecord& record) {
        std::lock_guard lock(mutex_);
        records_.push_back(record);
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

// Returns a copy, so the caller can walk it while new lines arrive.
std::vector<LogRecord> LogCapture::Records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

// Counts lines, not occurrences: a message holding the text twice adds one.
int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const LogRecord& r : records_)
        if (r.message.find(text) != std::string::npos) ++n;
    return n;
}

// The level must match exactly, unlike the echo level: asking for Warning leaves out Error lines.
int LogCapture::Count(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const LogRecord& r : records_)
        if (r.level == level && r.message.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

}  // namespace hh
