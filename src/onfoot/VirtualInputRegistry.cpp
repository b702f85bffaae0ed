/*
 * Two name-keyed maps, one for sticks and one for buttons, answer the input queries. A query looks
 * the name up, drops a control that is dead or being destroyed, and asks what remains; a stick and
 * a button may share a name, and the query then decides which of them is heard first.
 */
#include "onfoot/VirtualInputRegistry.hpp"

#include "onfoot/VirtualAnalog.hpp"
#include "onfoot/VirtualButton.hpp"
#include "platform/scene/GameObject.hpp"

namespace {
// A control whose destroy was requested is gone for the game even while its memory lives on
// to the end of the frame.
template <class T>
T* live(const platform::Ref<T>& ref) {
  T* c = ref.get();
  if (!c || c->isDestroyPending() || c->gameObject().isDestroyPending()) return nullptr;
  return c;
}
}  // namespace

VirtualInputRegistry::Analogs& VirtualInputRegistry::analogsByName() {
  // Built on the first call, so a control may register at any point of start-up without depending
  // on the order of static initialisation.
  static Analogs map;
  return map;
}

VirtualInputRegistry::Buttons& VirtualInputRegistry::buttonsByName() {
  static Buttons map;
  return map;
}

void VirtualInputRegistry::RegisterAnalog(const std::string& name, VirtualAnalog* stick) {
  analogsByName()[name] = stick;
}

void VirtualInputRegistry::RegisterButton(const std::string& name, VirtualButton* button) {
  buttonsByName()[name] = button;
}

VirtualAnalog* VirtualInputRegistry::analog(std::string_view name) {
  auto& m = analogsByName();
  auto it = m.find(name);
  return it == m.end() ? nullptr : live(it->second);
}

VirtualButton* VirtualInputRegistry::button(std::string_view name) {
  auto& m = buttonsByName();
  auto it = m.find(name);
  return it == m.end() ? nullptr : live(it->second);
}

float VirtualInputRegistry::GetAxis(std::string_view name) {
  if (VirtualAnalog* a = analog(name)) return a->GetAxis(name);
  return 0.0f;
}

float VirtualInputRegistry::GetAxisRaw(std::string_view name) {
  if (VirtualAnalog* a = analog(name)) {
    const float v = a->GetAxisRaw(name);
    // A stick at rest does not end the search, so a button of the same name can still supply 1; a
    // deflected stick wins over it.
    if (v != 0.0f) return v;
  }
  if (VirtualButton* b = button(name)) return b->Get() ? 1.0f : 0.0f;
  return 0.0f;
}

bool VirtualInputRegistry::GetButton(std::string_view name) {
  if (VirtualButton* b = button(name); b && b->Get()) return true;
  if (VirtualAnalog* a = analog(name)) return a->GetButton(name);
  return false;
}

bool VirtualInputRegistry::GetButtonDown(std::string_view name) {
  VirtualButton* b = button(name);
  return b && b->GetDown();
}

std::vector<std::string> VirtualInputRegistry::GetActivePointerIds() {
  std::vector<std::string> ids;
  for (auto& [name, ref] : analogsByName())
    if (VirtualAnalog* a = live(ref); a && a->GetId() >= 0) ids.push_back(std::to_string(a->GetId()));
  return ids;
}

void VirtualInputRegistry::clear() {
  analogsByName().clear();
  buttonsByName().clear();
}
