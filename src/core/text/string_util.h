#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/enum_names.h"
#include "engine/base/result.h"
#include "engine/base/text.h"
#include "engine/platform/date_time.h"

namespace vallundo::StringUtil {

/// One byte for each character of a UTF-8 text; what is not ASCII becomes "?".
Bytes ASCIIGetBytes(std::string_view text);
/// Bytes above 127 become "?".
std::string ASCIIGetString(ByteView bytes);

std::string EncodeTo64(ByteView bytes);
/// The text forms go through ASCII.
std::string EncodeTo64(std::string_view text);
Result<std::string> DecodeFrom64(std::string_view base64);
Result<Bytes> DecodeFrom64ToByteArray(std::string_view base64);

/// True when the texts DIFFER.
bool Compare(std::string_view a, std::string_view b, bool ignoreCase = true);

/// "1/2/2013": day, month and year without padding.
std::string FromDateToString(DateTime date);
/// Today in that form.
std::string GetTimeNow();
/// The minimum date for anything that is no date in that form.
DateTime FromStringToDate(std::string_view text);

/// Thousands and millions set apart by the configured separator. Negative numbers stay plain.
std::string FormatNumbers(int number);

/// "True" or "False", as the log and the backend have it.
std::string_view ToString(bool flag);
std::string ToString(float x, float y, float z);
std::string ToString(float x, float y, float z, float w);

/// Stands for a secret in the log: only its length shows.
std::string Masked(std::string_view secret);

/// Those of `values` that `validValues` holds too, in their order.
std::vector<std::string> FilterStringArray(std::vector<std::string> values,
                                           const std::vector<std::string>& validValues);
/// Ignores case.
void SortStringArray(std::vector<std::string>& texts);

template <NamedEnum E>
bool EnumEquals(E value, std::string_view text, bool ignoreCase) {
    return !Compare(NameOf(value), text, ignoreCase);
}

template <NamedEnum E>
E GetEnumValueFromString(std::string_view text, E fallback, bool ignoreCase) {
    for (const EnumName<E>& entry : EnumNameTable(fallback)) {
        if (!Compare(entry.Name, text, ignoreCase)) {
            return entry.Value;
        }
    }
    return fallback;
}

template <NamedEnum E>
bool EnumContainsString(std::string_view text, bool ignoreCase) {
    return !text.empty() && EnumEquals(GetEnumValueFromString(text, E{}, ignoreCase), text, ignoreCase);
}

}  // namespace vallundo::StringUtil

namespace vallundo::SecurityEx {

/// Writes XML's five special characters as entities.
std::string Escape(std::string_view text);

}  // namespace vallundo::SecurityEx
