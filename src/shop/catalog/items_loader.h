#pragma once

#include <memory>
#include <optional>

#include "engine/base/log.h"
#include "engine/data/xml.h"

namespace vallundo {

/// Takes typed values from an element's attributes. An absent one leaves its field; a malformed one is remembered.
class AttributeReader {
public:
    explicit AttributeReader(const XmlElement& source) : element(source) {}

    void Read(std::string_view name, std::string& field) const;
    void Read(std::string_view name, bool& field);
    void Read(std::string_view name, int& field);
    void Read(std::string_view name, float& field);

    /// Fails with the last malformed attribute.
    Status Check() const { return status; }

private:
    template <class T>
    void ReadWith(std::string_view name, T& field, std::optional<T> (*parse)(std::string_view));

    const XmlElement& element;
    Status status;
};

/// Reads the game's XML lists: `<itemslist><items><item .../>...</items></itemslist>`.
class ItemsLoader {
public:
    /// The records, in file order, each made by `Status T::Read(const XmlElement&)`. A faulty record is logged and
    /// skipped, where a list that cannot be read at all is logged and empty: one damaged price must not take the
    /// whole shop away. Every list is read from its path in the assets; none comes as bytes or a stream.
    template <class T>
    static std::vector<std::shared_ptr<T>> Load(std::string_view path) {
        std::vector<std::shared_ptr<T>> records;
        int number = 0;
        for (const XmlElement& element : LoadElements(path)) {
            ++number;
            auto record = std::make_shared<T>();
            if (const Status status = record->Read(element)) {
                records.push_back(std::move(record));
            } else {
                Log::Error("{}: item {} is skipped: {}", path, number, status.Error().Message);
            }
        }
        return records;
    }

private:
    static std::vector<XmlElement> LoadElements(std::string_view path);
};

}  // namespace vallundo
