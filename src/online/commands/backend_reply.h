#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"

namespace vallundo {

/// What a command hands its callback: success and the payload, or failure and the reason.
struct BackendAnswer {
    bool result = false;
    std::string text;
};

/// How one command's answers are framed.
struct ReplyForm {
    /// Reads the body, as ASCII text, in place of the rules below; it sees the transport error too. Null: the rules.
    using Reader = BackendAnswer (*)(std::string_view text, std::string_view transportError);

    static constexpr std::string_view RES_BEGIN = "[res]";
    static constexpr std::string_view RES_END = "[/res]";

    std::string_view begin = RES_BEGIN;  ///< The success tags.
    std::string_view end = RES_END;
    bool base64 = false;        ///< The success payload is base64 of ASCII text.
    bool knowsErrors = true;    ///< "[err]...[/err]" is an error answer, not a body that fails to parse.
    bool longParseText = true;  ///< The parse failure names the request's error text too.
    Reader reader = nullptr;
};

/// Reads a finished request's answer. Everything in the body is untrusted: a tag without its end tag, a payload that
/// is not base64 and a body beyond LARGEST_REPLY all fail.
class BackendReply {
public:
    static constexpr std::size_t LARGEST_REPLY = std::size_t{1} << 20;  ///< Bytes.
    /// Bytes of a body that a log line quotes: the body comes from outside, and the log keeps a look at it, not all
    /// of it.
    static constexpr std::size_t QUOTED_BODY = 256;

    static constexpr std::string_view NULL_RESPONSE = "The response was null";
    static constexpr std::string_view TOO_LARGE = "The response was too large";

    /// `transportError` is the request's error text, empty when the transfer went well.
    static BackendAnswer Read(std::string_view body, std::string_view transportError, const ReplyForm& form);

    /// The start of a body, as a parse failure quotes it.
    static std::string Quoted(std::string_view body);

    /// The text between the first `begin` and the first `end` after it; false when either is missing.
    static bool Between(std::string_view body, std::string_view begin, std::string_view end, std::string& inner);
};

/// The request check value: two random numbers and the XOR of the even and of the odd bytes, as 12 digits.
class Hasher {
public:
    static Bytes Hash(std::string_view text);
};

namespace BackendFields {

/// Base64 of the text's ASCII bytes.
std::string B64(std::string_view text);
/// Base64 of Hasher::Hash of the text: always 16 characters.
std::string Chk(std::string_view text);
/// A raw field from a reply that would shift the others of a "dt" payload.
bool HoldsSeparator(std::string_view field);

}  // namespace BackendFields

}  // namespace vallundo
