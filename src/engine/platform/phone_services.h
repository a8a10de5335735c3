#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/handler.h"
#include "engine/platform/date_time.h"

namespace vallundo {

// What only a phone's platform offers. Each class is its own desktop form, which answers "not available"; a port or a
// test installs a subclass.

class Advertising {
public:
    enum class Notice { Initialized, Loaded, FailedToLoad, Shown, Dismissed, FailedToShow };

    static Advertising& Current();
    static void Install(std::unique_ptr<Advertising> service);

    virtual ~Advertising() = default;

    virtual void Initialize(std::string_view /*appId*/, bool /*testMode*/) {}
    virtual void RequestConsent() {}
    /// Of the one full-screen ad that is held at a time.
    virtual void LoadAd(std::string_view /*adId*/) { Noticed.Raise(Notice::FailedToLoad); }
    virtual bool IsAdAvailable() const { return false; }
    virtual void ShowAd() { Noticed.Raise(Notice::FailedToShow); }

    /// May be raised inside the call that causes it.
    HandlerList<Notice> Noticed;
};

/// The platform's own accounts, leaderboards and achievements. An answer may come inside the call that asks for it.
class GameServices {
public:
    struct Score {
        std::string BoardId;
        std::string UserId;
        int Rank = 0;
        int Value = 0;
        DateTime Date;
    };

    struct Achievement {
        std::string Id;
        float PercentCompleted = 0.0f;
        bool Completed = false;
        bool Hidden = false;
        DateTime LastReported;
    };

    static GameServices& Current();
    static void Install(std::unique_ptr<GameServices> service);

    virtual ~GameServices() = default;

    virtual bool IsAvailable() const { return false; }
    virtual void Authenticate(Handler<bool> done) { done(false); }
    virtual bool IsAuthenticated() const { return false; }
    /// Empty while nobody is signed in.
    virtual std::string UserId() const { return {}; }
    virtual std::string UserName() const { return {}; }

    virtual void ReportScore(std::string_view /*boardId*/, int /*score*/, Handler<bool> done) { done(false); }
    virtual void LoadScores(std::string_view /*boardId*/, Handler<const std::vector<Score>&> done) { done({}); }
    virtual void ShowLeaderboards() {}

    virtual void ReportProgress(std::string_view /*id*/, float /*percent*/, Handler<bool> done) { done(false); }
    virtual void LoadAchievements(Handler<const std::vector<Achievement>&> done) { done({}); }
    virtual void ShowAchievements() {}
};

}  // namespace vallundo
