/*
 * Returns the bought skin with the highest catalogue index, or the plain one when none is bought.
 */
#include "content/Catalog.hpp"
#include "shell/PersistentState.hpp"

namespace content {

const RiderSkin& wornSkin(const PersistentState& state) {
  const Cosmetics& c = cosmetics();
  for (size_t i = c.skins.size(); i-- > 0;)
    if (state.read(keys::skin, static_cast<int>(i)) == keys::kSkinBought) return c.skins[i];
  return c.plain;
}

}  // namespace content
