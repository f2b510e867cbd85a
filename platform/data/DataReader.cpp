#include "platform/data/DataReader.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

namespace hh {
namespace {

using nlohmann::json;

constexpr const char* kWholeFile = "(file)";
constexpr std::size_t kLongestQuote = 40;

// The range of a rule in words: "above 0", "of at least 1", "from 0 to 1"; empty without one.
std::string RangeWords(const DataRule& rule) {
    const std::string low = rule.above ? "above " + DataReader::Format(*rule.above)
                            : rule.atLeast ? "of at least " + DataReader::Format(*rule.atLeast)
                                           : std::string();
    if (!rule.atMost) return low;
    if (rule.atLeast && !rule.above)
        return "from " + DataReader::Format(*rule.atLeast) + " to " + DataReader::Format(*rule.atMost);
    if (low.empty()) return "of at most " + DataReader::Format(*rule.atMost);
    return low + " and at most " + DataReader::Format(*rule.atMost);
}

bool InRange(double value, const DataRule& rule) {
    if (rule.above && !(value > *rule.above)) return false;
    if (rule.atLeast && !(value >= *rule.atLeast)) return false;
    if (rule.atMost && !(value <= *rule.atMost)) return false;
    return true;
}

std::string NumberWords(const char* kind, const DataRule& rule) {
    const std::string range = RangeWords(rule);
    return range.empty() ? std::string(kind) : std::string(kind) + " " + range;
}

template <int N>
std::string VectorWords(const DataRule& rule) {
    const std::string range = RangeWords(rule);
    const std::string words = "an array of " + std::to_string(N) + " numbers";
    return range.empty() ? words : words + ", each " + range;
}

// A JSON number as a finite float within the rule's range.
bool NumberValue(const json& value, const DataRule& rule, float& out) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    if (!InRange(number, rule) || !std::isfinite(static_cast<float>(number))) return false;
    out = static_cast<float>(number);
    return true;
}

template <int N>
bool VectorValue(const json& value, const DataRule& rule, glm::vec<N, float>& out) {
    if (!value.is_array() || value.size() != static_cast<std::size_t>(N)) return false;
    glm::vec<N, float> read(0.0f);
    for (int i = 0; i < N; ++i)
        if (!NumberValue(value[static_cast<std::size_t>(i)], rule, read[i])) return false;
    out = read;
    return true;
}

// Writes `value` as compact JSON, stopping soon after the longest quote: a value nested
// thousands deep is neither walked whole nor written out, and the walk's depth stays within the
// quote's length.
void QuoteInto(const json& value, std::string& out) {
    const auto full = [&] { return out.size() > kLongestQuote; };
    if (value.is_object()) {
        out += '{';
        for (auto it = value.begin(); it != value.end() && !full(); ++it) {
            if (it != value.begin()) out += ',';
            out += json(it.key()).dump(-1, ' ', false, json::error_handler_t::replace) + ':';
            QuoteInto(it.value(), out);
        }
        if (!full()) out += '}';
    } else if (value.is_array()) {
        out += '[';
        for (auto it = value.begin(); it != value.end() && !full(); ++it) {
            if (it != value.begin()) out += ',';
            QuoteInto(*it, out);
        }
        if (!full()) out += ']';
    } else {
        out += value.dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

constexpr const char* kColourWords = "a colour [r, g, b] or [r, g, b, a] of numbers from 0 to 1";

}  // namespace

template <>
std::string DataExpectation<bool>(const DataRule&) {
    return "true or false";
}
template <>
std::string DataExpectation<int>(const DataRule& rule) {
    return NumberWords("a whole number", rule);
}
template <>
std::string DataExpectation<float>(const DataRule& rule) {
    return NumberWords("a number", rule);
}
template <>
std::string DataExpectation<double>(const DataRule& rule) {
    return NumberWords("a number", rule);
}
template <>
std::string DataExpectation<std::string>(const DataRule& rule) {
    return rule.mayBeEmpty ? "a text" : "a non-empty text";
}
template <>
std::string DataExpectation<glm::vec2>(const DataRule& rule) {
    return VectorWords<2>(rule);
}
template <>
std::string DataExpectation<glm::vec3>(const DataRule& rule) {
    return VectorWords<3>(rule);
}
template <>
std::string DataExpectation<glm::vec4>(const DataRule& rule) {
    return VectorWords<4>(rule);
}

std::string DataItem::FieldPath(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

DataItem DataItem::Member(std::string_view key) const { return DataItem(value_->at(std::string(key)), FieldPath(key)); }

DataReader DataReader::FromText(std::string_view text, std::string source, DataReaderOptions options) {
    DataReader reader(std::move(source), options);
    reader.document_ = json::parse(text, nullptr, false);
    reader.parsed_ = !reader.document_.is_discarded();
    if (!reader.parsed_) reader.Error(kWholeFile, "valid JSON");
    return reader;
}

DataReader DataReader::FromFile(const std::filesystem::path& file, std::string_view readable,
                                DataReaderOptions options) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        DataReader reader(file.string(), options);
        reader.Error(kWholeFile, readable);
        return reader;
    }
    std::stringstream text;
    text << in.rdbuf();
    return FromText(text.str(), file.string(), options);
}

std::optional<DataItem> DataReader::Root(std::string_view expected) {
    if (!parsed_) return std::nullopt;
    if (!document_.is_object()) {
        Error(kWholeFile, expected);
        return std::nullopt;
    }
    return DataItem(document_, "");
}

const json* DataReader::Find(const DataItem& item, std::string_view key, const DataRule& rule,
                             std::string_view expected) {
    if (item.IsObject()) {
        const auto it = item.Value().find(key);
        if (it != item.Value().end()) return &*it;
    }
    if (rule.required) Error(item.FieldPath(key), rule.expected.empty() ? expected : rule.expected);
    return nullptr;
}

template <typename T>
bool DataReader::ReadValue(const json& value, const std::string& path, T& out, const DataRule& rule) {
    bool ok = false;
    T read = out;
    if constexpr (std::is_same_v<T, bool>) {
        ok = value.is_boolean();
        if (ok) read = value.get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
        // Unsigned values past the int range and signed ones outside it are refused, not wrapped.
        if (value.is_number_unsigned()) {
            const std::uint64_t number = value.get<std::uint64_t>();
            ok = number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
            if (ok) read = static_cast<int>(number);
        } else if (value.is_number_integer()) {
            const std::int64_t number = value.get<std::int64_t>();
            ok = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
            if (ok) read = static_cast<int>(number);
        }
        ok = ok && InRange(read, rule);
    } else if constexpr (std::is_same_v<T, float>) {
        ok = NumberValue(value, rule, read);
    } else if constexpr (std::is_same_v<T, double>) {
        ok = value.is_number() && InRange(value.get<double>(), rule) && std::isfinite(value.get<double>());
        if (ok) read = value.get<double>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        ok = value.is_string() && (rule.mayBeEmpty || !value.get_ref<const std::string&>().empty());
        if (ok) read = value.get<std::string>();
    } else {
        ok = VectorValue(value, rule, read);
    }
    if (!ok) {
        Error(path, rule.expected.empty() ? DataExpectation<T>(rule) : std::string(rule.expected), value);
        return false;
    }
    out = std::move(read);
    return true;
}

template bool DataReader::ReadValue<bool>(const json&, const std::string&, bool&, const DataRule&);
template bool DataReader::ReadValue<int>(const json&, const std::string&, int&, const DataRule&);
template bool DataReader::ReadValue<float>(const json&, const std::string&, float&, const DataRule&);
template bool DataReader::ReadValue<double>(const json&, const std::string&, double&, const DataRule&);
template bool DataReader::ReadValue<std::string>(const json&, const std::string&, std::string&, const DataRule&);
template bool DataReader::ReadValue<glm::vec2>(const json&, const std::string&, glm::vec2&, const DataRule&);
template bool DataReader::ReadValue<glm::vec3>(const json&, const std::string&, glm::vec3&, const DataRule&);
template bool DataReader::ReadValue<glm::vec4>(const json&, const std::string&, glm::vec4&, const DataRule&);

bool DataReader::ReadColour(const DataItem& item, std::string_view key, glm::vec4& out, const DataRule& rule) {
    const std::string_view expected = rule.expected.empty() ? std::string_view(kColourWords) : rule.expected;
    const json* value = Find(item, key, rule, expected);
    if (!value) return !rule.required;
    const DataRule unit{.atLeast = 0.0, .atMost = 1.0};
    glm::vec4 colour(1.0f);
    bool ok = value->is_array() && (value->size() == 3 || value->size() == 4);
    for (std::size_t i = 0; ok && i < value->size(); ++i) ok = NumberValue((*value)[i], unit, colour[static_cast<int>(i)]);
    if (!ok) {
        Error(item.FieldPath(key), expected, *value);
        return false;
    }
    out = colour;
    return true;
}

bool DataReader::ReadColour(const DataItem& item, std::string_view key, glm::vec3& out, const DataRule& rule) {
    glm::vec4 colour(out, 1.0f);
    if (!ReadColour(item, key, colour, rule)) return false;
    out = glm::vec3(colour);
    return true;
}

std::optional<DataItem> DataReader::Object(const DataItem& item, std::string_view key, const DataRule& rule) {
    const std::string_view expected = rule.expected.empty() ? std::string_view("an object") : rule.expected;
    const json* value = Find(item, key, rule, expected);
    if (!value) return std::nullopt;
    if (!value->is_object()) {
        Error(item.FieldPath(key), expected, *value);
        return std::nullopt;
    }
    return DataItem(*value, item.FieldPath(key));
}

bool DataReader::ArrayAt(const DataItem& item, std::string_view key, const DataRule& rule, const json*& array) {
    const std::string_view expected = rule.expected.empty() ? std::string_view("an array") : rule.expected;
    array = Find(item, key, rule, expected);
    if (!array) return !rule.required;
    if (!array->is_array()) {
        Error(item.FieldPath(key), expected, *array);
        array = nullptr;
        return false;
    }
    return true;
}

bool DataReader::ForEachRecord(const DataItem& item, std::string_view key, const DataRule& rule,
                               const std::function<void(const DataItem&)>& visit) {
    const json* array = nullptr;
    if (!ArrayAt(item, key, rule, array)) return false;
    if (!array) return true;
    const std::string path = item.FieldPath(key);
    for (std::size_t i = 0; i < array->size(); ++i) {
        const std::string elementPath = path + "[" + std::to_string(i) + "]";
        const json& element = (*array)[i];
        if (!element.is_object()) {
            Error(elementPath, "an object", element);
            continue;
        }
        visit(DataItem(element, elementPath, i));
    }
    return true;
}

void DataReader::Error(std::string_view field, std::string_view expected) {
    errors_.push_back(source_ + ": " + std::string(field) + ": expected " + std::string(expected));
}

void DataReader::Error(std::string_view field, std::string_view expected, const json& found) {
    if (!options_.quoteFound) return Error(field, expected);
    Error(field, std::string(expected) + ", found " + Quote(found));
}

std::string DataReader::Format(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string DataReader::Quote(const json& value) {
    std::string text;
    QuoteInto(value, text);
    if (text.size() <= kLongestQuote) return text;
    // Cut on a character's first byte, so the message stays valid UTF-8.
    std::size_t cut = kLongestQuote - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

}  // namespace hh
