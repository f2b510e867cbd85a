/*
 * Reads the text of an input script into timed events, collecting an error for each line that does
 * not parse instead of stopping at the first. Load reads a file and hands its text to Parse, which
 * cuts it into lines, splits them into words and gives each line that has words to a LineParser.
 * The parser takes the time from the first two words and the action from the third, then passes
 * the rest to the method for that action, which fills in the step's event. The words are views
 * into the text given to Parse and must not outlive it; a finished step holds none of them.
 */
#include "platform/input/InputScript.h"

#include "platform/core/OutsideText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <type_traits>

namespace hh {
namespace {

using Tokens = std::span<const std::string_view>;
using Kind = InputEvent::Kind;

// A '#' starts a comment even in the middle of a word: "tap Jump#now" gives "tap" and "Jump". A
// carriage return counts as space, so lines ending in CR LF split the same way as lines ending in
// LF.
std::vector<std::string_view> Tokenize(std::string_view line) {
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Blanks at the end of the line leave an empty word here, which is dropped.
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

// The whole token must be the number: for "12x" ptr stops at the 'x' and the token is refused.
// from_chars ignores the locale, takes no leading '+', and reports a value too large for T as an
// error.
template <class T>
std::optional<T> ParseNumber(std::string_view token) {
    T value{};
    const char* end = token.data() + token.size();
    const auto [ptr, ec] = std::from_chars(token.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    // from_chars accepts "inf" and "nan". A NaN time would pass the "less than 0" test in
    // ParseWhen, so both are refused here.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// A script is outside text: what an error quotes from it is escaped and cut, so a NUL, an escape
// sequence or a megabyte-long token cannot reach the log as it is.
constexpr std::size_t kTokenLimit = 64;
constexpr std::size_t kSourceLimit = 1024;

std::string Quoted(std::string_view token) { return QuoteOutside(token, kTokenLimit); }

// The index may lie past the last word, so callers can name the word they wanted without checking
// that it exists.
std::string Found(Tokens tokens, std::size_t index) {
    return index < tokens.size() ? "found " + Quoted(tokens[index]) : "found the end of the line";
}

constexpr const char* kExpectedAction =
    "expected an action after the time (press, hold, release, tap, axis, move, resize, background or foreground), ";

// Reads one line's event; on failure leaves a message saying what was expected.
class LineParser {
public:
    // Keeps only a span, so the words must outlive the parser. There must be at least one, because
    // ParseWhen reads the first without a check; InputScript::Parse skips empty lines for this
    // reason.
    explicit LineParser(Tokens tokens) : t_(tokens) {}

    // The time is checked first, so a line wrong in both time and action reports the time. On
    // false the step may be partly filled in and must be dropped.
    bool Parse(InputScript::Step& step) {
        if (!ParseWhen(step)) return false;
        if (t_.size() < 3)
            return Fail(kExpectedAction + Found(t_, 2));
        const std::string_view action = t_[2];
        const Tokens rest = t_.subspan(3);
        bool ok = false;
        // "hold" is a second word for "press": both give a press that lasts until something
        // releases it.
        if (action == "press" || action == "hold") ok = ParseTarget(rest, action, step.event);
        else if (action == "release") ok = ParseTarget(rest, action, step.event);
        else if (action == "tap") ok = ParseTarget(rest, action, step.event);
        else if (action == "axis") ok = ParseAxis(rest, Kind::SetAxis, step.event);
        else if (action == "move") ok = ParseMove(rest, step.event);
        else if (action == "resize") ok = ParseResize(rest, step.event);
        else if (action == "background") ok = ParseLifecycle(rest, Kind::EnterBackground, action, step.event);
        else if (action == "foreground") ok = ParseLifecycle(rest, Kind::EnterForeground, action, step.event);
        else return Fail(kExpectedAction + Found(t_, 2));
        return ok;
    }

    const std::string& Message() const { return message_; }

private:
    bool Fail(std::string message) {
        message_ = std::move(message);
        return false;
    }

    // "at 1.5" gives atFrame false and seconds 1.5; "frame 90" gives atFrame true and frame 90.
    // The field for the other form keeps its default, so readers must look at atFrame first.
    bool ParseWhen(InputScript::Step& step) {
        if (t_[0] == "at") {
            const auto seconds = t_.size() > 1 ? ParseNumber<double>(t_[1]) : std::nullopt;
            if (!seconds || *seconds < 0.0)
                return Fail("'at' needs a time in seconds, a number of 0 or more, " + Found(t_, 1));
            step.atFrame = false;
            step.seconds = *seconds;
            return true;
        }
        if (t_[0] == "frame") {
            // Read as a whole number, so "frame 1.5" is refused at the '.'.
            const auto frame = t_.size() > 1 ? ParseNumber<std::int64_t>(t_[1]) : std::nullopt;
            if (!frame || *frame < 1) return Fail("'frame' needs a frame number, 1 or more, " + Found(t_, 1));
            step.atFrame = true;
            step.frame = *frame;
            return true;
        }
        return Fail("expected 'at <seconds>' or 'frame <number>' at the start of the line, " + Found(t_, 0));
    }

    // `used` is how many words of `rest` the action needed. For "tap Jump 3" the rest is "Jump"
    // and "3" with one used, so "3" is reported. The event is already filled in by then, but the
    // false result drops the line.
    bool NothingAfter(Tokens rest, std::size_t used, std::string_view what) {
        if (rest.size() <= used) return true;
        return Fail("unexpected " + Quoted(rest[used]) + " after '" + std::string(what) + "'");
    }

    // `at` is the index of x in `rest`, with y right after it. The position is written only when
    // both parse.
    bool ParsePosition(Tokens rest, std::size_t at, glm::vec2& position) {
        const auto x = rest.size() > at ? ParseNumber<float>(rest[at]) : std::nullopt;
        if (!x) return Fail("expected the pointer's x in screen pixels, " + Found(rest, at));
        const auto y = rest.size() > at + 1 ? ParseNumber<float>(rest[at + 1]) : std::nullopt;
        if (!y) return Fail("expected the pointer's y in screen pixels, " + Found(rest, at + 1));
        position = {*x, *y};
        return true;
    }

    // The first word picks the target: "key", "pointer" and "axis" are tested before the button
    // names. An action that is neither press, hold nor tap is treated as a release, so the caller
    // must pass only those words or "release".
    bool ParseTarget(Tokens rest, std::string_view action, InputEvent& event) {
        const bool press = action == "press" || action == "hold";
        const bool tap = action == "tap";
        const std::string verb(action);
        if (rest.empty())
            return Fail("'" + verb + "' needs a button (" + std::string(InputButtonNameList()) +
                        "), 'key <name>'" + (tap ? ", 'axis <name> <value>'" : "") + " or 'pointer" +
                        (press || tap ? " <x> <y>'" : "'"));

        if (rest[0] == "key") {
            const auto key = rest.size() > 1 ? KeyFromName(rest[1]) : std::nullopt;
            if (!key)
                return Fail((rest.size() > 1 ? "unknown key " + Quoted(rest[1]) : std::string("missing key name")) +
                            "; expected one of " + std::string(KeyNameList()));
            event.kind = press ? Kind::PressKey : tap ? Kind::TapKey : Kind::ReleaseKey;
            event.key = *key;
            return NothingAfter(rest, 2, verb + " key " + std::string(rest[1]));
        }
        if (rest[0] == "pointer") {
            // A release takes no coordinates: the pointer is let go where it last was.
            if (!press && !tap) {
                event.kind = Kind::ReleasePointer;
                return NothingAfter(rest, 1, "release pointer");
            }
            event.kind = press ? Kind::PressPointer : Kind::TapPointer;
            if (!ParsePosition(rest, 1, event.position)) return false;
            return NothingAfter(rest, 3, verb + " pointer <x> <y>");
        }
        if (rest[0] == "axis") {
            if (!tap) return Fail("'" + verb + " axis' is not an event; use 'axis <name> <value>' or 'tap axis <name> <value>'");
            // Dropping the word "axis" leaves the same name and value that the plain 'axis' action
            // passes.
            return ParseAxis(rest.subspan(1), Kind::TapAxis, event);
        }
        const auto button = InputButtonFromName(rest[0]);
        if (!button)
            return Fail("unknown button " + Quoted(rest[0]) + "; expected one of " + std::string(InputButtonNameList()) +
                        ", or 'key', 'pointer'" + (tap ? ", 'axis'" : ""));
        event.kind = press ? Kind::PressButton : tap ? Kind::TapButton : Kind::ReleaseButton;
        event.button = *button;
        return NothingAfter(rest, 1, verb + " " + std::string(rest[0]));
    }

    // Axis names may hold spaces ("Mouse Scroll Wheel"): every word up to the value is the name.
    bool ParseAxis(Tokens rest, Kind kind, InputEvent& event) {
        if (rest.size() < 2) return Fail("expected an axis name and a value, e.g. 'axis Horizontal 1', " + Found(rest, rest.size()));
        std::string name;
        // Stops before the last word, which is the value: "Mouse X 0.5" joins "Mouse" and "X" into
        // "Mouse X". Joining with one space makes extra blanks in the script harmless. A surplus
        // word lands in the name, so "Horizontal 1 2" fails as unknown axis "Horizontal 1" and no
        // NothingAfter is needed.
        for (std::size_t i = 0; i + 1 < rest.size(); ++i) {
            if (!name.empty()) name += ' ';
            name += rest[i];
        }
        const auto axis = InputAxisFromName(name);
        if (!axis) return Fail("unknown axis " + Quoted(name) + "; expected one of " + std::string(InputAxisNameList()));
        const auto value = ParseNumber<float>(rest.back());
        if (!value) return Fail("expected a number for the value of axis " + Quoted(name) + ", found " + Quoted(rest.back()));
        event.kind = kind;
        event.axis = *axis;
        event.value = *value;
        return true;
    }

    bool ParseMove(Tokens rest, InputEvent& event) {
        if (rest.empty() || rest[0] != "pointer") return Fail("'move' needs 'pointer <x> <y>', " + Found(rest, 0));
        event.kind = Kind::MovePointer;
        if (!ParsePosition(rest, 1, event.position)) return false;
        return NothingAfter(rest, 3, "move pointer <x> <y>");
    }

    // The window's new size in window units: whole numbers, at least 1 each way.
    bool ParseResize(Tokens rest, InputEvent& event) {
        // Parsed as int so that "800.5" is refused, although the event stores the size as floats.
        const auto width = rest.size() > 0 ? ParseNumber<int>(rest[0]) : std::nullopt;
        if (!width || *width < 1) return Fail("'resize' needs a width, a whole number of 1 or more, " + Found(rest, 0));
        const auto height = rest.size() > 1 ? ParseNumber<int>(rest[1]) : std::nullopt;
        if (!height || *height < 1) return Fail("'resize' needs a height, a whole number of 1 or more, " + Found(rest, 1));
        event.kind = Kind::ResizeScreen;
        event.size = {static_cast<float>(*width), static_cast<float>(*height)};
        return NothingAfter(rest, 2, "resize <width> <height>");
    }

    bool ParseLifecycle(Tokens rest, Kind kind, std::string_view action, InputEvent& event) {
        event.kind = kind;
        return NothingAfter(rest, 0, action);
    }

    Tokens t_;
    std::string message_;
};

}  // namespace

// Only the source is escaped here. Words a message takes from the script were quoted when it was
// built, or are names already recognised.
std::string InputScriptError::ToString() const {
    const std::string where = EscapeOutside(source, kSourceLimit);
    if (line > 0) return where + ":" + std::to_string(line) + ": " + message;
    return where + ": " + message;
}

std::string InputScript::Result::ErrorText() const {
    std::string text;
    for (const InputScriptError& error : errors) text += error.ToString() + "\n";
    return text;
}

InputScript::Result InputScript::Parse(std::string_view text, std::string sourceName) {
    Result result;
    result.script.sourceName_ = sourceName;
    int lineNumber = 0;
    std::size_t start = 0;
    // For "a\nb", three characters long, start goes 0, 2, 4 and two lines are read. A newline at
    // the end of the text yields one more, empty line, which is skipped below.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;

        const std::vector<std::string_view> tokens = Tokenize(line);
        // Skipped lines have already been counted, so the numbers in steps and errors match the
        // file.
        if (tokens.empty()) continue;
        Step step;
        step.line = lineNumber;
        LineParser parser(tokens);
        // Steps stay in file order and are not sorted by time; InputScriptPlayer applies the steps
        // that are due in this order.
        if (parser.Parse(step)) result.script.steps_.push_back(step);
        else result.errors.push_back({sourceName, lineNumber, parser.Message()});
    }
    return result;
}

InputScript::Result InputScript::Load(const std::filesystem::path& path) {
    const auto refuse = [&path](std::string message) {
        Result result;
        result.script.sourceName_ = path.string();
        result.errors.push_back({path.string(), 0, std::move(message)});
        return result;
    };
    // A folder opens like a file here and reads as an empty script, which would run as one.
    std::error_code error;
    // The error_code overload does not throw. For a path that does not exist it answers false, and
    // opening the file below then reports the problem.
    if (std::filesystem::is_directory(path, error)) return refuse("is a folder, not an input script");
    std::ifstream file(path, std::ios::binary);
    if (!file) return refuse("cannot open the input script");
    std::ostringstream text;
    // An empty file sets the fail bit on `text`, not on `file`, so it goes on to Parse and gives
    // no steps and no errors.
    text << file.rdbuf();
    if (file.bad()) return refuse("cannot read the input script");
    return Parse(text.str(), path.string());
}

}  // namespace hh
