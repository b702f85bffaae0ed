// A headless minute on the test track under a scripted ride: how many game seconds the
// simulation runs per wall-clock second (the game needs 1; a replay or a test wants far more).
#include <benchmark/benchmark.h>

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

BENCHMARK(BM_RideTourMinute)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RideRandomMinute)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
