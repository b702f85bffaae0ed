#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Ref.hpp"

class VirtualAnalog;
class VirtualButton;

// The on-foot controls by name: every on-foot component reads its input here, never from the
// sticks and buttons themselves, so a scene may leave any control out (its name answers 0 or
// false). One registry per process; entries outlive the controls' scenes. A later registration
// under a name replaces the earlier control. Entries hold weak handles: a control that was
// destroyed (a scene change) is skipped by every query until another control takes its name.
class VirtualInputRegistry {
 public:
  static void RegisterAnalog(const std::string& name, VirtualAnalog* stick);
  static void RegisterButton(const std::string& name, VirtualButton* button);

  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  // The pointer ids, as decimal text, of every registered stick being held (one per name).
  static std::vector<std::string> GetActivePointerIds();

  // The live control registered under `name`, or null.
  static VirtualAnalog* analog(std::string_view name);
  static VirtualButton* button(std::string_view name);
  // Forgets every entry (tests start from an empty registry).
  static void clear();

 private:
  using Analogs = std::map<std::string, platform::Ref<VirtualAnalog>, std::less<>>;
  using Buttons = std::map<std::string, platform::Ref<VirtualButton>, std::less<>>;
  static Analogs& analogsByName();
  static Buttons& buttonsByName();
};
