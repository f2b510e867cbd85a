#pragma once

// The one reader of content files (JSON): every field is read as key, out, rule — the out holds
// the default, and keeps it when an optional key is absent or its value is wrong. Units go in a
// comment at the call site:
//
//   DataReader reader = DataReader::FromFile(path, "a readable house description");
//   const std::optional<DataItem> root = reader.Root("an object describing the house");
//   if (!root) return;                                              // reported already
//   reader.Read(*root, "name", house.name, {.required = true});
//   reader.Read(*root, "wallHeight", house.wallHeight, {.above = 0});   // metres
//   reader.ReadRecords(*root, "rooms", house.rooms, {.required = true},
//                      [&](const DataItem& item, Room& room) {
//                          bool ok = reader.Read(item, "name", room.name, {.required = true});
//                          ok &= reader.Read(item, "width", room.width, {.required = true, .above = 0});  // metres
//                          return ok;                                 // false: the room is left out
//                      });
//   house.errors = reader.TakeErrors();
//
// Every complaint has one form, "file: field: expected ...", with the path of a nested field
// ("house.json: rooms[3].width: expected a number above 0, found -1"). A bad value, record or
// section is reported and skipped; the rest of the file still loads. The reader never throws on
// what a file holds. Items point into the reader's document: keep the reader where it is while
// its items are in use.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace hh {

// How a field is read. Designated initialisers name only what matters:
// {.required = true, .above = 0}. The ranges apply to numbers (and to each number of a vector).
struct DataRule {
    bool required = false;
    std::optional<double> atLeast = std::nullopt;
    std::optional<double> above = std::nullopt;
    std::optional<double> atMost = std::nullopt;
    bool mayBeEmpty = false;        // texts: an empty text is a value, not a fault
    std::string_view expected = {};  // what the message says is expected, in the caller's words
};

struct DataReaderOptions {
    // Whether a wrong value is quoted after what was expected (", found -1").
    bool quoteFound = true;
};

// An object or value inside a file, with its path from the file's top ("walls[0].openings[1]";
// empty for the top itself) and, for an element of a list, its place in the list.
class DataItem {
public:
    DataItem(const nlohmann::json& value, std::string path, std::size_t index = 0)
        : value_(&value), path_(std::move(path)), index_(index) {}

    const nlohmann::json& Value() const { return *value_; }
    const std::string& Path() const { return path_; }
    std::size_t Index() const { return index_; }
    bool IsObject() const { return value_->is_object(); }
    bool Has(std::string_view key) const { return value_->is_object() && value_->contains(key); }
    // The path of one of this item's fields: "walls[0].material", or "material" at the top.
    std::string FieldPath(std::string_view key) const;
    // A member of this object (which must have it), with its path.
    DataItem Member(std::string_view key) const;

private:
    const nlohmann::json* value_;
    std::string path_;
    std::size_t index_;
};

class DataReader {
public:
    // `source` names the text in every message (usually its file name).
    static DataReader FromText(std::string_view text, std::string source, DataReaderOptions options = {});
    // An unreadable file is one complaint, "file: (file): expected <readable>", and an empty root.
    static DataReader FromFile(const std::filesystem::path& file, std::string_view readable = "a readable file",
                               DataReaderOptions options = {});

    // The file's top object; none (reported) when the text is not JSON or its top is not an object.
    std::optional<DataItem> Root(std::string_view expected = "an object");

    // Reads one field into `out`; true when it was read, or when an optional key is absent.
    // Kinds: true or false, whole numbers, numbers, texts, and vectors of 2, 3 or 4 numbers.
    template <typename T>
    bool Read(const DataItem& item, std::string_view key, T& out, const DataRule& rule = {});

    // A colour of 3 or 4 numbers from 0 to 1 (an [r, g, b] colour read as a vec4 is opaque).
    bool ReadColour(const DataItem& item, std::string_view key, glm::vec3& out, const DataRule& rule = {});
    bool ReadColour(const DataItem& item, std::string_view key, glm::vec4& out, const DataRule& rule = {});

    // A text that must be one of `choices`, stored as the value paired with it.
    template <typename T>
    bool ReadChoice(const DataItem& item, std::string_view key, T& out,
                    const std::vector<std::pair<std::string_view, T>>& choices, const DataRule& rule = {});

    // A nested object; none when absent (reported if required) or not an object (reported).
    std::optional<DataItem> Object(const DataItem& item, std::string_view key, const DataRule& rule = {});

