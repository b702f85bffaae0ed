#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {

class Dropdown;

// One row of an open dropdown's list (index 0..), or the invisible blocker behind the list
// (index -1), which closes the list when clicked.
class DropdownItem : public Component {
 public:
  Ref<Dropdown> dropdown;
  int index = -1;

  void onPointerClick(const PointerEvent& e) override;
};

}  // namespace platform
