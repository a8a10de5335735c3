/*
 * Turns player reports into positional field lists and hands them to long-lived BackendCommand
 * slots, one per kind of report. A public send method encodes its arguments, adds an operation
 * code such as "pib" and passes the callback on with the fields; the Update of the same class
 * forwards to the same slot. Reports that take a token go through SendSigned, the others through
 * SendFields. The two purchase reports and the variable report first ask Accepts, which turns a
 * send away while another is pending. The slots are shared by the whole program, and RESET clears
 * them together.
 */
#include "online/commands/player_info_commands.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/state_reset.h"

namespace vallundo {
namespace {

constexpr float CENTS_PER_UNIT = 100.0f;

// Built on the first call and kept until the program ends, like the slots below, so that the send
// method and Update reach the same pending request.
BackendCommand& PlayerInfoSlot() {
    static BackendCommand slot("CmdPlayerInfoAdd", ReplyForm{});
    return slot;
}

// An object of its own, although it is built with the same text as PlayerInfoSlot: a pending
// device report does not occupy the profile's slot.
BackendCommand& DevInfoSlot() {
    static BackendCommand slot("CmdPlayerInfoAdd", ReplyForm{});
    return slot;
}

BackendCommand& StatsSlot() {
    static BackendCommand slot("CmdPlayerInfoAdd", ReplyForm{});
    return slot;
}

BackendCommand& ItemBuySlot() {
    static BackendCommand slot("CmdPlayerItemBuy", ReplyForm{});
    return slot;
}

BackendCommand& CurrencyBuySlot() {
    static BackendCommand slot("CmdPlayerVirtualCurrencyBuy", ReplyForm{});
    return slot;
}

BackendCommand& InsertVarSlot() {
    static BackendCommand slot("CmdPlayerInsertVar", ReplyForm{});
    return slot;
}

BackendCommand& SessionLengthSlot() {
    static BackendCommand slot("SessionLength", ReplyForm{});
    return slot;
}

// A new slot must be added to this list too, or its pending request would outlive a reset that
// clears the others.
const StateReset RESET([] {
    PlayerInfoSlot().Reset();
    DevInfoSlot().Reset();
    StatsSlot().Reset();
    ItemBuySlot().Reset();
    CurrencyBuySlot().Reset();
    InsertVarSlot().Reset();
    SessionLengthSlot().Reset();
});

/// Whether the slot is free; a busy one keeps the pending request and fails the new callback at once. A refusal that
/// called nobody back would leave the new caller waiting for ever, and the report queue behind it stopped for good.
bool Accepts(const BackendCommand& slot, std::string_view refusal, const CorvaluneRes& cbfn) {
    if (!slot.IsWaiting()) {
        return true;
    }
    Log::Warning("{}", refusal);
    // The callback runs here, before the send method returns, so a caller must be ready to hear
    // the answer inside its own call.
    cbfn(false, std::string(refusal));
    return false;
}

void SendVar(std::string_view op, const std::string& devId, const std::string& varName,
             const std::optional<std::string>& varParam1, const std::optional<std::string>& varParam2,
             const std::optional<std::string>& varParam3, CorvaluneRes cbfn) {
    // Inserts and updates use one slot, so a pending insert also turns away an update, and the
    // other way round. This test comes first: a busy slot answers STILL_WAITING even when the
    // first value is missing.
    if (!Accepts(InsertVarSlot(), CmdPlayerInsertVar::STILL_WAITING, cbfn)) {
        return;
    }
    if (!varParam1) {
        // Nothing is sent, and the caller hears false: left without an answer it would wait for ever, as with a
        // refusal.
        Log::Error("{}", CmdPlayerInsertVar::NO_FIRST_VALUE);
        cbfn(false, std::string(CmdPlayerInsertVar::NO_FIRST_VALUE));
        return;
    }
    std::vector<std::string> values{BackendFields::B64(*varParam1)};
    // The third value is looked at only inside the second's branch, which keeps the list free of
    // gaps: "a", nothing, "c" sends "a" alone with a count of 1.
    if (varParam2) {
        values.push_back(BackendFields::B64(*varParam2));
        if (varParam3) {
            values.push_back(BackendFields::B64(*varParam3));
        }
    }
    // The count stands before the values because their number varies: two values give five fields,
    // namely device, name, "2" and the two values.
    std::vector<std::string> fields{BackendFields::B64(devId), BackendFields::B64(varName),
                                    std::to_string(values.size())};
    fields.insert(fields.end(), values.begin(), values.end());
    InsertVarSlot().SendFields(op, fields, true, std::move(cbfn));
}

/// Day and month in two digits and the year in four, with no separators.
std::string BirthdateText(DateTime birthdate) {
    // The day comes first and short numbers are padded, so the text keeps its places: 7 March 1990
    // gives "07031990".
    return fmt::format("{:02}{:02}{:04}", birthdate.Day(), birthdate.Month(), birthdate.Year());
}

}  // namespace

void CmdPlayerInfoAdd::AddInfo(const std::string& playerId, const std::string& devId, const std::string& playerName,
                               const std::string& playerUserName, bool isMale, DateTime birthdate,
                               const std::string& email, const std::string& location, const std::string& locId,
                               const std::string& token, CorvaluneRes cbfn) {
    // The fields have no names, so their order is the format. Free text and ids pass through B64,
    // while the one-letter sex and the all-digit birthday go as they are.
    PlayerInfoSlot().SendSigned(
        "api", token,
        {BackendFields::B64(playerId), BackendFields::B64(devId), BackendFields::B64(playerName),
         BackendFields::B64(playerUserName), isMale ? "m" : "f", BirthdateText(birthdate), BackendFields::B64(email),
         BackendFields::B64(location), BackendFields::B64(locId)},
        std::move(cbfn));
}

void CmdPlayerInfoAdd::Update() {
    PlayerInfoSlot().Update();
}

void CmdDevInfoAdd::AddDevInfo(const std::string& devId, const std::string& platformName, const std::string& modelName,
                               const std::string& soVersion, const std::string& token, CorvaluneRes cbfn) {
    DevInfoSlot().SendSigned("adi", token,
                             {BackendFields::B64(devId), BackendFields::B64(platformName),
                              BackendFields::B64(modelName), BackendFields::B64(soVersion)},
                             std::move(cbfn));
}

void CmdDevInfoAdd::Update() {
    DevInfoSlot().Update();
}

void CmdPlayerItemBuy::ItemBuy(const std::string& devId, int itemId, int skPrice, const std::string& token,
                               CorvaluneRes cbfn) {
    // Accepts only borrows the callback, so it is still whole when it is moved into the slot
    // below. After a refusal it has already been answered, and the method must return without
    // sending.
    if (!Accepts(ItemBuySlot(), STILL_WAITING, cbfn)) {
        return;
    }
    ItemBuySlot().SendSigned("pib", token, {BackendFields::B64(devId), std::to_string(itemId), std::to_string(skPrice)},
                             std::move(cbfn));
}

void CmdPlayerItemBuy::Update() {
    ItemBuySlot().Update();
}

void CmdPlayerVirtualCurrencyBuy::VirtualCurrencyBuy(const std::string& devId, int vcItemId, float price,
                                                     const std::string& token, CorvaluneRes cbfn) {
    if (!Accepts(CurrencyBuySlot(), STILL_WAITING, cbfn)) {
        return;
    }
    // Cut toward zero, not rounded: 0.999 sends 99.
    const double cents = std::trunc(static_cast<double>(price) * CENTS_PER_UNIT);
    // Converting an infinity or a NaN to an integer is undefined in C++, so such a price is sent
    // as 0.
    const long long whole = std::isfinite(cents) ? static_cast<long long>(cents) : 0;
    CurrencyBuySlot().SendSigned(
        "pvcb", token, {BackendFields::B64(devId), std::to_string(vcItemId), std::to_string(whole)}, std::move(cbfn));
}

void CmdPlayerVirtualCurrencyBuy::Update() {
    CurrencyBuySlot().Update();
}

void CmdPlayerInsertVar::InsertVar(const std::string& devId, const std::string& varName,
                                   const std::optional<std::string>& varParam1,
                                   const std::optional<std::string>& varParam2,
                                   const std::optional<std::string>& varParam3, CorvaluneRes cbfn) {
    SendVar("pivar", devId, varName, varParam1, varParam2, varParam3, std::move(cbfn));
}

void CmdPlayerInsertVar::UpdateVar(const std::string& devId, const std::string& varName,
                                   const std::optional<std::string>& varParam1,
                                   const std::optional<std::string>& varParam2,
                                   const std::optional<std::string>& varParam3, CorvaluneRes cbfn) {
    SendVar("puvar", devId, varName, varParam1, varParam2, varParam3, std::move(cbfn));
}

// One Update serves both InsertVar and UpdateVar, since they share the slot.
void CmdPlayerInsertVar::Update() {
    InsertVarSlot().Update();
}

void CmdPlayerSessionLength::SessionLength(const std::string& devId, const std::string& sessionId, int sessionLen,
                                           CorvaluneRes cbfn) {
    // There is no Accepts test here, so a send during a pending one is left to BackendCommand. The
    // session id goes as given, without B64.
    SessionLengthSlot().SendFields("pisl", {BackendFields::B64(devId), sessionId, std::to_string(sessionLen)}, true,
                                   std::move(cbfn));
}

void CmdPlayerSessionLength::Update() {
    SessionLengthSlot().Update();
}

void CmdPlayerStatsAdd::AddStat(const std::optional<std::string>& playerId, int installDate, int firstBuyDate,
                                int lastBuyPriceUSD, int tapjoyValue, const std::string& token, CorvaluneRes cbfn) {
    // A missing player id still takes up its field, so the four numbers after it keep their
    // places.
    StatsSlot().SendSigned("aps", token,
                           {BackendFields::B64(playerId.value_or(std::string())), std::to_string(installDate),
                            std::to_string(firstBuyDate), std::to_string(lastBuyPriceUSD), std::to_string(tapjoyValue)},
                           std::move(cbfn));
}

void CmdPlayerStatsAdd::Update() {
    StatsSlot().Update();
}

}  // namespace vallundo
