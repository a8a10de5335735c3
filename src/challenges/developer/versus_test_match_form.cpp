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

constexpr float WIDE_FIELD = 300.0f;
constexpr float FIELD = 100.0f;
constexpr float GAP = 3.0f;
constexpr float LABEL_PADDING = 4.0f;  ///< So that a label as wide as its text does not wrap its last letter.
constexpr float BUTTON_PADDING = 16.0f;
// The send row, six labelled fields and a button, is about 1,130 pixels long: drawn this much smaller it stays
// clear of the forms' index on a screen 1280 wide.
constexpr float FORM_SCALE = 0.9f;

/// Places controls one after another along one row of the form.
class Across {
public:
    Across() : row(Overlay::NextRow()), left(row.x) {}

    Rect Next(float width) {
        const Rect place{left, row.y, width, row.height};
        left += width + GAP;
        return place;
    }

    /// A label as wide as its text, then its text field.
    void Field(std::string_view label, std::string& value, float width = FIELD) {
        Overlay::Label(Next(Overlay::TextWidth(label) + LABEL_PADDING), label);
        Overlay::TextField(Next(width), value);
    }

    bool Button(std::string_view text) {
        return Overlay::Button(Next(Overlay::TextWidth(text) + BUTTON_PADDING), text);
    }

private:
    Rect row;
    float left;
};

/// A field of a number: the number takes the text whenever the text reads as one, and keeps its last value else.
struct NumberField {
    std::string text;
    int value;

    explicit NumberField(int initial) : text(std::to_string(initial)), value(initial) {}

    void Draw(Across& row, std::string_view label) {
        row.Field(label, text);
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
        Overlay::BeginScale(FORM_SCALE);
        Overlay::BeginArea({10.0f, 10.0f, 1200.0f, 560.0f});
        DrawPlayer();
        DrawQueries();
        DrawSend();
        DrawReply();
        if (Overlay::Button(Overlay::NextRow(), "Remove Finished Match")) {
            RemoveFinishedMatch();
        }
        Overlay::EndArea();
        Overlay::EndScale();
    }

private:
    /// The test player is the configuration's that sits beside the match manager, kept from the start-up scene.
    void DrawPlayer() {
        if (!VersusMatchDataManager::IsAvailable()) {
            return;
        }
        MirtelConfig* config = VersusMatchDataManager::Instance()->GetComponent<MirtelConfig>();
        if (config != nullptr) {
            Across().Field("PlayerId:", config->editorTestPlayerName, WIDE_FIELD);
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
        Across row;
        row.Field("MatchId:", matchId);
        row.Field("VersusId:", versusId);
        seed.Draw(row, "Seed:");
        row.Field("ReceiverId:", receiverId);
        senderTimeMs.Draw(row, "Send Time Ms:");
        senderRetries.Draw(row, "Send Retries:");
        if (row.Button("Send Match")) {
            SendMatch();
        }
    }

    void DrawReply() {
        Across row;
        receiverTimeMs.Draw(row, "Receiver Time Ms:");
        receiverRetries.Draw(row, "Receiver Retries:");
        if (row.Button("Reply Match")) {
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
