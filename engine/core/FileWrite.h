#pragma once
// Files the game writes whole (the runner's dump, screenshots): written next to their
// place under a temporary name, flushed to the disk, then renamed over the old file.
// A failure or a kill at any moment leaves the old file as it was, never a cut one.
#include <string>
#include <string_view>

namespace eng {

// False, with the reason, when the file could not be written; the old one is untouched.
bool writeFileWhole(const std::string& path, std::string_view bytes, std::string& error);

} // namespace eng
