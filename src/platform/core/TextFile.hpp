#pragma once
#include <cstddef>
#include <string>

namespace platform {

// Reads a whole data file (a script, a tuning file) into memory, refusing what a data file
// cannot be: a folder, a device or pipe (/dev/zero never ends), or a file larger than
// `maxBytes`. On failure returns false and sets `error` to the reason, without the path
// ("is a folder, not a file", "is larger than the 64 MB limit", ...).
bool readTextFile(const std::string& path, size_t maxBytes, std::string& text, std::string& error);

}  // namespace platform
