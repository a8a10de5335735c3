/*
 * Takes the game's reports through one shared method, Take, with the constructor giving each
 * operation its field count, its token rule and the shape of its fields. A report that passes the
 * checks is decoded and kept, and Reports hands out copies. FailNext makes the next accepted
 * reports answer with an error, though they are kept as well.
 */
#include "support/stand_in_reports.h"

#include "core/text/string_util.h"
#include "engine/base/text.h"

namespace vallundo {
namespace {

// Fields of each report's "dt", the token and the check value included.
constexpr std::size_t PLAYER_INFO_FIELDS = 11;
constexpr std::size_t DEV_INFO_FIELDS = 6;
constexpr std::size_t BUY_FIELDS = 5;
constexpr std::size_t STATS_FIELDS = 7;
constexpr std::size_t SESSION_FIELDS = 4;
constexpr std::size_t VAR_FIELDS_BEFORE_VALUES = 3;

const StandInArea::Registration REGISTRATION([](BackendStandIn& backend) -> std::unique_ptr<StandInArea> {
    return std::make_unique<StandInReports>(backend);
});

/// The count of values that a variable report announces, or 0 when it is not 1 to 3.
std::size_t VarFields(const StandInForm& form) {
    const std::vector<std::string_view>& fields = form.Fields();
    const std::optional<int> count = fields.size() > 2 ? ParseInt(fields[2]) : std::nullopt;
    // A count of 2 gives 3 + 2 + 1 = 6 fields. A count of 9 gives 0, which cannot equal the size
    // of a form that has a third field, so Take refuses it.
    return count && *count >= 1 && *count <= 3 ? VAR_FIELDS_BEFORE_VALUES + static_cast<std::size_t>(*count) + 1 : 0;
}

}  // namespace

StandInReports::StandInReports(BackendStandIn& owner) : backend(owner) {
    // With a fixed count, the shape covers what lies between token and check value: 11 fields less
    // those two leave the nine letters here. Shape and count have to change together.
    backend.Serve("api",
                  [this](const StandInForm& form) { return Take(form, "api", true, PLAYER_INFO_FIELDS, "bbbbnnbbb"); });
    backend.Serve("adi", [this](const StandInForm& form) { return Take(form, "adi", true, DEV_INFO_FIELDS, "bbbb"); });
    backend.Serve("pib", [this](const StandInForm& form) { return Take(form, "pib", true, BUY_FIELDS, "bnn"); });
    backend.Serve("pvcb", [this](const StandInForm& form) { return Take(form, "pvcb", true, BUY_FIELDS, "bnn"); });
    backend.Serve("aps", [this](const StandInForm& form) { return Take(form, "aps", true, STATS_FIELDS, "bnnnn"); });
    backend.Serve("pisl", [this](const StandInForm& form) { return Take(form, "pisl", false, SESSION_FIELDS, "bnn"); });
    backend.Serve("pivar",
                  [this](const StandInForm& form) { return Take(form, "pivar", false, VarFields(form), "bbn"); });
    backend.Serve("puvar",
                  [this](const StandInForm& form) { return Take(form, "puvar", false, VarFields(form), "bbn"); });
}

std::vector<StandInReports::Report> StandInReports::Reports() const {
    const std::scoped_lock hold(lock);
    return reports;
}

void StandInReports::FailNext(int count) {
    const std::scoped_lock hold(lock);
    failing = count;
}

std::string StandInReports::Take(const StandInForm& form, std::string op, bool withToken, std::size_t fieldCount,
                                 std::string_view shape) {
    const bool holds = withToken ? backend.DtHolds(form, fieldCount)
                                 : form.Fields().size() == fieldCount && BackendStandIn::CheckValueHolds(form.Dt());
    if (!holds) {
        return backend.Refuse("Invalid report");
    }
    Report report{std::move(op), {}};
    const std::vector<std::string_view>& fields = form.Fields();
    const std::size_t first = withToken ? 1 : 0;
    for (std::size_t index = first; index + 1 < fields.size(); ++index) {
        const std::size_t place = index - first;
        // For "pivar" with two values, places 0 and 1 are texts, 2 is the count, and 3 and 4 lie
        // past the shape and are texts again.
        const bool base64 = place >= shape.size() || shape[place] == 'b';
        const Result<std::string> decoded = StringUtil::DecodeFrom64(fields[index]);
        // A plain number may fail to decode, which matters only for a text. Returning here keeps
        // nothing of the report and leaves the failing count as it was.
        if (base64 && !decoded) {
            return backend.Refuse("A text is not base64");
        }
        report.fields.emplace_back(base64 ? *decoded : std::string(fields[index]));
    }
    const std::scoped_lock hold(lock);
    // Kept before the failure is decided, so a report sent again after that error is stored twice.
    reports.push_back(std::move(report));
    if (failing > 0) {
        --failing;
        return BackendStandIn::Tagged("[err]", "Report refused", "[/err]");
    }
    return BackendStandIn::Tagged("[res]", "ok", "[/res]");
}

}  // namespace vallundo
