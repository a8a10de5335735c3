// A developer form that drives the friend-match commands by hand. It shows with --developer.

#include <fmt/format.h>

#include "challenges/versus_match_data.h"
#include "challenges/versus_match_data_manager.h"
#include "challenges/versus_match_list_data_cache.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/overlay.h"
#include "engine/scene/scene_object.h"
#include "online/mirtel_config.h"

namespace vallundo {
namespace {

constexpr float LABEL_WIDTH = 140.0f;
constexpr float WIDE_FIELD = 300.0f;
constexpr float FIELD = 100.0f;

/// A label and its text field on one row.
void Field(std::string_view label, std::string& value, float width = FIELD) {
    const Rect row = Overlay::NextRow();
    Overlay::Label({row.x, row.y, LABEL_WIDTH, row.height}, label);
    Overlay::TextField({row.x + LABEL_WIDTH, row.y, width, row.height}, value);
}

/// A field of a number: the number takes the text whenever the text reads as one, and keeps its last value else.
struct NumberField {
    std::string text;
    int value;

    explicit NumberField(int initial) : text(std::to_string(initial)), value(initial) {}

    void Draw(std::string_view label) {
        Field(label, text);
        value = ParseInt(text).value_or(value);
    }
};

/// The held match of that id in the list, or null.
std::shared_ptr<VersusMatchData> FindIn(const VersusMatchList& matches, const std::string& id) {
    for (const std::shared_ptr<VersusMatchData>& match : matches) {
        if (match->MatchId == id) {
            return match;
        }
    }
    return nullptr;
}

}  // namespace

/// Reset the cache, ask for the lists and descriptions, and send, reply to or drop a match, with the values typed in.
class VersusTestMatchForm final : public Component {
public:
    void DrawDebugOverlay() override {
        Overlay::BeginArea({10.0f, 10.0f, 520.0f, 560.0f});
        DrawPlayer();
        DrawQueries();
        DrawSend();
        DrawReply();
        if (Overlay::Button(Overlay::NextRow(), "Remove Finished Match")) {
            RemoveFinishedMatch();
        }
        Overlay::EndArea();
    }

private:
    /// The test player is the configuration's that sits beside the match manager, kept from the start-up scene.
    void DrawPlayer() {
        if (!VersusMatchDataManager::IsAvailable()) {
            return;
        }
        MirtelConfig* config = VersusMatchDataManager::Instance()->GetComponent<MirtelConfig>();
        if (config != nullptr) {
            Field("PlayerId:", config->editorTestPlayerName, WIDE_FIELD);
        }
    }

    void DrawQueries() {
        if (Overlay::Button(Overlay::NextRow(), "Reset Cache")) {
            VersusMatchListDataCache::ResetCache();
        }
        if (Overlay::Button(Overlay::NextRow(), "Get Match List")) {
            VersusMatchDataManager::GetMatchesList([](bool ok, const std::shared_ptr<VersusMatchListData>& list) {
                if (ok) {
                    Log::Info("--- GET MATCH LIST OK! --- {}", list->ToJson());
                } else {
                    Log::Info("--- GET MATCH LIST ERROR! ---");
                }
            });
        }
        if (Overlay::Button(Overlay::NextRow(), "Get Received Matches Descriptions")) {
            VersusMatchDataManager::GetReceivedMatchesDescriptions([](bool ok, const VersusMatchList& matches) {
                if (!ok) {
                    Log::Info("--- GET RECEIVED MATCHES DESCRIPTIONS ERROR! ---");
                    return;
                }
                Log::Info("--- GET RECEIVED MATCHES DESCRIPTIONS OK! ---");
                for (const std::shared_ptr<VersusMatchData>& match : matches) {
                    Log::Info("{}", match->ToJson().ToText());
                }
            });
        }
    }

    void DrawSend() {
        Field("MatchId:", matchId);
        Field("VersusId:", versusId);
        seed.Draw("Seed:");
        Field("ReceiverId:", receiverId);
        senderTimeMs.Draw("Send Time Ms:");
        senderRetries.Draw("Send Retries:");
        if (Overlay::Button(Overlay::NextRow(), "Send Match")) {
            SendMatch();
        }
    }

    void DrawReply() {
        receiverTimeMs.Draw("Receiver Time Ms:");
        receiverRetries.Draw("Receiver Retries:");
        if (Overlay::Button(Overlay::NextRow(), "Reply Match")) {
            ReplyMatch();
        }
    }

    void SendMatch() {
        auto match = std::make_shared<VersusMatchData>();
        match->MatchId = matchId;
        match->VersusId = versusId;
        match->Seed = seed.value;
        match->ReceiverId = receiverId;
        match->SenderEndTimeMs = senderTimeMs.value;
        match->SenderRetries = senderRetries.value;
        match->SetSenderDescription(GhostAvatarDescription());
        match->SetSenderPath(std::vector<GhostRecordedPosition>(3));
        VersusMatchDataManager::SendMatchToServer(match, {this, [this](bool ok, const std::string& id) {
                                                              if (!ok) {
                                                                  Log::Info("--- SEND MATCH ERROR! ---");
                                                                  return;
                                                              }
                                                              Log::Info("--- SEND MATCH OK! --- {}", id);
                                                              versusId = id;
                                                          }});
    }

    void ReplyMatch() {
        const std::shared_ptr<VersusMatchData> match =
            FindIn(VersusMatchListDataCache::GetMatchesList()->ReceivedMatches, matchId);
        if (match == nullptr) {
            Log::Error("no received match with id {} to reply", matchId);
            return;
        }
        match->ReceiverEndTimeMs = receiverTimeMs.value;
        match->ReceiverRetries = receiverRetries.value;
        VersusMatchDataManager::SendMatchReplyToServer(match, {this, [this, id = match->MatchId](bool ok) {
                                                                   if (!ok) {
                                                                       Log::Info("--- SEND MATCH REPLY ERROR! ---");
                                                                       return;
                                                                   }
                                                                   Log::Info("--- SEND MATCH REPLY OK! --- {}", id);
                                                                   versusId = id;
                                                               }});
    }

    void RemoveFinishedMatch() {
        const std::shared_ptr<VersusMatchData> match =
            FindIn(VersusMatchListDataCache::GetMatchesList()->FinishedMatches, matchId);
        if (match == nullptr) {
            Log::Error("no finished match with id {} to remove", matchId);
            return;
        }
        VersusMatchDataManager::RemoveFinishedMatches({match}, [](bool ok) {
            if (ok) {
                Log::Info("--- REMOVE FINISHED MATCHES OK! ---");
            } else {
                Log::Info("--- REMOVE FINISHED MATCHES ERROR! ---");
            }
        });
    }

    std::string matchId;
    std::string versusId = "versus33";
    NumberField seed{314};
    std::string receiverId = "test2";
    NumberField senderTimeMs{33};
    NumberField senderRetries{11};
    NumberField receiverTimeMs{333};
    NumberField receiverRetries{111};
};

REGISTER_COMPONENT(VersusTestMatchForm);

}  // namespace vallundo
