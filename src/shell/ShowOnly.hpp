#pragma once
#include <vector>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class World;
}

using ObjectList = std::vector<platform::Ref<platform::GameObject>>;

// The carousel of the list screens and loaders: hides every object of the list, then shows the
// one at `index`. An index outside the list shows nothing (and indexes nothing); missing
// objects are skipped.
void ShowOnly(const ObjectList& list, int index);

// The carousel's moves, clamped at both ends (no wrap-around): true when the index changed.
bool carouselLeft(int& index);
bool carouselRight(int& index, int count);
// The hardware keyboard's arrows this frame: Right moves right, else Left moves left.
bool carouselKeys(const platform::World& world, int& index, int count);
// A carousel screen's frame: show the index, then move it by the arrows and show it again.
void carouselFrame(const platform::World& world, const ObjectList& list, int& index);
