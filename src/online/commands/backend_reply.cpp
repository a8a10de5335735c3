/*
 * Turns a raw reply into success with a payload or failure with a text, and makes the encoded
 * texts and check values that commands send. Read tests the possible failures in a fixed order and
 * uses Between to cut the payload or the server's error out from between two markers. What the
 * markers are, and whether the payload is base64, comes from the ReplyForm of each command.
 */
#include "online/commands/backend_reply.h"

#include <fmt/format.h>

#include "core/text/string_util.h"
#include "engine/data/base64.h"
#include "engine/math/random.h"
#include "online/corvalune_info.h"

namespace vallundo {
namespace {

constexpr int HASH_RANDOM_END = 999;  ///< The random numbers lie in 0..998.

/// The whole body, for the caller to judge; only the log lines quote a part of it.
std::string ParseFailure(std::string_view body, const ReplyForm& form) {
    if (form.longParseText) {
        return fmt::format("Error parsing the response from server. Response: {} Error: ", body);
    }
    return fmt::format("Error parsing the response from server. Response: {}", body);
}

}  // namespace

std::string BackendReply::Quoted(std::string_view body) {
    // substr stops at the end of a shorter body, so the dots are added only when something was cut
    // off.
    std::string quoted(body.substr(0, QUOTED_BODY));
    if (body.size() > QUOTED_BODY) {
        quoted += "...";
    }
    return quoted;
}

bool BackendReply::Between(std::string_view body, std::string_view begin, std::string_view end, std::string& inner) {
    const std::size_t from = body.find(begin);
    if (from == std::string_view::npos) {
        return false;
    }
    const std::size_t start = from + begin.size();
    // The search for the end starts behind the begin marker, so an earlier end marker does not
    // count. With "[" and "]", the body "]x[42]" gives "42", and "[]" gives an empty text and
    // true. On failure inner is left unchanged.
    const std::size_t to = body.find(end, start);
    if (to == std::string_view::npos) {
        return false;
    }
    inner.assign(body.substr(start, to - start));
    return true;
}

BackendAnswer BackendReply::Read(std::string_view body, std::string_view transportError, const ReplyForm& form) {
    // A form with its own reader skips all the steps below. The reader gets the transport error
    // together with the text and judges both, but the size limit still holds.
    if (form.reader != nullptr) {
        if (body.size() > LARGEST_REPLY) {
            return {false, std::string(TOO_LARGE)};
        }
        return form.reader(StringUtil::ASCIIGetString(AsBytes(body)), transportError);
    }
    if (!transportError.empty()) {
        return {false, std::string(transportError)};
    }
    // The web request cannot tell an empty body from none: both are the missing answer.
    if (body.empty()) {
        return {false, std::string(NULL_RESPONSE)};
    }
    if (body.size() > LARGEST_REPLY) {
        return {false, std::string(TOO_LARGE)};
    }
    const std::string text = StringUtil::ASCIIGetString(AsBytes(body));
    // Once the begin marker is there, the reply counts as a success reply. If its end is missing
    // or the payload cannot be decoded, that is a parse failure, and the error markers are not
    // tried.
    if (text.find(form.begin) != std::string::npos) {
        std::string payload;
        if (!Between(text, form.begin, form.end, payload)) {
            return {false, ParseFailure(text, form)};
        }
        if (!form.base64) {
            return {true, std::move(payload)};
        }
        const Result<std::string> decoded = StringUtil::DecodeFrom64(payload);
        if (!decoded) {
            return {false, ParseFailure(text, form)};
        }
        return {true, *decoded};
    }
    std::string reason;
    // A form that does not know the error markers reports such a reply as a parse failure, with
    // the whole text in it.
    if (form.knowsErrors && text.find(CorvaluneInfo::RESERR_BEGIN) != std::string::npos &&
        Between(text, CorvaluneInfo::RESERR_BEGIN, CorvaluneInfo::RESERR_END, reason)) {
        return {false, std::move(reason)};
    }
    return {false, ParseFailure(text, form)};
}

// XORs the bytes at even and at odd positions separately and puts a random number before each
// result. For "ABC1" the even part is 65 ^ 67 = 2 and the odd part 66 ^ 49 = 115, so the digits
// are three random ones, 002, three random ones, 115. Every part is below 1000, so there are
// always 12 digits. The same text gives different digits from call to call, so whole values cannot
// be compared.
Bytes Hasher::Hash(std::string_view text) {
    unsigned even = 0;
    unsigned odd = 0;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        even ^= static_cast<unsigned char>(text[i]);
        odd ^= static_cast<unsigned char>(text[i + 1]);
    }
    const int first = Random().Range(0, HASH_RANDOM_END);
    const int second = Random().Range(0, HASH_RANDOM_END);
    const std::string digits = fmt::format("{:03}{:03}{:03}{:03}", first, even, second, odd);
    const ByteView bytes = AsBytes(digits);
    return Bytes(bytes.begin(), bytes.end());
}

namespace BackendFields {

std::string B64(std::string_view text) {
    return StringUtil::EncodeTo64(text);
}

std::string Chk(std::string_view text) {
    // The 12 digits become 16 base64 characters without padding. That alphabet has neither "." nor
    // ",", so the value can be joined to a dt without shifting its fields.
    return StringUtil::EncodeTo64(ByteView(Hasher::Hash(text)));
}

bool HoldsSeparator(std::string_view field) {
    return field.find_first_of(".,") != std::string_view::npos;
}

}  // namespace BackendFields

}  // namespace vallundo
