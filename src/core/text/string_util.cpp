/*
 * Converts between text and ASCII bytes, base64, dates and grouped numbers, and compares, filters,
 * sorts and escapes texts. The text forms of base64 squeeze their text through ASCII both ways, so
 * other characters do not survive a round trip; the byte forms keep them. Compare is true for a
 * difference, and the enum templates in the header negate it.
 */
#include "core/text/string_util.h"

#include "core/config_params.h"
#include "engine/data/base64.h"

namespace vallundo::StringUtil {
namespace {

std::uint8_t ToAscii(std::uint8_t byte) {
    return byte < 0x80 ? byte : '?';
}

bool ContinuesCharacter(std::uint8_t byte) {
    // In UTF-8 the bytes after a character's first have 10 as their top bits: 0xA9 & 0xC0 is 0x80,
    // while a first byte such as 0xC3 gives 0xC0.
    return (byte & 0xC0) == 0x80;
}

}  // namespace

Bytes ASCIIGetBytes(std::string_view text) {
    Bytes bytes;
    bytes.reserve(text.size());
    for (const std::uint8_t byte : AsBytes(text)) {
        // Dropping these leaves one "?" for a whole character: of 0xC3 0xA9 the first byte becomes
        // "?" and the second goes.
        if (!ContinuesCharacter(byte)) {
            bytes.push_back(ToAscii(byte));
        }
    }
    return bytes;
}

std::string ASCIIGetString(ByteView bytes) {
    std::string text(bytes.size(), '\0');
    std::ranges::transform(bytes, text.begin(), ToAscii);
    return text;
}

std::string EncodeTo64(ByteView bytes) {
    return EncodeBase64(bytes);
}

std::string EncodeTo64(std::string_view text) {
    return EncodeBase64(ASCIIGetBytes(text));
}

Result<std::string> DecodeFrom64(std::string_view base64) {
    const Result<Bytes> bytes = DecodeBase64(base64);
    if (!bytes) {
        return bytes.Error();
    }
    return ASCIIGetString(*bytes);
}

Result<Bytes> DecodeFrom64ToByteArray(std::string_view base64) {
    return DecodeBase64(base64);
}

bool Compare(std::string_view a, std::string_view b, bool ignoreCase) {
    return ignoreCase ? !EqualIgnoringCase(a, b) : a != b;
}

std::string FromDateToString(DateTime date) {
    return fmt::format("{}/{}/{}", date.Day(), date.Month(), date.Year());
}

std::string GetTimeNow() {
    return FromDateToString(DateTime::Now());
}

DateTime FromStringToDate(std::string_view text) {
    const std::vector<std::string_view> fields = Split(text, '/');
    if (fields.size() != 3) {
        return DateTime::Min();
    }
    // A day or month that does not parse becomes 0, which is no date, and the minimum date comes
    // out.
    const auto number = [&fields](int index) { return ParseInt(fields[index]).value_or(0); };
    return DateTime::Make(number(2), number(1), number(0)).value_or(DateTime::Min());
}

std::string FormatNumbers(int number) {
    constexpr int THOUSAND = 1000;
    constexpr int MILLION = THOUSAND * THOUSAND;
    // Negative numbers leave here too, so the remainders below cannot be negative.
    if (number < THOUSAND) {
        return std::to_string(number);
    }
    const std::string& separator = ConfigParams::Instance()->decSep;
    if (number < MILLION) {
        return fmt::format("{}{}{:03}", number / THOUSAND, separator, number % THOUSAND);
    }
    // Later groups are padded to three digits to keep their zeros: with "." as the separator
    // 1234567 gives "1.234.567" and 1000005 gives "1.000.005".
    return fmt::format("{}{}{:03}{}{:03}", number / MILLION, separator, number / THOUSAND % THOUSAND, separator,
                       number % THOUSAND);
}

std::string_view ToString(bool flag) {
    return flag ? "True" : "False";
}

std::string ToString(float x, float y, float z) {
    return fmt::format("({}, {}, {})", x, y, z);
}

std::string ToString(float x, float y, float z, float w) {
    return fmt::format("({}, {}, {}, {})", x, y, z, w);
}

std::string Masked(std::string_view secret) {
    return fmt::format("<{} characters>", secret.size());
}

std::vector<std::string> FilterStringArray(std::vector<std::string> values,
                                           const std::vector<std::string>& validValues) {
    // Works on the function's own copy; duplicates in it stay.
    std::erase_if(values, [&](const std::string& value) { return std::ranges::count(validValues, value) == 0; });
    return values;
}

void SortStringArray(std::vector<std::string>& texts) {
    // Stable, so texts that differ only in case keep the order they came in.
    std::ranges::stable_sort(texts, LessIgnoringCase);
}

}  // namespace vallundo::StringUtil

namespace vallundo::SecurityEx {

// Call it once for each text: what is already escaped is escaped again, and "&lt;" becomes
// "&amp;lt;".
std::string Escape(std::string_view text) {
    // The ampersand first, because the others bring new ones.
    constexpr std::pair<std::string_view, std::string_view> ENTITIES[] = {
        {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}, {"'", "&apos;"}};
    std::string escaped(text);
    for (const auto& [character, entity] : ENTITIES) {
        escaped = ReplaceAll(escaped, character, entity);
    }
    return escaped;
}

}  // namespace vallundo::SecurityEx
