#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/result.h"
#include "engine/math/color.h"
#include "engine/render/gl/gpu_object.h"

namespace vallundo {

/// A picture, loaded from a PNG file or filled at run time. Row 0 is the bottom. Changes show when it is next drawn.
/// Whether it repeats or is clamped at its edges is up to the shader.
///
/// A loaded picture reads its pixels from the file when they are first asked for, and lets go of them again once the
/// driver holds them, for as long as nobody changes them; one filled or changed at run time keeps them.
class Texture {
public:
    static bool Exists(std::string_view path);
    /// Shared by all who load it, and freed when the last of them lets go. Null, with a logged error, when it is
    /// missing or damaged.
    static std::shared_ptr<Texture> Load(std::string_view path);
    /// So that the next Load reads the file again.
    static void ForgetLoaded();

    /// A PNG or JPEG held in memory, such as a download. Fails when the bytes are no picture, or when either side of
    /// the picture is beyond `largestSide` pixels, which is checked before anything is decoded.
    static Result<std::shared_ptr<Texture>> Decode(ByteView bytes, int largestSide);

    Texture(int pixelWidth, int pixelHeight, Color32 fill = {});

    std::string Name;  ///< Of a loaded one: its file's name, without folder and extension.

    int Width() const { return width; }
    int Height() const { return height; }

    /// Outside the picture, reading answers the nearest pixel and writing does nothing.
    Color32 Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);

    /// Row by row, from the bottom left.
    std::span<const Color32> Pixels() const;
    /// The same to write into; ask again for each later change.
    std::span<Color32> EditPixels();

    /// `file` is a place on disk, not an asset's path.
    Status SavePng(const std::string& file) const;
    /// The PNG file's bytes.
    Bytes EncodePng() const;

private:
    friend class Device;

    /// Of a file whose pixels are read when they are first asked for.
    Texture(int pixelWidth, int pixelHeight, std::string_view file);

    /// Reads the file for pixels not yet read, or let go.
    void RestorePixels() const;
    /// Once uploaded: whether the pixels can be let go, to be read again from the file.
    bool CanReleasePixels() const { return !sourcePath.empty(); }
    /// Hands the pixels over to be uploaded, and leaves none behind.
    std::vector<Color32> TakePixels() const;

    int width;
    int height;
    mutable std::vector<Color32> pixels;
    std::string sourcePath;  ///< Of a loaded picture, while it is as its file holds it.
    mutable GpuObject uploaded{GpuObject::Kind::Texture};
    mutable bool changed = true;
};

}  // namespace vallundo
