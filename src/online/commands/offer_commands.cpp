/*
 * Asks the backend for its date and for daily offers, and logs in debug mode how the replies read.
 * Each slot holds a reader that runs the common BackendReply::Read with this file's own tags, then
 * looks at the same body again only to word a log line. The two offer commands share a form and a
 * reader but not a slot, so one can wait without replacing the other. As elsewhere, an entry point
 * only posts, and the matching Update must be called for the answer to arrive.
 */
#include "online/commands/offer_commands.h"

#include "core/text/date_util.h"
#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "online/corvalune_info.h"

namespace vallundo {
namespace {

// With knowsErrors off, a body in error tags is treated like any other body without a date: a
// parse failure.
constexpr ReplyForm DATE_FORM{.begin = "[date]", .end = "[/date]", .knowsErrors = false, .longParseText = false};

/// Reads "gd" as the framing says, logging what came.
BackendAnswer ReadDateReply(std::string_view text, std::string_view transportError) {
    BackendAnswer answer = BackendReply::Read(text, transportError, DATE_FORM);
    if (!CorvaluneInfo::ShowDebugMessages()) {
        return answer;
    }
    // The order matters: an empty body is reported as null only when the transfer itself brought
    // no error. The last branch is left with a body that arrived but gave no date.
    if (answer.result) {
        Log::Info("CmdGetServerDate.GetDate. Received Date: {}", answer.text);
    } else if (!transportError.empty()) {
        Log::Info("CmdGetServerDate.GetDate. Error: {}", transportError);
    } else if (text.empty()) {
        Log::Info("CmdGetServerDate.GetDate. Error parsing the response from server. Response: null");
    } else {
        Log::Info("CmdGetServerDate.GetDate. Error parsing the response from server. Response: {} Error: {}",
                  BackendReply::Quoted(text), "no date between the tags");
    }
    return answer;
}

// The default tags in this form go unused, because the reader takes over and applies DATE_FORM.
BackendCommand& DateSlot() {
    static BackendCommand slot("CmdGetServerDate.GetDate", ReplyForm{.reader = &ReadDateReply});
    return slot;
}

constexpr ReplyForm OFFER_FORM{.begin = "[do]", .end = "[/do]", .base64 = true};

/// Reads "do" and "dobd" as the framing says, logging how a failed answer failed.
BackendAnswer ReadOfferReply(std::string_view text, std::string_view transportError) {
    BackendAnswer answer = BackendReply::Read(text, transportError, OFFER_FORM);
    // Past this line there is only a failure to describe; the answer itself stays as Read gave it.
    if (answer.result || !CorvaluneInfo::ShowDebugMessages()) {
        return answer;
    }
    std::string reason;
    if (!transportError.empty()) {
        Log::Info("CmdGetOffer. Server Error: {}", transportError);
    } else if (text.empty()) {
        Log::Info("CmdGetOffer. Error parsing the response from server. Response: null");
    } else if (BackendReply::Between(text, CorvaluneInfo::RESERR_BEGIN, CorvaluneInfo::RESERR_END, reason)) {
        Log::Info("CmdGetOfferDO. Received Offer. Response: {}", reason);
    } else {
        // Also reached when the "[do]" tags are there but their payload is not base64. The body is
        // quoted in part to keep the log short.
        Log::Info("CmdGetOfferDO. Error parsing the response from server. Response: {}", BackendReply::Quoted(text));
    }
    return answer;
}

// Both offer commands log as one, so that a time-out reads "CmdGetOffer. Command timeout".
BackendCommand& OfferSlot() {
    static BackendCommand slot("CmdGetOffer", ReplyForm{.reader = &ReadOfferReply});
    return slot;
}

BackendCommand& OfferByDateSlot() {
    static BackendCommand slot("CmdGetOffer", ReplyForm{.reader = &ReadOfferReply});
    return slot;
}

// The two offer slots are reset one by one, since sharing a log name does not make them one slot.
const StateReset RESET([] {
    DateSlot().Reset();
    OfferSlot().Reset();
    OfferByDateSlot().Reset();
});

}  // namespace

void CmdGetServerDate::GetDate(CorvaluneRes cbfn) {
    DateSlot().Send({{"op", "gd"}}, std::move(cbfn));
}

void CmdGetServerDate::Update() {
    DateSlot().Update();
}

void CmdGetOfferDO::GetOffer(const std::string& token, CorvaluneRes cbfn) {
    // Posts the token as its own field, unlike "dobd", which signs it together with the date.
    OfferSlot().Send({{"op", "do"}, {"tk", token}}, std::move(cbfn));
}

void CmdGetOfferDO::Update() {
    OfferSlot().Update();
}

void CmdGetOfferByDateDO::GetOfferByDate(const std::string& token, DateTime date, CorvaluneRes cbfn) {
    // The date travels as base64 text, so punctuation in its written form cannot be taken for a
    // field separator.
    OfferByDateSlot().SendSigned("dobd", token, {BackendFields::B64(DateUtil::ConvertToString(date))}, std::move(cbfn));
}

void CmdGetOfferByDateDO::Update() {
    OfferByDateSlot().Update();
}

}  // namespace vallundo
