#pragma once

#include "engine/platform/date_time.h"
#include "online/commands/backend_command.h"

namespace vallundo {

/// Today's date on the backend ("gd"), as 8 digits in "[date]" tags. It needs no token and knows no error answer.
class CmdGetServerDate {
public:
    static void GetDate(CorvaluneRes cbfn);
    static void Update();
};

/// The current daily offer ("do"): the token alone, the offer text in base64 inside "[do]" tags.
class CmdGetOfferDO {
public:
    static void GetOffer(const std::string& token, CorvaluneRes cbfn);
    static void Update();
};

/// The daily offer of a given day ("dobd"), answered as "do" is.
class CmdGetOfferByDateDO {
public:
    static void GetOfferByDate(const std::string& token, DateTime date, CorvaluneRes cbfn);
    static void Update();
};

}  // namespace vallundo
