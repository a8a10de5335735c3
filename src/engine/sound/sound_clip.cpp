/*
 * Turns an asset path into a clip that stays compressed in memory. The bytes are read and their
 * format checked once per path, and later callers share the same clip or the same null. Decoding
 * happens apart from this, from the bytes that the clip keeps.
 */
#include "engine/sound/sound_clip.h"

#include <map>

#include "engine/base/log.h"
#include "engine/resources/resources.h"

namespace vallundo {
namespace {

constexpr std::string_view EXTENSION = ".ogg";

Result<std::shared_ptr<SoundClip>> ReadClip(std::string_view path) {
    Result<Bytes> file = Resources::ReadBytes(path, EXTENSION);
    if (!file) {
        return file.Error();
    }
    const Result<SoundFormat> format = InspectVorbis(*file);
    if (!format) {
        return Fail("{}{}: {}", path, EXTENSION, format.Error().Message);
    }
    return std::make_shared<SoundClip>(std::move(*file), *format);
}

}  // namespace

bool SoundClip::Exists(std::string_view path) {
    return Resources::Exists(path, EXTENSION);
}

std::shared_ptr<SoundClip> SoundClip::Load(std::string_view path) {
    // A failure is remembered too, so that it is reported once.
    static std::map<std::string, std::shared_ptr<SoundClip>, std::less<>> loaded;
    if (const auto known = loaded.find(path); known != loaded.end()) {
        return known->second;
    }
    const Result<std::shared_ptr<SoundClip>> clip = ReadClip(path);
    if (!clip) {
        Log::Error("{}", clip.Error().Message);
    }
    // The cache owns a reference, so a clip is never unloaded, and a path that failed stays null
    // even if its file turns up later.
    return loaded[std::string(path)] = clip ? *clip : nullptr;
}

std::vector<std::int16_t> SoundClip::Decode() const {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(format.Frames) * format.Channels);
    // Cut to what was really decoded: a decoder that could not open gives an empty vector.
    samples.resize(OpenDecoder().Read(samples));
    return samples;
}

}  // namespace vallundo
