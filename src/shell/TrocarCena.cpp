/*
 * Loads the scene named in NomeDaCena when SwitchScene is called.
 */
#include "shell/TrocarCena.hpp"

#include "platform/scene/World.hpp"

void TrocarCena::SwitchScene() { world().scenes().load(NomeDaCena); }
