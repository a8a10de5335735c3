#pragma once

#include <string_view>

#include "engine/base/handler.h"

namespace vallundo {

/// What an earlier request hears when a later one of the same client has taken its place.
inline constexpr std::string_view TAKEN_OVER = "A later request took this one's place";

/// The step of a backend client that runs one request at a time, fetching a fresh token first, when a request comes
/// while an earlier one still runs: the later request takes over. Its callback and values are kept already.
///
/// A token on its way (`tokenComing`) serves it, since the token's answer reads the client's next step: asking again
/// would answer it twice. Otherwise a command already sent is the earlier request's and is no longer polled, and
/// `getToken` starts afresh. Then `answerDisplaced` tells the earlier caller false, who would otherwise wait for ever,
/// as its callback has been replaced; it runs last, so that it may start yet another request.
template <class CurCmd>
void TakeOverRequest(CurCmd& curCmd, bool tokenComing, const Handler<>& getToken, const Handler<>& answerDisplaced) {
    if (!tokenComing) {
        curCmd = CurCmd::NONE;
        getToken();
    }
    answerDisplaced();
}

}  // namespace vallundo
