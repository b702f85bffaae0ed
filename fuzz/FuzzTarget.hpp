#pragma once
// One parser's fuzz target. The same source builds two ways:
// - with EMPINA_LIBFUZZER (clang, -fsanitize=fuzzer): the target is LLVMFuzzerTestOneInput of
//   its own executable, and a broken expectation aborts so that libFuzzer keeps the input;
// - otherwise (the normal build): the target registers itself by name, and the replay test
//   runs it on every kept input; a broken expectation throws fuzz::Broken.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdlib.h>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

namespace fuzz {

using TargetFn = int (*)(const uint8_t* data, size_t size);

inline std::map<std::string, TargetFn>& targets() {
  static std::map<std::string, TargetFn> all;
  return all;
}

inline bool registerTarget(const char* name, TargetFn fn) {
  targets()[name] = fn;
  return true;
}

struct Broken : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] inline void broken(const std::string& what) {
#ifdef EMPINA_LIBFUZZER
  std::fprintf(stderr, "fuzz expectation broken: %s\n", what.c_str());
  std::abort();
#else
  throw Broken(what);
#endif
}

// A private scratch folder for targets that need files (made once per process, kept for the
// process's life; libFuzzer may end the process at any moment).
inline const std::filesystem::path& scratchDir() {
  struct Scratch {
    std::filesystem::path path;
    Scratch() {
      std::error_code ec;
      std::filesystem::path base =
          std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
      std::string tmpl = (base / "empina-fuzz-XXXXXX").string();
      if (!mkdtemp(tmpl.data())) broken("no scratch folder could be made");
      path = tmpl;
    }
    ~Scratch() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Scratch scratch;
  return scratch.path;
}

}  // namespace fuzz

#define FUZZ_EXPECT(cond, what)                                                  \
  do {                                                                           \
    if (!(cond)) ::fuzz::broken(std::string(#cond) + ": " + std::string(what)); \
  } while (0)

#ifdef EMPINA_LIBFUZZER
#define EMPINA_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
#else
#define EMPINA_FUZZ_TARGET(name)                                                    \
  static int fuzzTarget_##name(const uint8_t* data, size_t size);                  \
  [[maybe_unused]] static const bool fuzzRegistered_##name =                       \
      ::fuzz::registerTarget(#name, fuzzTarget_##name);                            \
  static int fuzzTarget_##name(const uint8_t* data, size_t size)
#endif
