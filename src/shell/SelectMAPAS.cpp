/*
 * Browses the maps by button or key and stores the chosen one on request. The index is the single
 * source of what is visible: onUpdate applies it every frame, so a stored choice read in onStart
 * appears at the first update.
 */
#include "shell/SelectMAPAS.hpp"

#include "platform/input/Input.hpp"
#include "platform/scene/World.hpp"
#include "shell/PersistentState.hpp"

namespace {
// An index outside the list hides all the objects, and empty references are skipped.
void ShowOnly(const std::vector<platform::Ref<platform::GameObject>>& list, int index) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]) list[i]->setActive(static_cast<int>(i) == index);
}
}  // namespace

void SelectMAPAS::onStart() {
  ShowOnly(MAPAS, selectedMAPASIndex);
  // A stored map outside the list (a list that shrank between versions) would leave every
  // map hidden: it reads as map 0 with a warning.
  selectedMAPASIndex = PersistentState(world()).readIndex(keys::IdMAPAS, static_cast<int>(MAPAS.size()));
}

void SelectMAPAS::onUpdate() {
  ShowOnly(MAPAS, selectedMAPASIndex);
  const platform::Input* input = world().service<platform::Input>();
  if (!input) return;
  // Right is tested first, so pressing both keys in one frame moves right.
  if (input->getKeyDown("Right"))
    RightArrowProximo();
  else if (input->getKeyDown("Left"))
    LeftArrowVoltar();
}

void SelectMAPAS::LeftArrowVoltar() {
  if (selectedMAPASIndex <= 0) return;
  --selectedMAPASIndex;
  ShowOnly(MAPAS, selectedMAPASIndex);
}

void SelectMAPAS::RightArrowProximo() {
  // The size is cast before subtracting: an empty list gives -1 and returns here, where unsigned
  // arithmetic would wrap to a huge number. With three maps, index 2 is the last stop.
  if (selectedMAPASIndex >= static_cast<int>(MAPAS.size()) - 1) return;
  ++selectedMAPASIndex;
  ShowOnly(MAPAS, selectedMAPASIndex);
}

void SelectMAPAS::SelectIdMAPAS() {
  PersistentState(world()).write(keys::IdMAPAS, selectedMAPASIndex);
}

void SelectMAPAS::PlayGame() { world().scenes().load(2); }
