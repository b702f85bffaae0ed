#include "platform/scene/Object.hpp"

#include <unordered_map>
#include <vector>

namespace platform {

namespace {
struct Entry {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct SlotTable {
  std::vector<Entry> entries;  // slot 0, made by the first allocation, is the empty Ref
  std::vector<uint32_t> freeSlots;

  uint32_t allocate() {
    if (entries.empty()) entries.emplace_back();
    if (!freeSlots.empty()) {
      uint32_t s = freeSlots.back();
      freeSlots.pop_back();
      return s;
    }
    entries.push_back({});
    return static_cast<uint32_t>(entries.size() - 1);
  }
  void release(uint32_t s) {
    entries[s].object = nullptr;
    ++entries[s].generation;
    freeSlots.push_back(s);
  }
};

// Built at compile time (no guard on the Ref lookup path) and never torn down, so objects
// that outlive static destruction still find it.
union TableStorage {
  SlotTable table;
  constexpr TableStorage() : table() {}
  ~TableStorage() {}
};
constinit TableStorage g_tableStorage;

SlotTable& table() { return g_tableStorage.table; }

struct CloneState {
  std::unordered_map<uint32_t, uint32_t> reserved;  // original slot -> reserved slot
  CloneState* outer = nullptr;                      // a copy made from inside a copy constructor
};
CloneState* g_clone = nullptr;
}  // namespace

Object::Object() {
  auto& t = table();
  slot_ = t.allocate();
  generation_ = t.entries[slot_].generation;
  t.entries[slot_].object = this;
}

Object::Object(const Object& other) {
  auto& t = table();
  uint32_t s = 0;
  if (g_clone) {
    auto it = g_clone->reserved.find(other.slot_);
    if (it != g_clone->reserved.end()) s = it->second;
  }
  if (s == 0) s = t.allocate();
  slot_ = s;
  generation_ = t.entries[s].generation;
  t.entries[s].object = this;
}

Object::~Object() {
  auto& t = table();
  if (slot_ < t.entries.size() && t.entries[slot_].object == this) t.release(slot_);
}

namespace detail {

Object* lookup(uint32_t slot, uint32_t generation) {
  auto& t = table();
  if (slot == 0 || slot >= t.entries.size()) return nullptr;
  const Entry& e = t.entries[slot];
  return e.generation == generation ? e.object : nullptr;
}

CloneScope::CloneScope() {
  auto* state = new CloneState();
  state->outer = g_clone;
  g_clone = state;
}

CloneScope::~CloneScope() {
  // Reserved slots that no copy took (a component that could not be copied) go back.
  auto& t = table();
  for (auto& [orig, s] : g_clone->reserved)
    if (t.entries[s].object == nullptr) t.release(s);
  CloneState* outer = g_clone->outer;
  delete g_clone;
  g_clone = outer;
}

void CloneScope::reserve(const Object& original) {
  auto& t = table();
  uint32_t s = t.allocate();
  t.entries[s].object = nullptr;
  g_clone->reserved[original.slot()] = s;
}

SlotId remap(SlotId id) {
  if (!g_clone || id.slot == 0) return id;
  auto& t = table();
  if (id.slot >= t.entries.size() || t.entries[id.slot].generation != id.generation) return id;
  auto it = g_clone->reserved.find(id.slot);
  if (it == g_clone->reserved.end()) return id;
  return {it->second, t.entries[it->second].generation};
}

}  // namespace detail
}  // namespace platform