    // The one helper for lists of records: each element of the array at `key` that is an object is
    // handed to `read` with a fresh record; the record is kept when `read` answers true. Elements
    // that are not objects are reported and skipped. Returns false only when the list itself is
    // missing (and required) or not an array.
    template <typename Record, typename ReadRecord>
    bool ReadRecords(const DataItem& item, std::string_view key, std::vector<Record>& out, const DataRule& rule,
                     ReadRecord&& read);
    // The same without a record type: `visit` sees each object element in turn.
    bool ForEachRecord(const DataItem& item, std::string_view key, const DataRule& rule,
                       const std::function<void(const DataItem&)>& visit);
    // A list of plain values (["a", "b"], [[0, 1, 2], ...]): `list` rules the list itself, `element`
    // each value; bad values are reported and skipped.
    template <typename T>
    bool ReadList(const DataItem& item, std::string_view key, std::vector<T>& out, const DataRule& list = {},
                  const DataRule& element = {});

    // A complaint of the caller's own about `field` (a path such as "rooms[3].max", or "(file)").
    void Error(std::string_view field, std::string_view expected);
    // The same, quoting what was found.
    void Error(std::string_view field, std::string_view expected, const nlohmann::json& found);

    const std::string& Source() const { return source_; }
    const std::vector<std::string>& Errors() const { return errors_; }
    std::vector<std::string> TakeErrors() { return std::move(errors_); }

    // A number as the messages write it: 2.8, 0, -360.
    static std::string Format(double value);
    // A value as the messages quote it, cut short when long.
    static std::string Quote(const nlohmann::json& value);

private:
    DataReader(std::string source, DataReaderOptions options) : source_(std::move(source)), options_(options) {}

    // The value at `key`, or null when absent (reported if required).
    const nlohmann::json* Find(const DataItem& item, std::string_view key, const DataRule& rule,
                               std::string_view expected);
    bool ArrayAt(const DataItem& item, std::string_view key, const DataRule& rule, const nlohmann::json*& array);
    template <typename T>
    bool ReadValue(const nlohmann::json& value, const std::string& path, T& out, const DataRule& rule);

    std::string source_;
    DataReaderOptions options_;
    nlohmann::json document_;
    bool parsed_ = false;
    std::vector<std::string> errors_;
};

// What a rule asks of a value of kind T, in words ("a number above 0").
template <typename T>
std::string DataExpectation(const DataRule& rule);
template <> std::string DataExpectation<bool>(const DataRule& rule);
template <> std::string DataExpectation<int>(const DataRule& rule);
template <> std::string DataExpectation<float>(const DataRule& rule);
template <> std::string DataExpectation<double>(const DataRule& rule);
template <> std::string DataExpectation<std::string>(const DataRule& rule);
template <> std::string DataExpectation<glm::vec2>(const DataRule& rule);
template <> std::string DataExpectation<glm::vec3>(const DataRule& rule);
template <> std::string DataExpectation<glm::vec4>(const DataRule& rule);

template <typename T>
bool DataReader::Read(const DataItem& item, std::string_view key, T& out, const DataRule& rule) {
    const nlohmann::json* value = Find(item, key, rule, DataExpectation<T>(rule));
    if (!value) return !rule.required;
    return ReadValue(*value, item.FieldPath(key), out, rule);
}

template <typename T>
bool DataReader::ReadChoice(const DataItem& item, std::string_view key, T& out,
                            const std::vector<std::pair<std::string_view, T>>& choices, const DataRule& rule) {
    std::string words;
    for (std::size_t i = 0; i < choices.size(); ++i)
        words += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + std::string(choices[i].first);
    DataRule textRule = rule;
    textRule.expected = rule.expected.empty() ? std::string_view(words) : rule.expected;
    std::string text;
    if (!Read(item, key, text, textRule)) return false;
    if (text.empty()) return true;  // absent and optional
    for (const auto& [name, value] : choices) {
        if (name != text) continue;
        out = value;
        return true;
    }
    Error(item.FieldPath(key), textRule.expected, item.Value().at(std::string(key)));
    return false;
}

template <typename Record, typename ReadRecord>
bool DataReader::ReadRecords(const DataItem& item, std::string_view key, std::vector<Record>& out,
                             const DataRule& rule, ReadRecord&& read) {
    return ForEachRecord(item, key, rule, [&](const DataItem& element) {
        Record record{};
        if (read(element, record)) out.push_back(std::move(record));
    });
}

template <typename T>
bool DataReader::ReadList(const DataItem& item, std::string_view key, std::vector<T>& out, const DataRule& list,
                          const DataRule& element) {
    const nlohmann::json* array = nullptr;
    if (!ArrayAt(item, key, list, array)) return false;
    if (!array) return true;
    const std::string path = item.FieldPath(key);
    for (std::size_t i = 0; i < array->size(); ++i) {
        T value{};
        if (ReadValue((*array)[i], path + "[" + std::to_string(i) + "]", value, element)) out.push_back(std::move(value));
    }
    return true;
}

}  // namespace hh
