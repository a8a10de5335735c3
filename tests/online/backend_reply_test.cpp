/*
 * Checks how a raw backend reply turns into a success flag and a text, and how the check value of
 * a request is laid out. The first test runs a table of bodies, transport errors and reply forms
 * through BackendReply::Read. The second hashes fixed inputs and compares the digit groups that
 * depend on the input, while the other two groups are only held to an upper bound.
 */
#include "online/commands/backend_reply.h"

#include <gtest/gtest.h>

#include "core/text/string_util.h"

namespace vallundo {
namespace {

struct ReplyCase {
    std::string_view name;
    std::string body;
    std::string transportError;
    ReplyForm form;
    bool result;
    std::string text;
};

const ReplyForm PLAIN{};
const ReplyForm BASE64{.base64 = true, .longParseText = false};
// With knowsErrors off, an [err] frame is just unreadable text, so the whole body is quoted in the
// parse error instead of the message inside it.
const ReplyForm DATE{.begin = "[date]", .end = "[/date]", .knowsErrors = false, .longParseText = false};

TEST(BackendReplyTest, ReadsEachFrameOfAnswer) {
    // One character longer than QUOTED_BODY, so a text cut at that length would differ from the
    // expected one.
    const std::string longBody = "x" + std::string(BackendReply::QUOTED_BODY, 'y');
    // The too large case puts LARGEST_REPLY characters between tags of 5 and 6 characters, so the
    // body is 11 over that size. The last case holds one accented letter in two UTF-8 bytes, and
    // each byte becomes a question mark.
    const std::vector<ReplyCase> cases = {
        {"payload", "<p>[res]tk1[/res]</p>", "", PLAIN, true, "tk1"},
        {"first of two", "[res]a[/res][res]b[/res]", "", PLAIN, true, "a"},
        {"empty payload", "[res][/res]", "", PLAIN, true, ""},
        {"success wins over error", "[err]no[/err][res]yes[/res]", "", PLAIN, true, "yes"},
        {"error answer", "[err]Invalid token[/err]", "", PLAIN, false, "Invalid token"},
        {"transport error first", "[res]a[/res]", "HTTP 500", PLAIN, false, "HTTP 500"},
        {"no body", "", "", PLAIN, false, "The response was null"},
        {"untagged, long form", "hello", "", PLAIN, false,
         "Error parsing the response from server. Response: hello Error: "},
        {"untagged, short form", "hello", "", BASE64, false, "Error parsing the response from server. Response: hello"},
        {"begin tag without end", "[res]abc", "", PLAIN, false,
         "Error parsing the response from server. Response: [res]abc Error: "},
        {"end tag only before begin", "[/res]abc[res]", "", PLAIN, false,
         "Error parsing the response from server. Response: [/res]abc[res] Error: "},
        {"error tag without end", "[err]abc", "", PLAIN, false,
         "Error parsing the response from server. Response: [err]abc Error: "},
        {"base64 payload", "[res]" + StringUtil::EncodeTo64(std::string_view("{\"a\":1}")) + "[/res]", "", BASE64, true,
         "{\"a\":1}"},
        {"bad base64", "[res]@@@[/res]", "", BASE64, false,
         "Error parsing the response from server. Response: [res]@@@[/res]"},
        {"date knows no error tags", "[err]x[/err]", "", DATE, false,
         "Error parsing the response from server. Response: [err]x[/err]"},
        {"a long body is quoted whole", longBody, "", BASE64, false,
         "Error parsing the response from server. Response: " + longBody},
        {"too large", "[res]" + std::string(BackendReply::LARGEST_REPLY, 'a') + "[/res]", "", PLAIN, false,
         "The response was too large"},
        {"not ASCII becomes ?", "[res]\xC3\xA9[/res]", "", PLAIN, true, "??"},
    };
    for (const ReplyCase& reply : cases) {
        const BackendAnswer answer = BackendReply::Read(reply.body, reply.transportError, reply.form);
        EXPECT_EQ(answer.result, reply.result) << reply.name;
        EXPECT_EQ(answer.text, reply.text) << reply.name;
    }
}

TEST(BackendReplyTest, CheckValueXorsEvenAndOddBytesBetweenRandomNumbers) {
    struct HashCase {
        std::string_view input;
        std::string_view even;
        std::string_view odd;
    };
    // Bytes count in pairs, and a last byte without a partner is left out: "abc" gives 97 for a
    // and 98 for b with c ignored, and "a" alone gives zeros. In "abab" each letter meets itself,
    // and the XOR is 0.
    for (const HashCase& hash : {HashCase{"", "000", "000"}, HashCase{"a", "000", "000"}, HashCase{"abc", "097", "098"},
                                 HashCase{"abab", "000", "000"}}) {
        const Bytes bytes = Hasher::Hash(hash.input);
        const std::string digits(AsText(bytes));
        ASSERT_EQ(digits.size(), 12u) << hash.input;
        // The 12 digits are four groups of three: a random number, the even bytes, a random
        // number, the odd bytes.
        EXPECT_EQ(digits.substr(3, 3), hash.even) << hash.input;
        EXPECT_EQ(digits.substr(9, 3), hash.odd) << hash.input;
        EXPECT_LE(std::stoi(digits.substr(0, 3)), 998);
        EXPECT_LE(std::stoi(digits.substr(6, 3)), 998);
        EXPECT_EQ(BackendFields::Chk(hash.input).size(), 16u);
    }
}

}  // namespace
}  // namespace vallundo
