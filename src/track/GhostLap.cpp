/*
 * Converts a recorded lap to and from a compact binary file. Saving builds the whole image in
 * memory, writes it to a temporary file and renames that into place. Loading checks size, magic,
 * version, header values and step count before it unpacks any pose, and gives up on the first
 * fault. The writing and reading orders must match field by field, and a layout change needs a new
 * version number.
 */
#include "track/GhostLap.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>

#include "platform/core/Log.hpp"
#include "platform/core/TextFile.hpp"

namespace {

constexpr char kMagic[4] = {'E', 'M', 'P', 'G'};
constexpr uint16_t kVersion = 1;
constexpr uint32_t kMaxFrames = 180000;  // an hour of steps: anything longer is not ours
// Magic, version, body count, step time, lap time, origin and frame count, in file order: 32
// bytes.
constexpr size_t kHeader = 4 + 2 + 2 + 4 + 4 + 12 + 4;
// Three position and four rotation values of 16 bits each.
constexpr size_t kPoseBytes = 7 * 2;

// Copies the value's raw bytes, so the file uses the machine's own byte order and no struct
// padding gets in.
template <class T>
void put(std::string& out, T v) {
  char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  out.append(b, sizeof(T));
}

// Reads what put wrote and moves `at` past it. There is no bounds check here: the caller must have
// checked the size first.
template <class T>
T get(const std::string& in, size_t& at) {
  T v;
  std::memcpy(&v, in.data() + at, sizeof(T));
  at += sizeof(T);
  return v;
}

// Rounds, then clamps so that the cast cannot wrap: 1.234 m becomes 123, and anything beyond
// 327.67 m stays at 32767.
int16_t centimetres(float metres) {
  return static_cast<int16_t>(std::clamp(std::lround(metres * 100.0f), -32767l, 32767l));
}
// Maps -1..1 onto the 16-bit range, so 0.5 becomes 16384 and reads back as about 0.50002.
int16_t unit(float v) { return static_cast<int16_t>(std::clamp(std::lround(v * 32767.0f), -32767l, 32767l)); }

}  // namespace

bool GhostLap::save(const std::filesystem::path& file) const {
  if (frames.empty()) return false;
  // Positions are kept relative to the first chassis position, so centimetres in 16 bits
  // reach 327 m each way: the whole track.
  const platform::Vec3 origin = frames.front()[0].position;
  std::string out;
  out.reserve(kHeader + frames.size() * kBodies * kPoseBytes);
  out.append(kMagic, 4);
  put<uint16_t>(out, kVersion);
  put<uint16_t>(out, kBodies);
  put<float>(out, stepSeconds);
  put<float>(out, lapSeconds);
  put<float>(out, origin.x), put<float>(out, origin.y), put<float>(out, origin.z);
  put<uint32_t>(out, static_cast<uint32_t>(frames.size()));
  for (const Frame& f : frames)
    for (const Pose& p : f) {
      const platform::Vec3 d = p.position - origin;
      put(out, centimetres(d.x)), put(out, centimetres(d.y)), put(out, centimetres(d.z));
      // Normalizing keeps every component within the range that unit can hold.
      const platform::Quat q = p.rotation.normalized();
      put(out, unit(q.x)), put(out, unit(q.y)), put(out, unit(q.z)), put(out, unit(q.w));
    }
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // The temporary sits beside the target, so the rename stays within one folder, and a failed
  // write leaves the old lap in place.
  const std::filesystem::path temp = file.string() + ".tmp";
  {
    // The inner block closes the stream before the rename. A failed open also shows up in the
    // check after the write.
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!f) {
      platform::log::warn("Ghost lap: cannot write {}", temp.string());
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    platform::log::warn("Ghost lap: cannot replace {}: {}", file.string(), ec.message());
    return false;
  }
  return true;
}

std::optional<GhostLap> GhostLap::load(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;  // no best lap yet: nothing to say
  // `why` reads on from the file's name: "is truncated", "is a folder, not a file"...
  auto refuse = [&](std::string_view why) {
    platform::log::warn("Ghost lap: {} {}; riding without a ghost", file.string(), why);
    return std::nullopt;
  };
  // Looked at before it is read: a folder, a device or more than the longest lap is not ours.
  std::string in, why;
  if (!platform::readTextFile(file.string(), kHeader + size_t(kMaxFrames) * kBodies * kPoseBytes, in, why))
    return refuse(why);
  if (in.size() < kHeader || std::memcmp(in.data(), kMagic, 4) != 0) return refuse("is not a ghost lap file");
  size_t at = 4;
  const auto version = get<uint16_t>(in, at);
  const auto bodies = get<uint16_t>(in, at);
  if (version != kVersion || bodies != kBodies) return refuse("is of another version");
  GhostLap lap;
  lap.stepSeconds = get<float>(in, at);
  lap.lapSeconds = get<float>(in, at);
  platform::Vec3 origin;
  origin.x = get<float>(in, at), origin.y = get<float>(in, at), origin.z = get<float>(in, at);
  const auto count = get<uint32_t>(in, at);
  // The conditions are written as negated ranges so that NaN is refused too. A step time above
  // zero matters because playback divides by it.
  if (!(lap.stepSeconds > 0.0005f && lap.stepSeconds <= 0.1f) || !(lap.lapSeconds > 0 && lap.lapSeconds < 36000) ||
      !origin.isFinite())
    return refuse("is damaged (bad header values)");
  if (count == 0 || count > kMaxFrames) return refuse("is damaged (bad step count)");
  // The size must match exactly, which makes the unchecked reads below stay inside the buffer: 50
  // steps need 32 + 50 * 42 = 2132 bytes.
  if (in.size() != kHeader + static_cast<size_t>(count) * kBodies * kPoseBytes) return refuse("is truncated");
  lap.frames.resize(count);
  for (Frame& fr : lap.frames)
    for (Pose& p : fr) {
      // Separate declarators are evaluated left to right, which keeps x, y, z in file order.
      const float x = get<int16_t>(in, at) / 100.0f, y = get<int16_t>(in, at) / 100.0f, z = get<int16_t>(in, at) / 100.0f;
      p.position = origin + platform::Vec3{x, y, z};
      platform::Quat q;
      q.x = get<int16_t>(in, at) / 32767.0f, q.y = get<int16_t>(in, at) / 32767.0f;
      q.z = get<int16_t>(in, at) / 32767.0f, q.w = get<int16_t>(in, at) / 32767.0f;
      // Saved rotations have a length near 1; one below 0.5 is damage, and an all-zero one could
      // not be normalized.
      if (q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w < 0.25f) return refuse("is damaged (bad rotation)");
      p.rotation = q.normalized();
    }
  return lap;
}
