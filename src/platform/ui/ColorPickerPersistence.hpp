#pragma once
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/ColorPicker.hpp"

namespace platform {

// Keeps a colour picker's colour between showings and runs: restored when the picker's object
// is enabled, saved when it is disabled.
//   RunOnly (0): in the run's shared map (SavedColors) only;
//   File (1):    the same map, loaded once from the colour file, which is rewritten when a
//                picker is destroyed and some colour changed;
//   Store (2):   the store key "FCP_sc_" + save name, "#RRGGBBAA".
// A missing or unparsable saved colour leaves the picker's colour as it is.
class ColorPickerPersistence : public Component {
 public:
  enum class SaveStrategy { RunOnly = 0, File = 1, Store = 2 };
  static constexpr const char* kStorePrefix = "FCP_sc_";

  // Made at construction when the scene sets none: the Base64 text of the eight little-endian
  // bytes of the local date-time's tick count (100 ns since 0001-01-01).
  std::string saveName;
  SaveStrategy strategy = SaveStrategy::Store;
  Ref<ColorPicker> picker;  // the picker on the same object when unset

  ColorPickerPersistence();
  ColorPickerPersistence(const ColorPickerPersistence&) = default;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  static std::string defaultSaveName(long long ticks);
  static long long localTicksNow();

 private:
  ColorPicker* target();
};

}  // namespace platform
