/*
 * Serves a generated picture for a friend id and counts how often that id was asked for. The start
 * of the id picks the kind of answer, so a test chooses a failure by naming the friend. Downloads
 * reads the same counters under the same lock.
 */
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
    // The low three bytes become red, green and blue. std::hash promises equal results only within
    // one run, so a test can compare pictures but not expect a fixed colour.
    const std::size_t hash = std::hash<std::string_view>()(id);
    return {static_cast<std::uint8_t>(hash), static_cast<std::uint8_t>(hash >> 8),
            static_cast<std::uint8_t>(hash >> 16), 255};
}

/// A round face of that colour with two eyes, on a clear ground.
Texture Face(Color32 colour) {
    Texture face(StandInSocial::PICTURE_SIDE, StandInSocial::PICTURE_SIDE);
    // For 32 pixels this is 15.5, between the two centre pixels, so the disc is even on both sides
    // and leaves the outermost rows and columns untouched.
    const float middle = static_cast<float>(StandInSocial::PICTURE_SIDE - 1) / 2.0f;
    for (int y = 0; y < face.Height(); ++y) {
        for (int x = 0; x < face.Width(); ++x) {
            const float dx = static_cast<float>(x) - middle;
            const float dy = static_cast<float>(y) - middle;
            if (dx * dx + dy * dy <= middle * middle) {
                face.SetPixel(x, y, colour);
            }
        }
    }
    // This is row 20; an eye is two pixels wide, at columns 9 and 10 or at 20 and 21.
    const int eyeRow = StandInSocial::PICTURE_SIDE * 5 / 8;
    for (const int eyeColumn : {StandInSocial::PICTURE_SIDE / 3, StandInSocial::PICTURE_SIDE * 2 / 3}) {
        face.SetPixel(eyeColumn, eyeRow, {255, 255, 255, 255});
        face.SetPixel(eyeColumn - 1, eyeRow, {255, 255, 255, 255});
    }
    return face;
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
        // Counted before the kind is known, so a missing picture counts as well. The block frees
        // the lock before the picture is drawn and encoded.
        const std::scoped_lock hold(lock);
        ++downloads[id];
    }
    if (id.starts_with("missing")) {
        return std::nullopt;
    }
    if (id.starts_with("garbage")) {
        return std::string(512, '\x7f');
    }
    if (id.starts_with("huge")) {
        return PngOf(Texture(HUGE_SIDE, HUGE_SIDE, ColourOf(id)));
    }
    return PngOf(Face(ColourOf(id)));
}

}  // namespace vallundo
