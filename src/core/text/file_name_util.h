#pragma once

#include <string>
#include <string_view>

/// The pieces of a path. Its last "/" parts it, or its last "\" when it has no "/". Views point into the path.
namespace vallundo::FileNameUtil {

/// Empty when there is no separator.
std::string_view GetFilePath(std::string_view path);
std::string_view GetFileName(std::string_view path);

// These three answer the whole text when it has no dot.

/// All BUT the extension.
std::string_view ExtractFileExt(std::string_view path);
/// With its dot.
std::string_view GetFileExt(std::string_view path);
std::string ChangeFileExt(std::string_view path, std::string_view extension);

}  // namespace vallundo::FileNameUtil
