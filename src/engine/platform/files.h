#pragma once

#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace vallundo {

// Files outside assets/. A failure names the file and the system's reason.

bool FileExists(const std::string& path);
Result<std::string> ReadFile(const std::string& path);
/// Whatever happens meanwhile, a crash or a power cut too, the file is either the old one or the whole new one.
Status ReplaceFile(const std::string& path, std::string_view content);

}  // namespace vallundo
