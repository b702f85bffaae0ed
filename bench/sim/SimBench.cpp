// A headless minute on the test track under a scripted ride: how many game seconds the
// simulation runs per wall-clock second (the game needs 1; a replay or a test wants far more).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "platform/core/Log.hpp"
#include "support/RideScenarios.hpp"
#include "support/TestWorld.hpp"

namespace {

void rideMinute(benchmark::State& state, const char* scenarioName) {
  platform::log::setLevel(platform::log::Level::Warn);
  const auto* scenario = testing_support::findRideScenario(scenarioName);
  if (!scenario) {
    state.SkipWithError("no such scenario");
    return;
  }
  double gameSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<testing_support::TestWorld>();
    if (!w->makeTrack()) {
      state.SkipWithError("the bike could not be built");
      return;
    }
    w->ride(*scenario);
    state.ResumeTiming();
    w->stepSeconds(60);
    gameSeconds += 60;
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
  state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

void BM_RideTourMinute(benchmark::State& state) { rideMinute(state, "tour"); }
void BM_RideRandomMinute(benchmark::State& state) { rideMinute(state, "random"); }

// A headless ride frame (one physics step with every component of the track: the bike's
// controller and suspension, the controls, camera, sound and interface) against the physics
// step alone of the same rig. The two alternate in one world, so both move the same bodies
// through the same contacts and the machine's load falls on both alike.
void BM_RideStepOverPhysicsStep(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  platform::log::setLevel(platform::log::Level::Warn);
  testing_support::TestWorld w;
  const auto* scenario = testing_support::findRideScenario("tour");
  if (!scenario || !w.makeTrack()) {
    state.SkipWithError("the track could not be built");
    return;
  }
  w.ride(*scenario);
  w.stepSeconds(2);
  double ride = 0, physics = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    w.step(1);
    const auto t1 = Clock::now();
    w.physics().physicsStep(w.dt());
    const auto t2 = Clock::now();
    ride += std::chrono::duration<double>(t1 - t0).count();
    physics += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ride_step_us"] = ride / n * 1e6;
  state.counters["physics_step_us"] = physics / n * 1e6;
  state.counters["ratio"] = physics > 0 ? ride / physics : 0;
}

BENCHMARK(BM_RideTourMinute)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RideStepOverPhysicsStep)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_RideRandomMinute)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
