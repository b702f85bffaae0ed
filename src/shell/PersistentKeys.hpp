#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Every key the game keeps in the persistent store, with its type and the value a reader gets
// while the key is absent (never written, or the store was cleared). Names are case-sensitive
// and spelled as saved games hold them; never rename one. Components read their keys through
// PersistentState when they are created and write them at once on every change.
namespace keys {

struct Int {
  const char* name;
  int32_t absent;
};
struct Float {
  const char* name;
  float absent;
};
struct String {
  const char* name;
  const char* absent;
};
// A numbered family: the prefix followed by the index in plain decimal ("skin0", "skin12").
struct IntFamily {
  const char* prefix;
  int32_t absent;
  std::string operator()(int index) const { return prefix + std::to_string(index); }
};
struct StringFamily {
  const char* prefix;
  const char* absent;
  std::string operator()(int index) const { return prefix + std::to_string(index); }
};

// Wallet (DinheiroCarteira): whole currency units, never negative in practice.
inline constexpr Int money{"money", 0};
inline constexpr Int diamantes{"diamantes", 0};
// Social-channel rewards taken: 1 once taken.
inline constexpr Int ista{"ista", 0};
inline constexpr Int yts{"yts", 0};

// Garage (SelectMoto, CarregarMoto): the chosen bike and the lock list (0 = unlocked).
inline constexpr Int IdBike{"IdBike", 0};
inline constexpr Int IdUnlockLength{"IdUnlock.Length", 0};  // 0: no list was ever stored
inline constexpr IntFamily IdUnlock{"IdUnlock", 0};

// Cosmetics: chosen helmet, backpack and map; the skins' purchase states.
inline constexpr Int IdCapacetes{"IdCapacetes", 0};
inline constexpr Int IdMochilas{"IdMochilas", 0};
inline constexpr Int IdMAPAS{"IdMAPAS", 0};
// "active" = bought; "desativado" = cleared; anything else (the empty string too) = not bought.
inline constexpr StringFamily skin{"skin", ""};
inline constexpr const char* kSkinBought = "active";
inline constexpr const char* kSkinCleared = "desativado";
// The skin last tried without enough money, and the reward tag written with it ("liberItem").
inline constexpr Int skinID{"skinID", 0};
inline constexpr String recompensa{"recompensa", ""};
inline constexpr const char* kRecompensaItem = "liberItem";

// Controls and workshop: 0 = arrow buttons, 1 = joystick; "IdSelect" is a copy never read.
inline constexpr Int idselectController{"idselectController", 0};
inline constexpr Int IdSelect{"IdSelect", 0};
// The control-mode screen's own choice: 0 = stick, 1 = arrows.
inline constexpr Int idcontros{"idcontros", 0};
// Rear-view mirror: 1 shown, 0 hidden.
inline constexpr Int Idretros{"Idretros", 0};

// Settings and first run.
inline constexpr Int Quality{"Quality", 0};  // the engine's quality level index (0 low, 3 medium, 5 ultra)
// Advertising consent: -1 not answered (or reset), 0 accepted, 1 declined.
inline constexpr Int npa{"npa", -1};
inline constexpr Int HasOpened{"HasOpened", 0};
inline constexpr Int IDADS{"IDADS", 0};
inline constexpr String FirstRun{"FirstRun", ""};  // "True" once the menu has run
inline constexpr String Update{"Update", ""};
inline constexpr Int Resolution{"Resolution", 0};
inline constexpr Float EngineVolume{"EngineVolume", 0.0f};
inline constexpr Float MusicVolume{"MusicVolume", 0.0f};
// Motocross track "CenaPISTA": the best lap in seconds; 0 (absent) = no lap ridden yet.
inline constexpr Float MelhorVolta{"MelhorVolta", 0.0f};
inline constexpr Int ShowDistance{"ShowDistance", 0};
inline constexpr Int CoinAudio{"CoinAudio", 0};
inline constexpr Int Car0{"Car0", 0};
inline constexpr Int Level0{"Level0", 0};
// What the menu writes under those on the first run (nothing reads them back).
inline constexpr int32_t kFirstRunResolution = 2;
inline constexpr float kFirstRunEngineVolume = 0.74f;
inline constexpr float kFirstRunMusicVolume = 1.0f;
inline constexpr int32_t kFirstRunShowDistance = 3, kFirstRunCoinAudio = 3, kFirstRunCar0 = 3, kFirstRunLevel0 = 3;
inline constexpr const char* kFirstRunDone = "True";  // "FirstRun" once the menu has run
// The interface language as the engine's system-language number; 42 (the catch-all) means no
// choice is stored. Its reader reads it only when the key exists, with default -1.
inline constexpr Int GameLanguage{"GameLanguage", 42};
inline constexpr int32_t kLanguageReadDefault = -1;

// The colour-picker controls' colours in the store: "FCP_sc_" + save name, "#RRGGBBAA", absent
// until a picker saved one. Their file strategy keeps "FCP_SavedColors.txt" in the data folder.
inline constexpr const char* kColourPrefix = "FCP_sc_";
inline constexpr const char* kColourFile = "FCP_SavedColors.txt";
inline std::string colour(std::string_view saveName) { return kColourPrefix + std::string(saveName); }

// One row of the registry, for tools and tests that walk every fixed key.
struct Entry {
  enum class Type { Int, Float, String };
  const char* name;
  Type type;
  int32_t absentInt = 0;
  float absentFloat = 0;
  const char* absentString = "";
};

// Every fixed (non-numbered) key, in the registry's order.
inline const std::vector<Entry>& registry() {
  using T = Entry::Type;
  static const std::vector<Entry> all = [] {
    std::vector<Entry> v;
    for (const Int& k : {money, diamantes, ista, yts, IdBike, IdUnlockLength, IdCapacetes, IdMochilas, IdMAPAS,
                         skinID, idselectController, IdSelect, idcontros, Idretros, Quality, npa, HasOpened, IDADS,
                         Resolution, ShowDistance, CoinAudio, Car0, Level0, GameLanguage})
      v.push_back({k.name, T::Int, k.absent, 0, ""});
    for (const Float& k : {EngineVolume, MusicVolume, MelhorVolta}) v.push_back({k.name, T::Float, 0, k.absent, ""});
    for (const String& k : {recompensa, FirstRun, Update}) v.push_back({k.name, T::String, 0, 0, k.absent});
    return v;
  }();
  return all;
}

}  // namespace keys
