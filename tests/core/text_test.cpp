/*
 * Pins down the exact results of the text helpers: number and date formats, file names, typed
 * reads from JSON tables, and two ways of scrambling text. Many cases are about input that does
 * not fit, where a helper gives a default, a minimum value or nothing. For the table reads the
 * number of logged errors counts as much as the value. TakeErrors() empties what it returns, so
 * each count covers just the reads since the call before.
 */
#include "core/crypto/crypt_aes.h"
#include "core/crypto/xor_encryption.h"
#include "core/entity_types.h"
#include "core/stored_prefs_wrapper.h"
#include "core/text/date_util.h"
#include "core/text/file_name_util.h"
#include "core/text/json_table_utils.h"
#include "core/text/string_util.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using TextTest = EngineTest;

TEST_F(TextTest, FormatsNumbersAsciiAndNames) {
    const std::pair<int, std::string_view> numbers[] = {
        {999, "999"}, {1005, "1,005"}, {1002003, "1,002,003"}, {2000000000, "2000,000,000"}, {-12345, "-12345"}};
    for (const auto& [number, text] : numbers) {
        EXPECT_EQ(StringUtil::FormatNumbers(number), text);
    }
    // The text is cut down to ASCII before it is encoded. Each foreign character becomes one
    // question mark, however many bytes it takes in UTF-8.
    EXPECT_EQ(*StringUtil::DecodeFrom64(StringUtil::EncodeTo64("año €")), "a?o ?");
    EXPECT_EQ(SecurityEx::Escape("<a & 'b'>"), "&lt;a &amp; &apos;b&apos;&gt;");
    // The last argument says whether case is ignored: "bird" matches Bird with true and nothing
    // with false.
    EXPECT_EQ(StringUtil::GetEnumValueFromString("bird", VehicleType::None, true), VehicleType::Bird);
    EXPECT_FALSE(StringUtil::EnumContainsString<VehicleType>("bird", false));
    // Only the forward slash parts folders here; a backslash belongs to the name.
    EXPECT_EQ(FileNameUtil::GetFileName("a/b\\c.tar.gz"), "b\\c.tar.gz");
    EXPECT_EQ(FileNameUtil::ChangeFileExt("c.tar.gz", ".xz"), "c.tar.xz");
    // A name without an extension is returned as it is, with nothing appended.
    EXPECT_EQ(FileNameUtil::ChangeFileExt("c", ".xz"), "c");
}

TEST_F(TextTest, BadDatesAreTheMinimumAndTheMinimumSaturates) {
    // The day comes first, so this is 2 January: one day of 86400 seconds and 5 more.
    EXPECT_EQ(DateUtil::ConvertToInt32("02/01/1970 00:00:05"), 86405);
    EXPECT_EQ(DateUtil::ConvertToStringWithSeconds(86405), "02/01/1970 00:00:05");
    EXPECT_EQ(DateUtil::ConvertToDateTime("01.02.2013"), DateTime::Make(2013, 2, 1));
    EXPECT_EQ(StringUtil::FromStringToDate("1/2/2013"), DateTime::Make(2013, 2, 1));
    // DateUtil wants two digits for day and month, while StringUtil above accepts "1/2/2013". The
    // minimum marks a failure, since 0 would be a real moment.
    for (const std::string_view text : {"1/2/2013", "31/02/2013", "aa/02/2013", "01/02/2013 xx:00:00"}) {
        EXPECT_EQ(DateUtil::ConvertToInt32(text), std::numeric_limits<int>::min()) << text;
    }
    const DateTime monday = *DateTime::Make(2026, 1, 5, 9);
    // The search starts on the following day, so asking for Monday on a Monday gives 7 days and
    // not 0. The time of day is kept.
    EXPECT_EQ(DateUtil::GetNextDateOfDayOfWeek(monday, Weekday::Monday), monday.AddDays(7));
    EXPECT_EQ(DateUtil::GetNextDateOfDayOfWeek(monday, Weekday::Sunday), monday.AddDays(6));
}

