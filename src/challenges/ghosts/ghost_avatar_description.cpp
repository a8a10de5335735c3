/*
 * Turns a ghost's look into JSON or a text map and back, and checks its ids against the shop. One
 * table of keys and one of members, matched by index, serve both directions, so what is written
 * can be read again. The two banding speeds pass through Describe only: they are neither
 * serialized, nor compared, nor validated.
 */
#include "challenges/ghosts/ghost_avatar_description.h"

#include "core/text/json_table_utils.h"
#include "shop/catalog/item_info.h"
#include "shop/shop.h"

namespace vallundo {
namespace {

// Entry i names the member at index i of Ids, so both lists must change together: KEYS[3],
// "Snowboard", belongs to d.snowboard.
constexpr const char* KEYS[] = {"CharacterId", "Hat", "Scarf", "Snowboard", "Snowmobile", "Jetpack", "Bird"};

// A template, so that one list gives Deserialize writable pointers and Serialize, which is const,
// read-only ones. They point into d and must not outlive it.
template <class Description>
auto Ids(Description& d) {
    return std::array{&d.characterId, &d.hat, &d.scarf, &d.snowboard, &d.snowmobile, &d.jetpack, &d.bird};
}

template <class Kind>
bool IsKind(int id) {
    const std::shared_ptr<ItemInfo> item = Shop::Instance()->GetItem(id);
    // A null item and an item of another type both give false.
    return item != nullptr && dynamic_cast<const Kind*>(item.get()) != nullptr;
}

}  // namespace

void GhostAvatarDescription::Describe(Fields& fields) {
    fields.Add("characterId", characterId);
    fields.Add("hat", hat);
    fields.Add("scarf", scarf);
    fields.Add("snowboard", snowboard);
    fields.Add("snowmobile", snowmobile);
    fields.Add("jetpack", jetpack);
    fields.Add("bird", bird);
    fields.Add("speedBehindPlayer", speedBehindPlayer);
    fields.Add("speedAheadPlayer", speedAheadPlayer);
}

void GhostAvatarDescription::Deserialize(const Json& object) {
    const auto ids = Ids(*this);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        *ids[i] = JsonTableUtils::GetInt32(object, KEYS[i], 0);
    }
}

std::map<std::string, std::string> GhostAvatarDescription::Serialize() const {
    std::map<std::string, std::string> map;
    const auto ids = Ids(*this);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        map[KEYS[i]] = std::to_string(*ids[i]);
    }
    return map;
}

std::string GhostAvatarDescription::SerializeToJson() const {
    Json object{Json::Object{}};
    const auto ids = Ids(*this);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        object.Set(KEYS[i], std::to_string(*ids[i]));
    }
    return object.ToText();
}

bool GhostAvatarDescription::IsValid() const {
    if (!IsKind<AvatarInfo>(characterId) || !IsKind<GearInfo>(snowboard)) {
        return false;
    }
    // Here 0 is an empty slot and passes; the character and the snowboard above have no such
    // exemption.
    for (int id : {hat, scarf, jetpack, snowmobile, bird}) {
        if (id != 0 && !IsKind<GearInfo>(id)) {
            return false;
        }
    }
    return true;
}

bool GhostAvatarDescription::SameLook(const GhostAvatarDescription& other) const {
    return characterId == other.characterId && hat == other.hat && scarf == other.scarf &&
           snowboard == other.snowboard && snowmobile == other.snowmobile && jetpack == other.jetpack &&
           bird == other.bird;
}

}  // namespace vallundo
