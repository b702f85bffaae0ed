/*
 * Toggles stunt controls by comparing each group's index with the requested one; an index outside
 * 0 to 4 would deactivate all five groups.
 */
#include "controls/botaomanobras.hpp"

void botaomanobras::show(int group) {
  const std::vector<platform::Ref<platform::GameObject>>* groups[] = {&manobra0, &manobra1, &manobra2,
                                                                       &manobra3, &manobra4};
  for (int k = 0; k < 5; ++k)
    for (const auto& ref : *groups[k])
      if (platform::GameObject* g = ref.get()) g->setActive(k == group);
}
