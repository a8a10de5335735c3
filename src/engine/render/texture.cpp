/*
 * Keeps pictures whose pixels may be absent until someone needs them. Load reads a file but
 * decodes only its header, and the methods that need pixels first call RestorePixels, which
 * decodes the file again if they are gone. EditPixels cuts the tie to the file, after which the
 * pixels in memory are the only copy. Pictures from Decode or the public constructor have no such
 * tie from the start.
 */
#include "engine/render/texture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>
#include <fstream>
#include <limits>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/math/scalar.h"
#include "engine/resources/resources.h"

namespace vallundo {
namespace {

constexpr std::string_view EXTENSION = ".png";
// Serves both as the bytes of a pixel and as the channel count asked of stb, so Color32 has to
// stay one byte per channel.
constexpr int CHANNELS = sizeof(Color32);

// Weak, so that the map keeps no picture alive; an expired entry stays until a later Load replaces
// it or ForgetLoaded clears it.
TextMap<std::weak_ptr<Texture>> loaded;

/// Files hold the top row first.
void CopyFlipped(const void* from, void* to, int width, int height) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * CHANNELS;
    for (int row = 0; row < height; ++row) {
        // With a height of 3, row 0 comes from row 2, and row 2 from row 0. The two buffers must
        // not overlap.
        std::memcpy(static_cast<char*>(to) + row * rowBytes,
                    static_cast<const char*>(from) + (height - 1 - row) * rowBytes, rowBytes);
    }
}

struct PictureSize {
    int width = 0;
    int height = 0;
};

/// Read from the file's header alone; empty when the bytes are no picture.
std::optional<PictureSize> SizeOf(ByteView bytes) {
    PictureSize size;
    int fileChannels = 0;
    // stb takes the length as an int, so a longer buffer is turned away before its size is
    // narrowed.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        stbi_info_from_memory(bytes.data(), Count(bytes), &size.width, &size.height, &fileChannels) == 0) {
        return std::nullopt;
    }
    return size;
}

/// The bottom row first; empty when the bytes are no picture of that size.
std::vector<Color32> DecodePixels(ByteView bytes, PictureSize size) {
    PictureSize decodedSize;
    int fileChannels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(bytes.data(), Count(bytes), &decodedSize.width, &decodedSize.height, &fileChannels,
                              CHANNELS),
        &stbi_image_free);
    // The caller sizes its picture by an earlier look at the header; a file replaced since then
    // may decode to other sides, which would break the row copy below.
    if (!decoded || decodedSize.width != size.width || decodedSize.height != size.height) {
        return {};
    }
    std::vector<Color32> pixels(static_cast<std::size_t>(size.width) * size.height);
    CopyFlipped(decoded.get(), pixels.data(), size.width, size.height);
    return pixels;
}

}  // namespace

bool Texture::Exists(std::string_view path) {
    return Resources::Exists(path, EXTENSION);
}

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
    if (const auto found = loaded.find(path); found != loaded.end() && !found->second.expired()) {
        return found->second.lock();
    }
    const Result<Bytes> file = Resources::ReadBytes(path, EXTENSION);
    if (!file) {
        Log::Error("{}", file.Error().Message);
        return nullptr;
    }
    const std::optional<PictureSize> size = SizeOf(*file);
    if (!size) {
        Log::Error("{}{} is damaged", path, EXTENSION);
        return nullptr;
    }
    // The constructor for files is private, out of make_shared's reach. It leaves the pixels
    // empty, and the path marks them as still to be read.
    std::shared_ptr<Texture> texture(new Texture(size->width, size->height, path));
    texture->Name = Split(path, '/').back();
    loaded[std::string(path)] = texture;
    return texture;
}

void Texture::ForgetLoaded() {
    loaded.clear();
}

