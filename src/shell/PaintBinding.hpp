#pragma once
#include "platform/render/Material.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/ColorPicker.hpp"

// Binds a colour picker to a paint material: the material takes every colour the picker
// changes to, live. With setColorFromMaterial the picker starts from the material's colour.
class PaintBinding : public platform::Component {
 public:
  bool setColorFromMaterial = false;
  platform::Ref<platform::ColorPicker> picker;
  platform::MaterialPtr material;

  void onStart() override;
  void onDestroy() override;

 private:
  int listener_ = 0;
};
