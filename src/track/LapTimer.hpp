#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Text.hpp"
#include "track/GhostBike.hpp"
#include "track/GhostLap.hpp"
#include "track/TrackPath.hpp"

// Times the laps of a closed track: a lap starts when the bike crosses the start line going
// forward and ends when it crosses it again having ridden nearly the whole way round (cutting
// back over the line counts for nothing). The best lap is kept in the store under
// "MelhorVolta" (seconds) and, as the poses of every step, in `ghostFile`; the ghost bike
// replays it on the following laps and the gap to it shows on screen.
class LapTimer : public platform::Component {
 public:
  // The ridden bike's chassis and physics wheels.
  platform::Ref<platform::GameObject> chassis, frontWheel, rearWheel;
  std::shared_ptr<const TrackPath> path;
  float startLine = 0;                  // metres along the path
  std::filesystem::path ghostFile;      // empty: the best lap's path is not kept
  platform::Ref<GhostBike> ghost;
  platform::Ref<platform::Text> lapText, bestText, gapText;
  // Fraction of the path a lap must cover since its start (short cuts and reversals fail).
  float minimumCover = 0.9f;

  LapTimer() = default;
  LapTimer(const LapTimer& o) = default;

  void onStart() override;
  void onFixedUpdate() override;
  void onUpdate() override;

  int lapsDone() const { return laps_; }
  bool timing() const { return timing_; }
  float lastLap() const { return last_; }
  float bestLap() const { return best_; }  // 0: none yet
  float currentLapTime() const;
  float progress() const { return relative_; }  // metres past the start line, 0..length
  // Seconds ahead of the ghost (negative) or behind it (positive); NaN without a ghost.
  float gap() const { return gap_; }

  // m:ss.cc
  static std::string format(float seconds);

 private:
  void finishLap(double now);
  void record();
  std::vector<float> progressOf(const GhostLap& lap) const;

  bool tracking_ = false, timing_ = false;
  float s_ = 0, relative_ = 0, covered_ = 0;
  double lapStart_ = 0;
  int laps_ = 0;
  float last_ = 0, best_ = 0, gap_ = 0;
  GhostLap recording_;
  std::vector<float> recordingProgress_;
};