Result<std::shared_ptr<Texture>> Texture::Decode(ByteView bytes, int largestSide) {
    const std::optional<PictureSize> size = SizeOf(bytes);
    if (!size) {
        return Fail("The picture cannot be read");
    }
    if (size->width > largestSide || size->height > largestSide) {
        return Fail("The picture is {} by {} pixels, more than {} allow", size->width, size->height, largestSide);
    }
    std::vector<Color32> pixels = DecodePixels(bytes, *size);
    if (pixels.empty()) {
        return Fail("The picture is damaged");
    }
    const auto texture = std::make_shared<Texture>(size->width, size->height);
    texture->pixels = std::move(pixels);
    return texture;
}

// Sides below 1 become 1, so there is a pixel to clamp to. The pixel count uses the raised sides,
// which relies on width and height being declared before pixels.
Texture::Texture(int pixelWidth, int pixelHeight, Color32 fill)
    : width(std::max(pixelWidth, 1)),
      height(std::max(pixelHeight, 1)),
      pixels(static_cast<std::size_t>(width) * height, fill) {}

Texture::Texture(int pixelWidth, int pixelHeight, std::string_view file)
    : width(pixelWidth), height(pixelHeight), sourcePath(file) {}

void Texture::RestorePixels() const {
    if (!pixels.empty() || sourcePath.empty()) {
        return;
    }
    const Result<Bytes> file = Resources::ReadBytes(sourcePath, EXTENSION);
    pixels = file ? DecodePixels(*file, {width, height}) : std::vector<Color32>();
    if (pixels.empty()) {
        Log::Error("{}{} is damaged, or changed while the game ran", sourcePath, EXTENSION);
        // Blank pixels of the full size keep indexing by width and height valid, and spare later
        // readers another try at the file while they are held.
        pixels.assign(static_cast<std::size_t>(width) * height, Color32{});
    }
}

std::vector<Color32> Texture::TakePixels() const {
    RestorePixels();
    // The emptied vector is what tells RestorePixels to read a loaded picture's file again. Spans
    // handed out earlier no longer hold.
    return std::exchange(pixels, {});
}

std::span<const Color32> Texture::Pixels() const {
    RestorePixels();
    return pixels;
}

Color32 Texture::Pixel(int x, int y) const {
    RestorePixels();
    return pixels[Clamp(y, 0, height - 1) * width + Clamp(x, 0, width - 1)];
}

void Texture::SetPixel(int x, int y, Color32 color) {
    if (x >= 0 && x < width && y >= 0 && y < height) {
        // Reached only for a pixel inside, so a write that does nothing neither marks a change nor
        // cuts the tie to the file.
        EditPixels()[y * width + x] = color;
    }
}

// The pixels must be restored before the path is cleared, as there is no file to read them from
// afterwards. The change is marked when the span is handed out, not when it is written to.
std::span<Color32> Texture::EditPixels() {
    RestorePixels();
    changed = true;
    sourcePath.clear();
    return pixels;
}

Status Texture::SavePng(const std::string& file) const {
    const Bytes encoded = EncodePng();
    std::ofstream stream(file, std::ios::binary);
    stream.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
    // Closing flushes what is still buffered, so that a late write error shows in the stream's
    // state below.
    stream.close();
    return !encoded.empty() && stream ? Status() : Fail("{} cannot be written", file);
}

Bytes Texture::EncodePng() const {
    RestorePixels();
    std::vector<Color32> topFirst(pixels.size());
    CopyFlipped(pixels.data(), topFirst.data(), width, height);
    Bytes file;
    // Appends, because stb may hand over the file in several pieces.
    const auto write = [](void* target, void* bytes, int count) {
        Bytes& into = *static_cast<Bytes*>(target);
        const auto* from = static_cast<const std::uint8_t*>(bytes);
        into.insert(into.end(), from, from + count);
    };
    if (stbi_write_png_to_func(write, &file, width, height, CHANNELS, topFirst.data(), 0) == 0) {
        file.clear();
    }
    return file;
}

}  // namespace vallundo
