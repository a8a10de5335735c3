#pragma once

#include <string>

#include "engine/base/handler.h"

namespace vallundo {

/// Success and the payload, or failure and the reason.
using BackendRes = Handler<bool, const std::string&>;

/// A place that keeps one text record for each user. Every operation answers through its callback, at once when it
/// refuses, or else from a later frame.
class iDataStore {
public:
    virtual ~iDataStore() = default;

    virtual void OnActivated() = 0;
    virtual void OnDeactivated() = 0;
    virtual void Tick() = 0;
    /// (true, "") when the user has no record yet.
    virtual void ReadData(const std::string& username, BackendRes callback) = 0;
    virtual void WriteData(const std::string& username, const std::string& data, BackendRes callback) = 0;
    virtual void RemoveData(const std::string& username, BackendRes callback) = 0;
    virtual bool IsAvailable() const = 0;
    virtual bool IsUserAuthenticated() const = 0;
    virtual void SetTestUserName(const std::string& name) = 0;
};

}  // namespace vallundo
