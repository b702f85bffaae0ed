#pragma once
#include <vector>

#include "content/ShellUi.hpp"
#include "platform/render/Material.hpp"
#include "platform/scene/GameObject.hpp"

class oficinamoto;

namespace content {

// What the workshop works on: the paints of the scene's bikes (the shown bike's first), the
// shown bike's mirrors and top-case lid, and the control sets it shows and hides.
struct OficinaTargets {
  std::vector<platform::MaterialPtr> paints;
  platform::GameObject* mirrors = nullptr;
  platform::GameObject* lid = nullptr;  // hinge of a top case's lid; null when the bike has none
  std::vector<platform::GameObject*> controlSets;  // arrows, stick (two more are made, kept hidden)
};

// The save name of the bike paint's colour picker ("FCP_sc_PinturaMoto").
inline constexpr const char* kPaintSaveName = "PinturaMoto";

// The workshop: its component, the "OFICINA" button that opens it and the panel (built hidden)
// with the control mode, the mirror, the top case and the paint picker bound to the paints.
oficinamoto& buildOficinaPanel(shellui::Ui& ui, const OficinaTargets& targets);

}  // namespace content
