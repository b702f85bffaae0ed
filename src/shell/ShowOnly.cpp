#include "shell/ShowOnly.hpp"

#include "platform/input/Input.hpp"
#include "platform/scene/World.hpp"

void ShowOnly(const ObjectList& list, int index) {
  // The shown object is never switched off on the way: it runs every frame, and a hide-and-show
  // would restart its components (bodies leaving the physics world, sounds starting again).
  for (size_t i = 0; i < list.size(); ++i)
    if (static_cast<int>(i) != index)
      if (platform::GameObject* g = list[i].get()) g->setActive(false);
  if (index >= 0 && index < static_cast<int>(list.size()))
    if (platform::GameObject* g = list[static_cast<size_t>(index)].get()) g->setActive(true);
}

bool carouselLeft(int& index) {
  if (index <= 0) return false;
  --index;
  return true;
}

bool carouselRight(int& index, int count) {
  if (index >= count - 1) return false;
  ++index;
  return true;
}

bool carouselKeys(const platform::World& world, int& index, int count) {
  const platform::Input* input = world.service<platform::Input>();
  if (!input) return false;
  if (input->getKeyDown("Right")) return carouselRight(index, count);
  if (input->getKeyDown("Left")) return carouselLeft(index);
  return false;
}

void carouselFrame(const platform::World& world, const ObjectList& list, int& index) {
  ShowOnly(list, index);
  if (carouselKeys(world, index, static_cast<int>(list.size()))) ShowOnly(list, index);
}
