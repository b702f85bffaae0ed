#pragma once
#include <string>
#include <vector>

#include "platform/core/Color.hpp"

class PersistentState;

namespace content {

// The garage's bikes (assets/bikes/garagem.json), in garage order.
struct GarageBike {
  std::string file;
  int price = 0;
  int locked = 0;
};
// An empty list (with the faults logged) when the file is refused.
std::vector<GarageBike> loadGarage();
// The same from another garage file.
std::vector<GarageBike> loadGarage(const std::string& path);

// What the rider wears (assets/cosmetics/cosmetics.json), in screen order.
struct RiderSkin {
  std::string name;
  int price = 0;
  platform::Color jacket, pants, boots, gloves;
};
struct Helmet {
  std::string name, style;  // style: integral, aberto, cross, classico
  platform::Color shell, trim;
};
struct Backpack {
  std::string name, style;  // style: escolar, esportiva, entregador
  platform::Color color;
};
struct Cosmetics {
  RiderSkin plain;  // worn while no skin is bought
  std::vector<RiderSkin> skins;
  std::vector<Helmet> helmets;
  std::vector<Backpack> backpacks;
};
// Read once; empty lists (with the faults logged) when the file is refused.
const Cosmetics& cosmetics();
// Reads a cosmetics file each call, as cosmetics() reads the game's own once.
Cosmetics loadCosmetics(const std::string& path);

// The skin the rider wears: the last skin of the list whose stored state is bought
// ("skin" + i = "active"), else the plain outfit.
const RiderSkin& wornSkin(const ::PersistentState& state);

}  // namespace content
