#pragma once
#include "platform/scene/Scene.hpp"

namespace content {

// The workshop "oficina" on its own: the stored bike on the stand in its saved paint, and the
// workshop panel (control mode, mirror, top case, paint), open from the start. Its control
// sets are previews.
void buildOficina(platform::Scene& scene);

}  // namespace content
