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
constexpr int CHANNELS = sizeof(Color32);

TextMap<std::weak_ptr<Texture>> loaded;

/// Files hold the top row first.
void CopyFlipped(const void* from, void* to, int width, int height) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * CHANNELS;
    for (int row = 0; row < height; ++row) {
        std::memcpy(static_cast<char*>(to) + row * rowBytes,
                    static_cast<const char*>(from) + (height - 1 - row) * rowBytes, rowBytes);
    }
}

/// Null when the bytes are no picture.
std::shared_ptr<Texture> DecodePicture(ByteView bytes) {
    int width = 0;
    int height = 0;
    int fileChannels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(bytes.data(), Count(bytes), &width, &height, &fileChannels, CHANNELS), &stbi_image_free);
    if (!decoded) {
        return nullptr;
    }
    const auto texture = std::make_shared<Texture>(width, height);
    CopyFlipped(decoded.get(), texture->EditPixels().data(), width, height);
    return texture;
}

Result<std::shared_ptr<Texture>> Read(std::string_view path) {
    const Result<Bytes> file = Resources::ReadBytes(path, EXTENSION);
    if (!file) {
        return file.Error();
    }
    const std::shared_ptr<Texture> texture = DecodePicture(*file);
    if (!texture) {
        return Fail("{}{} is damaged", path, EXTENSION);
    }
    texture->Name = Split(path, '/').back();
    return texture;
}

}  // namespace

bool Texture::Exists(std::string_view path) {
    return Resources::Exists(path, EXTENSION);
}

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
    if (const auto found = loaded.find(path); found != loaded.end() && !found->second.expired()) {
        return found->second.lock();
    }
    const Result<std::shared_ptr<Texture>> texture = Read(path);
    if (!texture) {
        Log::Error("{}", texture.Error().Message);
        return nullptr;
    }
    loaded[std::string(path)] = *texture;
    return *texture;
}

void Texture::ForgetLoaded() {
    loaded.clear();
}

Result<std::shared_ptr<Texture>> Texture::Decode(ByteView bytes, int largestSide) {
    int width = 0;
    int height = 0;
    int fileChannels = 0;
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        stbi_info_from_memory(bytes.data(), Count(bytes), &width, &height, &fileChannels) == 0) {
        return Fail("The picture cannot be read");
    }
    if (width > largestSide || height > largestSide) {
        return Fail("The picture is {} by {} pixels, more than {} allow", width, height, largestSide);
    }
    std::shared_ptr<Texture> texture = DecodePicture(bytes);
    if (!texture) {
        return Fail("The picture is damaged");
    }
    return texture;
}

Texture::Texture(int pixelWidth, int pixelHeight, Color32 fill)
    : width(std::max(pixelWidth, 1)),
      height(std::max(pixelHeight, 1)),
      pixels(static_cast<std::size_t>(width) * height, fill) {}

Color32 Texture::Pixel(int x, int y) const {
    return pixels[Clamp(y, 0, height - 1) * width + Clamp(x, 0, width - 1)];
}

void Texture::SetPixel(int x, int y, Color32 color) {
    if (x >= 0 && x < width && y >= 0 && y < height) {
        EditPixels()[y * width + x] = color;
    }
}

std::span<Color32> Texture::EditPixels() {
    changed = true;
    return pixels;
}

Status Texture::SavePng(const std::string& file) const {
    const Bytes encoded = EncodePng();
    std::ofstream stream(file, std::ios::binary);
    stream.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
    stream.close();
    return !encoded.empty() && stream ? Status() : Fail("{} cannot be written", file);
}

Bytes Texture::EncodePng() const {
    std::vector<Color32> topFirst(pixels.size());
    CopyFlipped(pixels.data(), topFirst.data(), width, height);
    Bytes file;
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
