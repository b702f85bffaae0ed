#pragma once
#include "platform/core/Vec3.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

// A hinged lid (a top case, a trunk) that its button opens and closes; the lid eases toward
// the wanted rotation, covering the frame time's fraction (in seconds, at most 1) of what is
// left each frame, so a second click turns it back mid-way without a jump.
class PortaMalasFodaaum : public platform::Component {
 public:
  platform::Ref<platform::GameObject> PortaMalas;  // the lid
  platform::Vec3 RotacAberto;                     // local Euler angles when open, degrees
  platform::Vec3 RotacFechada;                    // local Euler angles when closed, degrees
  platform::Ref<platform::GameObject> Botao;      // holds the Button
  bool isOpen = false;

  void Toggle() { isOpen = !isOpen; }

  void onStart() override;
  void onUpdate() override;
};
