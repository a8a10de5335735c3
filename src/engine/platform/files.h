#pragma once

#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace vallundo {

// Files outside assets/. A failure names the file and the system's reason.

/// Far more than any of the game's data files holds.
constexpr std::size_t LONGEST_FILE_BYTES = 16 * 1024 * 1024;

bool FileExists(const std::string& path);
/// Only a plain file, or a link to one, of at most LONGEST_FILE_BYTES; anything else fails at once.
Result<std::string> ReadFile(const std::string& path);
/// Whatever happens meanwhile, a crash or a power cut too, the file is either the old one or the whole new one.
Status ReplaceFile(const std::string& path, std::string_view content);

}  // namespace vallundo
