// Cost of the persistent store's operations on a real file (WAL, synchronous NORMAL).
// Target: one write under 100 microseconds.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/store/Store.hpp"

using namespace platform;

namespace {

// A store in a fresh folder under the system's temporary directory, removed at the end.
struct TempStore {
  std::filesystem::path dir;
  std::unique_ptr<Store> store;
  TempStore() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "empina-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir = tmpl;
    store = Store::openInDir(dir);
    // The store as a player's would look: the registry's keys and a few skins.
    for (int i = 0; i < 60; ++i) store->setInt(std::string("skin").append(std::to_string(i)), i);
  }
  ~TempStore() {
    store.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

std::vector<std::string> keys(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(std::string("IdUnlock").append(std::to_string(i)));
  return out;
}

void BM_StoreSetInt(benchmark::State& state) {
  TempStore t;
  auto k = keys(16);
  int i = 0;
  for (auto _ : state) {
    bool ok = t.store->setInt(k[static_cast<size_t>(i & 15)], i);
    benchmark::DoNotOptimize(ok);
    ++i;
  }
}
BENCHMARK(BM_StoreSetInt)->Unit(benchmark::kMicrosecond);

void BM_StoreSetString(benchmark::State& state) {
  TempStore t;
  auto k = keys(16);
  int i = 0;
  for (auto _ : state) {
    bool ok = t.store->setString(k[static_cast<size_t>(i & 15)], (i & 1) ? "active" : "desativado");
    benchmark::DoNotOptimize(ok);
    ++i;
  }
}
BENCHMARK(BM_StoreSetString)->Unit(benchmark::kMicrosecond);

void BM_StoreGetInt(benchmark::State& state) {
  TempStore t;
  t.store->setInt("money", 1500);
  for (auto _ : state) benchmark::DoNotOptimize(t.store->getInt("money"));
}
BENCHMARK(BM_StoreGetInt)->Unit(benchmark::kMicrosecond);

void BM_StoreOpen(benchmark::State& state) {
  TempStore t;
  t.store.reset();
  for (auto _ : state) benchmark::DoNotOptimize(Store::openInDir(t.dir));
}
BENCHMARK(BM_StoreOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
