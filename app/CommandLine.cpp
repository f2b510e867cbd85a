/*
 * Turns the program's arguments into run options, or into one error line when something in them
 * can't be accepted. The parser splits each argument into flag and value, then sends the value
 * through a table of handlers that check it and write it into the result. The small number readers
 * at the top tell malformed text from numbers that don't fit, which lets handlers word their
 * errors apart. Rules that join several flags are checked once every argument has been read, so
 * the order of flags doesn't matter to them.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

#include "platform/core/OutsideText.h"

namespace hh {
namespace {

// Text that is no number is kept apart from a number too big for its type, so a handler can answer
// "99999999999" with the range and "abc" with the kind of value it wants.
enum class Number { Ok, NotANumber, OutOfRange };

// The whole text must be the number: from_chars skips no leading space and takes no plus sign, and
// leftover characters count as NotANumber, so "12x" fails even though 12 was read and written to
// out. Callers therefore use out only after Ok.
template <class T>
Number ReadNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Empty text stops at end with nothing read, so the pointer test alone would let it pass;
    // invalid_argument catches it.
    if (ptr != end || ec == std::errc::invalid_argument) return Number::NotANumber;
    return ec == std::errc::result_out_of_range ? Number::OutOfRange : Number::Ok;
}

// For callers that give the same message whether the text is malformed or out of range.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    return ReadNumber(text, out) == Number::Ok;
}

// from_chars reads "inf" and "nan" as doubles, hence the isfinite test. A refused value such as -1
// may already have been written to out.
bool ParseSeconds(const std::string& text, double& out) {
    return ParseNumber(text, out) && std::isfinite(out) && out > 0.0;
}

// %g keeps small steps readable in messages: 0.0000001 shows as 1e-07, where std::to_string would
// give 0.000000. Six significant digits fit well inside the buffer.
std::string Shown(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

}  // namespace

// Flags, ranges and defaults are written out by hand here, so a change to a handler's limits or to
// the flag table in ParseCommandLine needs the same change in this text.
std::string UsageText() {
    return "Usage: hollowhouse [options]\n"
           "\n"
           "  --headless         run without a window or sound device, at a fixed frame step\n"
           "  --dt S             seconds per headless frame (default 1/60)\n"
           "  --scene NAME       start in this scene: MainMenu, LevelSelection, Gameplay, Loading, Shop\n"
           "                     (default MainMenu)\n"
           "  --level N          the level to play (sets SelectedLevel, 1 to 10)\n"
           "  --seconds S        end the run after S seconds (S / dt frames at the fixed step)\n"
           "  --frames N         end the run after N frames\n"
           "  --seed N           seed the random numbers, for a repeatable run\n"
           "  --data-dir DIR     keep settings in DIR instead of the user's data folder\n"
           "  --log FILE         write the whole debug log to FILE (stderr shows warnings and errors)\n"
           "  --verbose          show every debug-log line on stderr too\n"
           "  --input FILE       play the input script FILE (see docs/INPUT.md)\n"
           "  --autopilot        let the autopilot play through the input layer\n"
           "  --record-input FILE  with --autopilot: write what it presses to FILE as an input script\n"
           "  --screenshot FILE  write a PNG of the last frame (with --frames or --seconds)\n"
           "  --size WxH         the window's size in pixels (default 1280x720)\n"
           "  --gl API           the GL to draw with: core (OpenGL 3.3, the default) or es3 (OpenGL ES 3.0);\n"
           "                     HH_GL=es3 does the same\n"
           "  --msaa N           samples per pixel for the 3D scene: 0 (none), 2, 4 or 8; by default 4,\n"
           "                     or none on a software renderer\n"
           "  --render-scale F   draw the 3D scene at F (0.25 to 1) of the window's size per side\n"
           "  --help             show this help\n"
           "  --version          show the version\n";
}

// Stops at the first bad argument and returns with error set; the options then hold whatever was
// read before it. An empty error means the arguments were accepted. A flag given twice keeps its
// last value, since each handler overwrites the option.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    // The handlers capture this reference, so they write straight into the result being returned.
    RunOptions& o = result.options;
    using Handler = std::function<std::string(const std::string&)>;
    // Each handler returns an error line, or nothing when the value is good.
    const std::map<std::string, Handler> valued = {
        {"--dt",
         [&](const std::string& v) {
             // The upper bound is tested on the option itself, which ParseSeconds has filled by
             // then; the && keeps that order.
             return ParseSeconds(v, o.frameDelta) && o.frameDelta <= 1.0 ? "" : "--dt needs seconds above 0 and at most 1";
         }},
        {"--scene",
         [&](const std::string& v) {
             o.scene = v;
             return v.empty() ? "--scene needs a scene name" : "";
         }},
        {"--level",
         [&](const std::string& v) {
             int n = 0;
             const Number read = ReadNumber(v, n);
             // A lambda with several returns must give them all one type, so the literals are
             // wrapped in std::string here and in the handlers like it.
             if (read == Number::OutOfRange) return std::string("--level is out of range (the levels are 1 to 10)");
             if (read != Number::Ok) return std::string("--level needs a whole number");
             o.level = n;
             return std::string();
         }},
        {"--seconds",
         [&](const std::string& v) {
             double s = 0;
             // Too large for a double at all, as opposed to too close to 0 (which is too short).
             if (ReadNumber(v, s) == Number::OutOfRange && std::strtod(v.c_str(), nullptr) > 1.0)
                 return "--seconds is more than a run of " + std::to_string(kMaxRunFrames) + " frames";
             // "1e-999" and "-1e999" are out of range too, but strtod turns them into about 0 and
             // minus infinity, so they get past the test above and are refused here as not above
             // 0.
             if (!ParseSeconds(v, s)) return std::string("--seconds needs a number of seconds above 0");
             o.seconds = s;
             return std::string();
         }},
        {"--frames",
         [&](const std::string& v) {
             long long n = 0;
             const Number read = ReadNumber(v, n);
             // A huge negative number is also OutOfRange; the minus sign sends it on to the "above
             // 0" message instead. Reading v[0] is fine because OutOfRange means there were digits
             // to read.
             if ((read == Number::OutOfRange && v[0] != '-') || (read == Number::Ok && n > kMaxRunFrames))
                 return "--frames is out of range (at most " + std::to_string(kMaxRunFrames) + ")";
             if (read != Number::Ok || n <= 0) return std::string("--frames needs a whole number above 0");
             o.frames = n;
             return std::string();
         }},
        {"--seed",
         [&](const std::string& v) {
             std::uint32_t n = 0;
             // from_chars takes no minus sign for an unsigned type, so "-1" is refused rather than
             // wrapped round to a large seed.
             if (!ParseNumber(v, n)) return std::string("--seed needs a whole number from 0 to 4294967295");
             o.seed = n;
             return std::string();
         }},
        {"--data-dir",
         [&](const std::string& v) {
             o.dataDir = v;
             return v.empty() ? "--data-dir needs a folder" : "";
         }},
        {"--log",
         [&](const std::string& v) {
             o.logFile = v;
             return v.empty() ? "--log needs a file name" : "";
         }},
        {"--screenshot",
         [&](const std::string& v) {
             o.screenshot = v;
             return v.empty() ? "--screenshot needs a file name" : "";
         }},
        {"--size",
         [&](const std::string& v) {
             // Split at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves
             // "720x2", which is no number. Width and height go into the options only once both
             // are good.
             const std::size_t x = v.find('x');
             int w = 0, h = 0;
             if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
                 w < 64 || h < 64 || w > 16384 || h > 16384)
                 return std::string("--size needs WIDTHxHEIGHT, each from 64 to 16384");
             o.width = w;
             o.height = h;
             return std::string();
         }},
        {"--gl",
         [&](const std::string& v) {
             // An unknown name leaves o.gl empty, which is what the next line tests.
             o.gl = ParseGraphicsApi(v);
             return o.gl ? "" : "--gl needs core or es3";
         }},
        {"--msaa",
         [&](const std::string& v) {
             int n = 0;
             if (!ParseNumber(v, n) || (n != 0 && n != 2 && n != 4 && n != 8))
                 return std::string("--msaa needs 0, 2, 4 or 8");
             o.msaa = n;
             return std::string();
         }},
        {"--render-scale",
         [&](const std::string& v) {
             double f = 0;
             // Written as a negated range so that "nan", which parses as a number, fails it as
             // well.
             if (ReadNumber(v, f) != Number::Ok || !(f >= 0.25 && f <= 1.0))
                 return std::string("--render-scale needs a number from 0.25 to 1");
             o.renderScale = static_cast<float>(f);
             return std::string();
         }},
        {"--input",
         [&](const std::string& v) {
             o.inputScript = v;
             return v.empty() ? "--input needs a file name" : "";
         }},
        {"--record-input",
         [&](const std::string& v) {
             o.recordInput = v;
             return v.empty() ? "--record-input needs a file name" : "";
         }},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Only the first equals sign splits, so "--log=a=b" names the file "a=b". Single-dash
        // arguments are left whole.
        if (const std::size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            // The value has to be copied out before the resize cuts it off the flag.
            inlineValue = flag.substr(eq + 1);
            flag.resize(eq);
        }
        if (flag == "--headless" || flag == "--help" || flag == "-h" || flag == "--version" || flag == "--autopilot" ||
            flag == "--verbose") {
            // Tests for the presence of a value, not its content, so "--headless=" is refused too.
            if (inlineValue) {
                result.error = flag + " takes no value";
                return result;
            }
            if (flag == "--headless") o.headless = true;
            if (flag == "--help" || flag == "-h") o.help = true;
            if (flag == "--version") o.version = true;
            if (flag == "--autopilot") o.autopilot = true;
            if (flag == "--verbose") o.verbose = true;
            continue;
        }
        const auto handler = valued.find(flag);
        if (handler == valued.end()) {
            result.error = "unknown flag " + QuoteOutside(flag) + " (see --help)";
            return result;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like, so "--log --verbose" logs to a
            // file named "--verbose". Moving i on keeps it from being read again as a flag.
            value = args[++i];
        } else {
            result.error = flag + " needs a value (see --help)";
            return result;
        }
        // An empty value, as from "--log=", reaches the handler too, and the handler decides
        // whether to refuse it.
        if (std::string error = handler->second(value); !error.empty()) {
            result.error = error + ", got " + QuoteOutside(value);
            return result;
        }
    }
    // These checks wait for the end of the loop because --dt may follow --seconds: 10 seconds at a
    // step of 0.5 is 20 frames in either order. None of them returns early, so when several fail
    // the last message is the one reported.
    if (o.seconds && o.frames) result.error = "--seconds and --frames both end the run; give one";
    // The run's length becomes a frame count; past the bound it would not fit one (or would run
    // for years), so it is refused here rather than cut short later.
    if (o.seconds && *o.seconds / o.frameDelta > static_cast<double>(kMaxRunFrames)) {
        result.error = "--seconds " + Shown(*o.seconds) + " at --dt " + Shown(o.frameDelta) + " is more than " +
                       std::to_string(kMaxRunFrames) + " frames; give a shorter run";
    }
    // The handlers refuse empty file names, so a non-empty string here means the flag was given.
    if (!o.recordInput.empty() && !o.autopilot) result.error = "--record-input writes what the autopilot presses; add --autopilot";
    if (!o.screenshot.empty() && o.headless) result.error = "--screenshot needs a window; leave out --headless";
    return result;
}

}  // namespace hh
