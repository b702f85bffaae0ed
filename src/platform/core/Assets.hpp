#pragma once
#include <string>
#include <string_view>

namespace platform {

// The folder of the game's data files (bike tuning, characters, translations, ...), found once:
//   1. the EMPINA_ASSETS environment variable, when set (tests, tools, modders);
//   2. share/empina/assets beside the executable's bin/ folder, when it exists (an installed
//      game, wherever its prefix);
//   3. the source tree's assets/ folder the build was made from (a developer's build).
const std::string& assetsRoot();

// assetsRoot() + "/" + relative; an absolute `relative` is returned as it is.
std::string assetPath(std::string_view relative);

}  // namespace platform
