#pragma once

#include "engine/data/json.h"
#include "engine/platform/date_time.h"

namespace vallundo {

/// Typed reads from a save record. An absent key reads as empty. A value of the wrong kind is noted as the fault, after
/// which every read is empty: a caller reads on and asks once at the end.
class RecordReader {
public:
    /// Readers may share one fault.
    RecordReader(const Json& record, std::optional<Failure>& firstFault);

    const Json& Table() const { return table; }
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    bool Failed() const { return fault.has_value(); }

    std::optional<int> Int(std::string_view key) const;
    std::optional<float> Float(std::string_view key) const;
    std::optional<DateTime> Date(std::string_view key) const;
    /// These two lists are empty when the key is absent.
    std::vector<int> Ints(std::string_view key) const;
    std::vector<RecordReader> Entries(std::string_view key) const;

private:
    const Json* Find(std::string_view key) const;
    const Json::Array& List(std::string_view key) const;
    void Require(bool holds, std::string_view key, std::string_view kind) const;

    const Json& table;
    std::optional<Failure>& fault;
};

}  // namespace vallundo
