#include "support/stand_in_social.h"

#include <functional>

#include "engine/base/text.h"
#include "engine/render/texture.h"

namespace vallundo {
namespace {

const StandInArea::Registration REGISTRATION([](BackendStandIn& backend) {
    return std::make_unique<StandInSocial>(backend);
});

std::string PngOf(const Texture& picture) {
    const Bytes file = picture.EncodePng();
    return std::string(AsText(file));
}

Color32 ColourOf(std::string_view id) {
    const std::size_t hash = std::hash<std::string_view>()(id);
    return {static_cast<std::uint8_t>(hash), static_cast<std::uint8_t>(hash >> 8),
            static_cast<std::uint8_t>(hash >> 16), 255};
}

}  // namespace

StandInSocial::StandInSocial(BackendStandIn& backend) {
    backend.ServeDownloads("graph", [this](const std::string& path) { return Picture(path); });
}

int StandInSocial::Downloads(const std::string& id) const {
    const std::scoped_lock hold(lock);
    const auto found = downloads.find(id);
    return found != downloads.end() ? found->second : 0;
}

std::optional<std::string> StandInSocial::Picture(const std::string& path) {
    const std::string id(Split(path, '/').front());
    {
        const std::scoped_lock hold(lock);
        ++downloads[id];
    }
    if (id.starts_with("missing")) {
        return std::nullopt;
    }
    if (id.starts_with("garbage")) {
        return std::string(512, '\x7f');
    }
    const int side = id.starts_with("huge") ? HUGE_SIDE : PICTURE_SIDE;
    return PngOf(Texture(side, side, ColourOf(id)));
}

}  // namespace vallundo
