/*
 * Drives the backpack carousel and swaps the reward and choose buttons to suit the backpack shown.
 * The buttons are set in onUpdate from the current index, so the arrow methods need not touch
 * them. The choice reaches the store through SelectIdMochilas, not by browsing.
 */
#include "shell/SelectMochilas.hpp"

#include "platform/scene/World.hpp"
#include "shell/PersistentState.hpp"

void SelectMochilas::onStart() {
  ShowOnly(Mochilas, selectedMochilasIndex);
  selectedMochilasIndex = PersistentState(world()).readIndex(keys::IdMochilas, static_cast<int>(Mochilas.size()));
}

void SelectMochilas::onUpdate() {
  carouselFrame(world(), Mochilas, selectedMochilasIndex);
  auto show = [](const platform::Ref<platform::GameObject>& g, bool on) {
    if (platform::GameObject* o = g.get()) o->setActive(on);
  };
  // From backpack 3 on both buttons stay as they were.
  if (selectedMochilasIndex == 0) {
    show(buttonReward, false);
    show(buttonSelect, true);
  } else if (selectedMochilasIndex == 1 || selectedMochilasIndex == 2) {
    // Stepping from backpack 2 to 3 therefore leaves the reward button showing, and stepping back
    // to 0 brings the choose button back.
    show(buttonReward, true);
    show(buttonSelect, false);
  }
}

void SelectMochilas::LeftArrowButton() {
  if (carouselLeft(selectedMochilasIndex)) ShowOnly(Mochilas, selectedMochilasIndex);
}

void SelectMochilas::RightArrowButton() {
  if (carouselRight(selectedMochilasIndex, static_cast<int>(Mochilas.size()))) ShowOnly(Mochilas, selectedMochilasIndex);
}

void SelectMochilas::SelectIdMochilas() { PersistentState(world()).write(keys::IdMochilas, selectedMochilasIndex); }

void SelectMochilas::PlayGame() { world().scenes().load(1); }
