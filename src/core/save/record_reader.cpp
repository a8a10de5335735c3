/*
 * Turns JSON values into typed results and notes the first value of the wrong kind in a fault that
 * the caller owns. Find is the gate: once there is a fault it answers null, so Has turns false and
 * the reads come back empty.
 */
#include "core/save/record_reader.h"

#include "core/text/json_table_utils.h"

namespace vallundo {

// Both are held by reference, so the record and the fault must outlive this reader and those that
// Entries makes from it.
RecordReader::RecordReader(const Json& record, std::optional<Failure>& firstFault) : table(record), fault(firstFault) {}

const Json* RecordReader::Find(std::string_view key) const {
    return Failed() ? nullptr : table.Find(key);
}

// Keeps the first fault only; later ones would merely follow from it.
void RecordReader::Require(bool holds, std::string_view key, std::string_view kind) const {
    if (!holds && !Failed()) {
        fault = Fail("\"{}\" is not {}", key, kind);
    }
}

namespace {

/// A null in a save reads as 0, as the float fields read it: a profile that holds one still loads as it always has.
std::optional<int> SavedInt(const Json& value) {
    return value.IsNull() ? std::optional(0) : JsonTableUtils::ToInt32(value);
}

}  // namespace

std::optional<int> RecordReader::Int(std::string_view key) const {
    const std::optional<int> number = Has(key) ? SavedInt(table[key]) : std::nullopt;
    // An absent key passes, while a key that is there without a usable number is a fault.
    Require(number || !Has(key), key, "a whole number");
    return number;
}

std::optional<float> RecordReader::Float(std::string_view key) const {
    Require(table[key].IsNumber() || table[key].IsNull(), key, "a number");
    return Has(key) ? std::optional(table[key].AsFloat()) : std::nullopt;
}

std::optional<DateTime> RecordReader::Date(std::string_view key) const {
    const std::optional<DateTime> date = Has(key) ? DateTime::Parse(table[key].AsString()) : std::nullopt;
    Require(date || !Has(key), key, "a date");
    return date;
}

const Json::Array& RecordReader::List(std::string_view key) const {
    // Static because a reference to it is returned.
    static const Json::Array NONE;
    Require(table[key].IsArray() || !Has(key), key, "a list");
    return Has(key) ? table[key].Items() : NONE;
}

// Stops at the first bad item but returns those before it: 3, a bad item and 5 give just 3, so
// check Failed.
std::vector<int> RecordReader::Ints(std::string_view key) const {
    std::vector<int> numbers;
    for (const Json& item : List(key)) {
        const std::optional<int> number = SavedInt(item);
        Require(number.has_value(), key, "a list of whole numbers");
        if (!number) {
            break;
        }
        numbers.push_back(*number);
    }
    return numbers;
}

std::vector<RecordReader> RecordReader::Entries(std::string_view key) const {
    std::vector<RecordReader> entries;
    for (const Json& item : List(key)) {
        Require(item.IsObject(), key, "a list of objects");
        // An item that is no object is added too, but the shared fault makes its reads empty.
        entries.emplace_back(item, fault);
    }
    return entries;
}

}  // namespace vallundo
