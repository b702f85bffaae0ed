#pragma once
#include <string>
#include <vector>

#include "platform/render/Material.hpp"
#include "platform/scene/Component.hpp"

// The riding scene's paint loader: gives the bikes' paint the colour the workshop's picker
// saved under "FCP_sc_" + saveName, at once, before the workshop's picker is ever opened.
// No saved colour (or one that does not parse) leaves each bike's own colour.
class CarregarPintura : public platform::Component {
 public:
  std::string saveName;
  std::vector<platform::MaterialPtr> materials;

  void onStart() override;
};
