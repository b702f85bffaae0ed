/*
 * Forwards a click to its dropdown: index 0 and up chooses, a negative one hides.
 */
#include "platform/ui/DropdownItem.hpp"

#include "platform/ui/Dropdown.hpp"

namespace platform {

void DropdownItem::onPointerClick(const PointerEvent&) {
  Dropdown* d = dropdown.get();
  if (!d) return;
  if (index >= 0)
    d->choose(index);
  else
    d->hide();
}

}  // namespace platform
