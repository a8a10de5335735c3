/*
 * Cuts paths into folder, name and extension by searching from the end; the views it returns copy
 * nothing, so they are good only as long as the text behind the path.
 */
#include "core/text/file_name_util.h"

namespace vallundo::FileNameUtil {
namespace {

constexpr std::size_t NONE = std::string_view::npos;

std::size_t LastSeparator(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash != NONE ? slash : path.rfind('\\');
}

}  // namespace

std::string_view GetFilePath(std::string_view path) {
    const std::size_t separator = LastSeparator(path);
    return separator != NONE ? path.substr(0, separator) : std::string_view();
}

std::string_view GetFileName(std::string_view path) {
    const std::size_t separator = LastSeparator(path);
    // When the separator is the last character, substr starts at the full size, which is allowed
    // and gives an empty name.
    return separator != NONE ? path.substr(separator + 1) : path;
}

std::string_view ExtractFileExt(std::string_view path) {
    // Without a dot rfind gives npos, which substr takes as "up to the end", so the whole text
    // comes back with no check.
    return path.substr(0, path.rfind('.'));
}

std::string_view GetFileExt(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    return dot != NONE ? path.substr(dot) : path;
}

std::string ChangeFileExt(std::string_view path, std::string_view extension) {
    return path.find('.') != NONE ? std::string(ExtractFileExt(path)).append(extension) : std::string(path);
}

}  // namespace vallundo::FileNameUtil