TEST_F(TextTest, TableReadsConvertWhatTheyCanAndElseGiveTheDefault) {
    const Json table =
        *Json::Parse(R"({"half": 2.5, "text": "2", "yes": true, "huge": 1e12, "junk": "{!", "nothing": null})");
    EXPECT_EQ(JsonTableUtils::GetInt32(table, "half"), 2);
    EXPECT_EQ(JsonTableUtils::GetInt32(table, "yes"), 1);
    EXPECT_TRUE(JsonTableUtils::GetBool(table, "text"));
    EXPECT_TRUE(JsonTableUtils::GetBool(table, "absent", true));
    EXPECT_EQ(TakeErrors(), "");

    EXPECT_EQ(JsonTableUtils::GetInt32(table, "huge", 7), 7);
    EXPECT_EQ(JsonTableUtils::GetString(table, "half", "d"), "d");
    EXPECT_EQ(JsonTableUtils::GetBytes(table, "junk", {1}), Bytes{1});
    EXPECT_EQ(JsonTableUtils::GetJson(table, "junk"), std::nullopt) << "no JSON at all";
    // One line for each of the four reads above: a number too large for 32 bits, a number asked
    // for as text, and the junk read twice.
    EXPECT_EQ(std::ranges::count(TakeErrors(), '\n'), 4);
    // A null is no value: it takes the default, and the log says so.
    EXPECT_EQ(JsonTableUtils::GetInt32(table, "nothing", 7), 7);
    EXPECT_TRUE(JsonTableUtils::GetBool(table, "nothing", true));
    EXPECT_EQ(JsonTableUtils::GetString(table, "nothing", "d"), "d");
    EXPECT_EQ(std::ranges::count(TakeErrors(), '\n'), 3);
    const Json::Array fallback;
    for (const char* key : {"absent", "nothing", "half"}) {
        // The caller's own default comes back by address, so it must live as long as the result is
        // used.
        EXPECT_EQ(JsonTableUtils::GetArrayList(table, key, &fallback), &fallback) << key;
    }
    EXPECT_EQ(TakeErrors(), "") << "a list's default is taken quietly";

    StoredPrefsWrapper::SetString("bytes", "{!");
    EXPECT_EQ(StoredPrefsWrapper::GetByteArray("bytes", {1}), Bytes{1});
}

TEST_F(TextTest, ANestedObjectIsReadFromItsTextAndNoneComesOfTextThatIsNoJson) {
    const Json table =
        *Json::Parse(R"({"object": "{\"a\": 1}", "empty": "", "number": 7, "list": "[1]", "junk": "{!"})");
    const struct {
        const char* key;
        std::optional<std::string> read;
        // Absent and empty text quietly give an empty object. Valid JSON that is no object gives
        // the same with one error, and only text that cannot be parsed gives nothing.
        int errors;
    } cases[] = {
        {"object", R"({"a":1})", 0}, {"absent", "{}", 0}, {"empty", "{}", 0},
        {"number", "{}", 1},         {"list", "{}", 1},   {"junk", std::nullopt, 1},
    };
    for (const auto& c : cases) {
        const std::optional<Json> read = JsonTableUtils::GetJson(table, c.key);
        EXPECT_EQ(read ? std::optional(read->ToText()) : std::nullopt, c.read) << c.key;
        EXPECT_EQ(std::ranges::count(TakeErrors(), '\n'), c.errors) << c.key;
    }
}

TEST_F(TextTest, ScrambledTextComesBack) {
    const std::string longestKey(128, '~');
    for (const std::string_view key : {std::string_view("k"), std::string_view(longestKey)}) {
        const Result<std::string> scrambled = XOREncryption::Encrypt("\x01Snow ~", key);
        ASSERT_TRUE(scrambled);
        // Seven bytes go in, and each takes two characters.
        EXPECT_EQ(scrambled->size(), 14u);
        EXPECT_EQ(XOREncryption::Decrypt(*scrambled, key), "\x01Snow ~");
    }
    // A byte is mixed with the key by XOR, the key's length is added, and the sum must fit in 8
    // bits. Here 254 and 1 give 255, and 1 more is 256. The long key above just fits: 1 mixed with
    // '~' is 127, and 128 more makes 255.
    EXPECT_FALSE(XOREncryption::Encrypt("\xFE", "\x01")) << "255 and the key's length need nine bits";
    EXPECT_TRUE(XOREncryption::Encrypt("a", std::string(200, 'a'))) << "'a' mixed with 'a' is 0, and 200 fits";
    EXPECT_FALSE(XOREncryption::Encrypt(" ", std::string(200, 'a'))) << "' ' mixed with 'a' is 65, and 265 does not";
    const Encryption encryption;
    const IEncryption& scrambler = encryption;
    EXPECT_EQ(scrambler.DecryptData(*scrambler.EncryptData("Snow", "k"), "k"), "Snow");
    EXPECT_EQ(scrambler.EncryptData("", "k"), std::nullopt);
    EXPECT_EQ(scrambler.DecryptData("", "k"), std::nullopt);
    // The two parts are joined before hashing, so this is the digest of "abc".
    EXPECT_EQ(*scrambler.GetMD5("a", "bc"), "90-01-50-98-3C-D2-4F-B0-D6-96-3F-7D-28-E1-7F-72");
}

TEST_F(TextTest, AesCarriesBase64AndComesBack) {
    // The 12 bytes become 16 characters of Base64 before encryption. That is a full AES block, so
    // padding adds another: 32.
    EXPECT_EQ(CryptAES::Encrypt(AsBytes("Hola a todos"))->size(), 32u);
    EXPECT_EQ(*CryptAES::Decrypt(*CryptAES::Encrypt(Bytes())), Bytes());
    EXPECT_EQ(*CryptAES::Decrypt(*CryptAES::Encrypt("Hola a todos")), "Hola a todos");
    EXPECT_FALSE(CryptAES::Decrypt("not base64!"));
}

}  // namespace
}  // namespace vallundo
