/*
 * Times laps by following the chassis along a closed path and watching for forward crossings of
 * the start line. Each physics step updates the position and covered distance, handles a crossing,
 * then records a frame and compares the time with the ghost's at the same distance. A new best lap
 * is stored, saved and handed to the ghost; the frame update only writes the texts.
 */
#include "track/LapTimer.hpp"

#include <cmath>

#include "platform/i18n/Localization.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/Transform.hpp"
#include "shell/PersistentState.hpp"

namespace {
// Metres either side of the start line within which a crossing is recognised; the bike
// covers less than this in a step at any speed it reaches.
constexpr float kLineWindow = 25.0f;
// Metres of the path searched round the last position each step.
constexpr float kSearchWindow = 20.0f;
}  // namespace

// Rounds to hundredths before splitting, so 59.996 gives 1:00.00 and not 0:60.00. Negative values
// and NaN print as zero.
std::string LapTimer::format(float seconds) {
  if (!(seconds >= 0)) seconds = 0;
  const long cs = std::lround(seconds * 100.0f);
  return fmt::format("{}:{:02}.{:02}", cs / 6000, (cs / 100) % 60, cs % 100);
}

float LapTimer::currentLapTime() const { return timing_ ? static_cast<float>(time().fixedTime - lapStart_) : 0.0f; }

// Rebuilds the distance covered at each frame from the chassis positions, since the lap file does
// not hold it. Each search starts from the previous result, beginning at the start line.
std::vector<float> LapTimer::progressOf(const GhostLap& lap) const {
  std::vector<float> out;
  if (!path) return out;
  float s = startLine, covered = 0;
  for (const GhostLap::Frame& f : lap.frames) {
    const float next = path->progress(f[0].position, s, kSearchWindow);
    covered += path->delta(s, next);
    s = next;
    out.push_back(covered);
  }
  return out;
}

void LapTimer::onStart() {
  best_ = PersistentState(world()).read(keys::MelhorVolta);
  // Zero stands for "no best yet", so an unusable stored value becomes zero.
  if (!(best_ > 0) || !std::isfinite(best_)) best_ = 0;
  if (auto* g = ghost.get(); g && !ghostFile.empty()) {
    if (auto lap = GhostLap::load(ghostFile)) {
      // Must come before the lap is moved into the ghost.
      auto progress = progressOf(*lap);
      g->setLap(std::move(*lap), std::move(progress));
    }
  }
}

void LapTimer::record() {
  GhostLap::Frame f;
  platform::GameObject* parts[GhostLap::kBodies] = {chassis.get(), frontWheel.get(), rearWheel.get()};
  for (int b = 0; b < GhostLap::kBodies; ++b)
    if (parts[b]) f[static_cast<size_t>(b)] = {parts[b]->transform().position(), parts[b]->transform().rotation()};
  recording_.frames.push_back(f);
  // One entry per frame, so the ghost can use the same index for both lists.
  recordingProgress_.push_back(covered_);
}

void LapTimer::finishLap(double now) {
  last_ = static_cast<float>(now - lapStart_);
  ++laps_;
  platform::log::info("Volta {}: {}", laps_, format(last_));
  if (best_ <= 0 || last_ < best_) {
    best_ = last_;
    PersistentState(world()).write(keys::MelhorVolta, best_);
    recording_.lapSeconds = last_;
    recording_.stepSeconds = time().fixedDeltaTime;
    // Saved before the next line moves the recording away.
    if (!ghostFile.empty()) recording_.save(ghostFile);
    if (auto* g = ghost.get()) g->setLap(std::move(recording_), std::move(recordingProgress_));
  }
  recording_ = {};
  recordingProgress_.clear();
}

void LapTimer::onFixedUpdate() {
  auto* c = chassis.get();
  if (!c || !path || path->length() <= 0) return;
  const platform::Vec3 p = c->transform().position();
  // Once tracking, only the path near the last position is searched, so a nearby stretch of
  // another part of the track is not picked up.
  const float s = tracking_ ? path->progress(p, s_, kSearchWindow) : path->progress(p);
  const float before = path->wrap(s_ - startLine), after = path->wrap(s - startLine);
  const float L = path->length();
  // On a 1000 m path, going from 990 to 5 is a forward crossing; going from 5 to 990 is not.
  const bool crossedForward = tracking_ && before > L - kLineWindow && after < kLineWindow;
  if (tracking_) covered_ += path->delta(s_, s);
  s_ = s;
  relative_ = after;
  tracking_ = true;
  const double now = time().fixedTime;
  if (crossedForward) {
    // A crossing after too little distance restarts the clock without counting a lap. finishLap
    // needs the old lapStart_ and recording, so it runs before the resets.
    if (timing_ && covered_ >= minimumCover * L) finishLap(now);
    timing_ = true;
    lapStart_ = now;
    // The bike is already slightly past the line, so the distance does not start at zero.
    covered_ = after;
    recording_ = {};
    recordingProgress_.clear();
    // Comes after finishLap, because setting a new lap stops the playback.
    if (auto* g = ghost.get()) g->restart(now);
  }
  if (timing_) {
    record();
    auto* g = ghost.get();
    const float ghostTime = g && g->hasLap() ? g->timeAt(covered_) : -1.0f;
    // Positive means slower than the ghost; NaN means there is nothing to compare and clears the
    // gap text.
    gap_ = ghostTime >= 0 ? currentLapTime() - ghostTime : NAN;
  }
}

void LapTimer::onUpdate() {
  // laps_ counts finished laps, so the running one is one higher. The translated format is known
  // only at run time, hence fmt::runtime.
  if (auto* t = lapText.get())
    t->text = timing_ ? fmt::format(fmt::runtime(platform::tr("Volta {}  {}")), laps_ + 1, format(currentLapTime()))
                      : platform::tr("Vá para a largada");
  if (auto* t = bestText.get()) t->text = best_ > 0 ? fmt::format(fmt::runtime(platform::tr("Melhor {}")), format(best_))
                                    : platform::tr("Melhor --:--.--");
  if (auto* t = gapText.get()) {
    if (timing_ && std::isfinite(gap_)) {
      t->text = fmt::format("{}{:.2f}", gap_ > 0 ? "+" : "−", std::fabs(gap_));
      t->color = gap_ > 0 ? platform::Color(1.0f, 0.35f, 0.3f) : platform::Color(0.35f, 1.0f, 0.45f);
    } else {
      t->text.clear();
    }
  }
}
