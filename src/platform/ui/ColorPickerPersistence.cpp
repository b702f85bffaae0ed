/*
 * Restores a picker's colour on enable and saves it on disable, under saveName. The Store strategy
 * goes through the world's Store as text; the other two share the world's SavedColors map, and
 * File also loads that map before using it. onDisable() only updates the map, so the colour has to
 * be put there before onDestroy() writes the file.
 */
#include "platform/ui/ColorPickerPersistence.hpp"

#include <chrono>
#include <ctime>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/HtmlColor.hpp"
#include "platform/ui/SavedColors.hpp"

namespace platform {

ColorPickerPersistence::ColorPickerPersistence() : saveName(defaultSaveName(localTicksNow())) {}

long long ColorPickerPersistence::localTicksNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // Seconds east of UTC, daylight saving included. At the 1970 epoch in a zone one hour ahead, the
  // result is 62135600400 s times 10000000.
  const long long offset = local.tm_gmtoff;
  const long long units = duration_cast<duration<long long, std::ratio<1, 10000000>>>(now.time_since_epoch()).count();
  // 0001-01-01 to 1970-01-01 is 62135596800 s.
  return units + (62135596800LL + offset) * 10000000LL;
}

std::string ColorPickerPersistence::defaultSaveName(long long ticks) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  unsigned char bytes[8];
  const auto u = static_cast<unsigned long long>(ticks);
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(u >> (8 * i));
  std::string out;
  // Groups of 3, 3 and 2 bytes give twelve characters, the last a single '='. A tick count of 1
  // has the bytes 1, 0, 0 and so on, and becomes "AQAAAAAAAAA=".
  for (int i = 0; i < 8; i += 3) {
    const unsigned v = (unsigned(bytes[i]) << 16) | (i + 1 < 8 ? unsigned(bytes[i + 1]) << 8 : 0u) |
                       (i + 2 < 8 ? unsigned(bytes[i + 2]) : 0u);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += i + 1 < 8 ? kAlphabet[(v >> 6) & 63] : '=';
    out += i + 2 < 8 ? kAlphabet[v & 63] : '=';
  }
  return out;
}

ColorPicker* ColorPickerPersistence::target() {
  // Looked up again on each call while the reference is empty, so a picker added later is still
  // found.
  if (!picker) picker = gameObject().getComponent<ColorPicker>();
  return picker.get();
}

void ColorPickerPersistence::onEnable() {
  ColorPicker* p = target();
  if (!p) return;
  Color c;
  switch (strategy) {
    case SaveStrategy::Store: {
      const Store* store = world().service<Store>();
      if (!store || !store->hasKey(kStorePrefix + saveName)) return;
      // setColor() notifies the picker's listeners when the restored colour differs, so they
      // follow the restore without extra wiring.
      if (parseHtmlColor(store->getString(kStorePrefix + saveName), c)) p->setColor(c);
      return;
    }
    case SaveStrategy::File:
      SavedColors::of(world()).loadFileOnce();
      [[fallthrough]];
    case SaveStrategy::RunOnly:
      if (SavedColors::of(world()).find(saveName, c)) p->setColor(c);
      return;
  }
}

void ColorPickerPersistence::onDisable() {
  ColorPicker* p = target();
  if (!p) return;
  if (strategy == SaveStrategy::Store) {
    if (Store* store = world().service<Store>()) store->setString(kStorePrefix + saveName, toHtmlRgba(p->color()));
    return;
  }
  // onEnable() loads nothing when it finds no picker, so the load is repeated here; it precedes
  // put() so that this colour goes in over the file's entries.
  if (strategy == SaveStrategy::File) SavedColors::of(world()).loadFileOnce();
  SavedColors::of(world()).put(saveName, p->color());
}

void ColorPickerPersistence::onDestroy() {
  if (strategy == SaveStrategy::File) SavedColors::of(world()).writeFileIfChanged();
}

}  // namespace platform
