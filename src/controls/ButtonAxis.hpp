#pragma once

namespace TarvoScripts {

// One update of an input axis from a summed button (or truncated stick) value n: the axis
// smoothing toward 2 x n with the given sensitivity and gravity over `dt` seconds. The size of
// n only sets how fast the axis moves; the result stays within -1..1.
float buttonAxisUpdate(int n, float axis, float sensitivity, float gravity, float dt);

}  // namespace TarvoScripts
