#pragma once

#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace vallundo {

// Files outside assets/. A failure names the file and the system's reason.

/// Far more than any of the game's data files holds.
constexpr std::size_t LONGEST_FILE_BYTES = 16 * 1024 * 1024;

bool FileExists(const std::string& path);
/// The system says that nothing is there. A file that cannot even be looked at, as in a folder that this user may not
/// enter, is there but cannot be read.
bool IsMissing(const std::string& path);
/// Only a plain file, or a link to one, of at most LONGEST_FILE_BYTES; anything else fails at once.
Result<std::string> ReadFile(const std::string& path);
/// Whatever happens meanwhile, a crash or a power cut too, the file is either the old one or the whole new one.
/// Whatever stands in the way of its draft (path + ".new") is removed first; a folder that holds something is not, and
/// the write fails.
Status ReplaceFile(const std::string& path, std::string_view content);

/// Called before each step of ReplaceFile that changes the disk: clearing the draft, making it, writing it, syncing it
/// and renaming it. A test stops the program there to see what each moment leaves behind.
void SetBeforeFileChange(void (*hook)());

}  // namespace vallundo
