/*
 * Checks the cash of a record and then its items' counts and upgrades against SaveLimits, and
 * answers with the first failure found.
 */
#include "core/save/save_limits.h"

#include "core/save/record_reader.h"

namespace vallundo {
namespace {

Status CheckAmount(const RecordReader& record, std::string_view key, int most) {
    const std::optional<int> amount = record.Int(key);
    // An absent amount passes as long as the reader has not failed. With a most of 100, both 0 and
    // 100 pass, while -1 and 101 fail.
    if (record.Failed() || (amount && !SaveLimits::Holdable(*amount, most))) {
        return Fail("\"{}\" is not an amount that a player can hold", key);
    }
    return {};
}

}  // namespace

Status CheckHoldableAmounts(const SaveRecord& record) {
    std::optional<Failure> fault;
    const RecordReader reader(record, fault);
    Status status = CheckAmount(reader, "PlayerSoftCash", SaveLimits::MOST_SKULLIES);
    status = status ? CheckAmount(reader, "PlayerHardCash", SaveLimits::MOST_BUCKS) : status;
    for (const RecordReader& item : reader.Entries("PurchasedItems")) {
        status = status ? CheckAmount(item, "count", SaveLimits::MOST_OF_AN_ITEM) : status;
        status = status ? CheckAmount(item, "upgrades", SaveLimits::MOST_UPGRADES) : status;
    }
    // A fault noted by the reader goes first, so its own message is returned.
    if (fault) {
        return Fail("{}", fault->Message);
    }
    return status;
}

}  // namespace vallundo
