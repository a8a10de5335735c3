// Forms that a developer adds to a scene to try the save game and the scramblers by hand. They show with --developer.

#include "core/crypto/crypt_aes.h"
#include "core/save/game_data.h"
#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/data/xml.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "engine/render/overlay.h"
#include "engine/scene/scene_object.h"

namespace vallundo {
namespace {

constexpr Rect SMALL_FORM{10.0f, 10.0f, 300.0f, 200.0f};

bool RowButton(std::string_view text) {
    return Overlay::Button(Overlay::NextRow(), text);
}

/// The value, or an empty one after logging why there is none.
template <class T>
T ValueOrLog(const Result<T>& result) {
    if (!result) {
        Log::Warning("{}", result.Error().Message);
    }
    return result ? *result : T();
}

}  // namespace

/// Two save games side by side, each as on a device of its own. They use the player's own place in the preferences and
/// in the cloud, so run it with a --data-dir that is made for it.
class GameDataTester final : public Component {
public:
    void DrawDebugOverlay() override {
        panels[0].Draw(10.0f);
        panels[1].Draw(522.0f);
    }

private:
    struct Panel {
        void Draw(float left) {
            Overlay::BeginArea({left, 10.0f, 492.0f, 748.0f});
            if (data) {
                DrawActions();
            } else {
                DrawSetUp();
            }
            Overlay::EndArea();
        }

        void DrawSetUp() {
            Overlay::TextField(Overlay::NextRow(), deviceKey);
            if (RowButton("Initialize")) {
                data = std::make_unique<GameData>(Settings::Get("testerSaveKey"), deviceKey);
            }
        }

        void DrawActions() const {
            if (RowButton("Load")) {
                data->Load();
            }
            if (RowButton("Save")) {
                data->Save();
            }
            if (RowButton("Write to Server")) {
                data->ForceWriteToServer();
            }
            if (RowButton("Sync")) {
                data->Sync(OnWebDataStoreRes());
            }
        }

        std::string deviceKey;
        std::unique_ptr<GameData> data;
    };

    std::array<Panel, 2> panels;
};

/// Logs which save games the previous build's preference file holds: for each entry of one, the node that follows
/// its start, which is its text unless the entry is empty. The save text itself stays masked.
class PreviousPreferencesTester final : public Component {
    void OnFirstFrame() override {
        const Result<std::string> text = ReadFile(Settings::Get("migrationFile"));
        const std::vector<XmlNode> nodes = ValueOrLog(text ? ParseXmlNodes(*text) : text.Error());
        for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
            if (IsSaveGameEntry(nodes[i])) {
                LogNode(nodes[i + 1]);
            }
        }
    }

    static bool IsSaveGameEntry(const XmlNode& node) {
        return node.NodeType == XmlNode::Type::Element && node.Name == "string" &&
               node.FindAttribute("name").value_or("").starts_with("GameData");
    }

    static void LogNode(const XmlNode& node) {
        Log::Info("{} {} {}", XmlNodeTypeName(node.NodeType), node.Name, StringUtil::Masked(node.Value));
    }
};

class ByteArrayTester final : public Component {
public:
    void DrawDebugOverlay() override {
        Overlay::BeginArea(SMALL_FORM);
        Overlay::Label(Overlay::NextRow(), text);
        if (RowButton("Set Byte Array")) {
            bytes = StringUtil::ASCIIGetBytes(text);
        }
        if (RowButton("Clean")) {
            text.clear();
        }
        if (RowButton("Set String")) {
            text = StringUtil::ASCIIGetString(bytes);
        }
        Overlay::EndArea();
    }

private:
    std::string text = "hola";
    Bytes bytes;
};

/// Takes a text and some bytes there and back, into the log.
class CryptAESTest final : public Component {
public:
    void DrawDebugOverlay() override {
        Overlay::BeginArea(SMALL_FORM);
        if (RowButton("Test")) {
            enc = ValueOrLog(CryptAES::Encrypt(SAMPLE));
            Log::Info("{}", enc);
        }
        if (RowButton("Test 2")) {
            dec = ValueOrLog(CryptAES::Decrypt(enc));
            Log::Info("{}", dec);
        }
        if (RowButton("Test 3")) {
            arr = ValueOrLog(CryptAES::Encrypt(AsBytes("Hola a todos")));
        }
        if (RowButton("Test 4")) {
            Log::Info("{}", StringUtil::ASCIIGetString(ValueOrLog(CryptAES::Decrypt(arr))));
        }
        Overlay::EndArea();
    }

private:
    static constexpr std::string_view SAMPLE =
        "Pimo stood at the top of the mountain and looked down. The snow was fresh, the pines were still, and nothing "
        "moved but one saw blade far below. He tightened his scarf, pulled his goggles over his eyes and pushed off. "
        "The first bend came fast and the second came faster. He cleared a fence, a pit and a puzzled penguin, and he "
        "gathered every golden skull that lay on the way. Behind him something tall and purple had begun to follow, "
        "in no hurry at all, for it had seen many riders come down this slope and none of them ever twice.";

    std::string enc;
    std::string dec;
    Bytes arr;
};

REGISTER_COMPONENT(GameDataTester);
REGISTER_COMPONENT(PreviousPreferencesTester);
REGISTER_COMPONENT(ByteArrayTester);
REGISTER_COMPONENT(CryptAESTest);

}  // namespace vallundo
