/*
 * Wraps the store with typed reads that fall back to a key's absent value, and with plain writes.
 * The store pointer is looked up once and not owned; each method that uses it tests for null.
 * Setting a value does not flush it, so a caller that needs it on the disk at once calls flush()
 * itself.
 */
#include "shell/PersistentState.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"
#include "platform/store/Store.hpp"

PersistentState::PersistentState(platform::World& world) : store_(world.service<platform::Store>()) {}

namespace {
void warnForeign(std::string_view name, const char* type) {
  platform::log::warn("The stored value of '{}' is not {}; read as absent", name, type);
}
}  // namespace

// For absent 0, a stored string answers 0 to the first query and 1 to the second, which exposes
// the wrong type. A genuine stored 0 answers 0 both times and is returned without a warning.
int32_t PersistentState::readInt(std::string_view name, int32_t absent) const {
  if (!store_) return absent;
  const int32_t v = store_->getInt(name, absent);
  // The store answers the default for a value of another type; a second default tells the two apart.
  if (v == absent && store_->hasKey(name) && store_->getInt(name, absent == 0 ? 1 : 0) != absent) {
    warnForeign(name, "an integer");
    return absent;
  }
  return v;
}

// Uses the same two-default probe as readInt. The comparisons are exact because they look for the
// default itself coming back, not for a nearby number.
float PersistentState::read(const keys::Float& key) const {
  if (!store_) return key.absent;
  const float v = store_->getFloat(key.name, key.absent);
  if (v == key.absent && store_->hasKey(key.name) && store_->getFloat(key.name, key.absent == 0 ? 1.0f : 0.0f) != key.absent) {
    warnForeign(key.name, "a float");
    return key.absent;
  }
  return v;
}

// The probe's second default must differ from the first: "x" when absent is empty, otherwise the
// empty string.
std::string PersistentState::readString(std::string_view name, std::string_view absent) const {
  if (!store_) return std::string(absent);
  std::string v = store_->getString(name, absent);
  if (v == absent && store_->hasKey(name) && store_->getString(name, absent.empty() ? "x" : "") != absent) {
    warnForeign(name, "a string");
    return std::string(absent);
  }
  return v;
}

bool PersistentState::has(std::string_view name) const { return store_ && store_->hasKey(name); }

// With a count of 5, a stored 4 is returned and a stored 5 gives 0 with a warning. For an empty
// list a stored 0 passes silently, while another value still warns.
int32_t PersistentState::readIndex(const keys::Int& key, int count) const {
  const int32_t v = read(key);
  if (v >= 0 && v < count) return v;
  if (count > 0 || v != 0)
    platform::log::warn("The stored '{}' = {} is outside the list of {}; showing entry 0", key.name, v, count);
  return 0;
}

int32_t PersistentState::readNonNegative(const keys::Int& key) const {
  const int32_t v = read(key);
  if (v >= 0) return v;
  platform::log::warn("The stored '{}' = {} is negative; read as 0", key.name, v);
  return 0;
}

void PersistentState::write(const keys::Float& key, float value) {
  if (store_) store_->setFloat(key.name, value);
}

void PersistentState::writeInt(std::string_view name, int32_t value) {
  if (store_) store_->setInt(name, value);
}

void PersistentState::writeString(std::string_view name, std::string_view value) {
  if (store_) store_->setString(name, value);
}

void PersistentState::deleteAll() {
  if (store_) store_->deleteAll();
}

void PersistentState::flush() {
  if (store_) store_->flush();
}
