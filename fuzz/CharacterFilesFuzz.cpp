// Character files: the first byte says whether the rest is a character description or a clip
// file. Any file is either refused or gives a character within its ranges, or clips whose keys
// are finite and in time order within the clip.
#include <cmath>
#include <fstream>
#include <string>

#include "FuzzTarget.hpp"
#include "QuietLog.hpp"
#include "content/characters/CharacterFiles.hpp"

namespace {
bool finite(const platform::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const platform::Quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// last starts at -1, below any time the range check accepts, so a valid first key passes the order
// check. Equal times are accepted: 0, 0.5, 0.5 passes, while 0.5, 0.4 does not. An empty list
// passes.
template <typename Keys>
void checkKeys(const Keys& keys, float length) {
  float last = -1;
  for (const auto& k : keys) {
    FUZZ_EXPECT(std::isfinite(k.time) && k.time >= 0 && k.time <= length, "a key outside its clip");
    FUZZ_EXPECT(k.time >= last, "keys out of time order");
    FUZZ_EXPECT(finite(k.value), "a key that is not finite");
    last = k.time;
  }
}
}  // namespace

EMPINA_FUZZ_TARGET(character_files) {
  const fuzz::QuietLog quiet;
  // Without a first byte there is nothing to choose the loader by, and size - 1 below would wrap
  // round.
  if (size == 0) return 0;
  const std::string path = (fuzz::scratchDir() / "character.json").string();
  {
    // The inner block closes the stream, so the bytes are flushed to the file before a loader
    // opens it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  try {
    if (data[0] % 2 == 0) {
      auto d = content::loadCharacterDescription(path);
      if (!d) return 0;
      FUZZ_EXPECT(d->height >= 1.4f && d->height <= 2.1f && d->build >= 0.8f && d->build <= 1.3f, "body in range");
      FUZZ_EXPECT(d->colours.size() == content::outfitParts(d->outfit).size(), "a colour for every part");
    } else {
      auto clips = content::loadClipFile(path);
      if (!clips) return 0;
      for (const auto& clip : *clips) {
        // The pointer is tested before it is followed, and the length before any key is measured
        // against it.
        FUZZ_EXPECT(clip && clip->length > 0 && std::isfinite(clip->length), "clip length");
        FUZZ_EXPECT(finite(clip->rootVelocity), "root velocity");
        for (const auto& track : clip->tracks) {
          checkKeys(track.rotation, clip->length);
          checkKeys(track.position, clip->length);
          // Halfway, at 1 s of a 2 s clip, the sample can fall between two keys, where finite keys
          // alone do not prove a finite rotation.
          FUZZ_EXPECT(finite(platform::AnimationClip::sample(track.rotation, clip->length * 0.5f)), "a sampled pose");
        }
      }
    }
  } catch (const fuzz::Broken&) {
    // A failed check travels as Broken. Rethrown here, it is not reported by the handlers below as
    // an exception from a loader.
    throw;
  } catch (const std::exception& e) {
    fuzz::broken(std::string("a character file let an exception out: ") + e.what());
  } catch (...) {
    fuzz::broken("a character file let an exception out");
  }
  return 0;
}
