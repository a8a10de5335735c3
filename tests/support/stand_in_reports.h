#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "support/backend_stand_in.h"

namespace vallundo {

/// The stand-in's player reports: every report that it took, with its text fields decoded.
class StandInReports final : public StandInArea {
public:
    struct Report {
        std::string op;
        std::vector<std::string> fields;  ///< The payload between the token (when there is one) and the check value.
    };

    explicit StandInReports(BackendStandIn& backend);

    std::vector<Report> Reports() const;
    /// Answers the next `count` reports with an error, after checking them as usual.
    void FailNext(int count);

private:
    /// `shape` tells, field by field after the token, 'b' for a text in base64 and 'n' for one sent as it is;
    /// the fields beyond it are texts.
    std::string Take(const StandInForm& form, std::string op, bool withToken, std::size_t fieldCount,
                     std::string_view shape);

    BackendStandIn& backend;
    mutable std::mutex lock;
    std::vector<Report> reports;
    int failing = 0;
};

}  // namespace vallundo
