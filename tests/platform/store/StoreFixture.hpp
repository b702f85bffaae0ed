/*
 * Gives each store test a private temporary folder and raw access to the files in it. The helpers
 * build their paths from the folder that SetUp stores in `dir`, so a test can open a store, close
 * it, and then inspect or damage its bytes.
 */
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/Store.hpp"

namespace storetest {

// A fresh folder per test, removed afterwards.
class StoreFixture : public testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "empina-store-XXXXXX").string();
    // mkdtemp writes the unique suffix into the buffer itself, so `dir` is taken from it only
    // after the call succeeds.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    // Owner rights come back first, since remove_all cannot empty a folder whose write permission
    // a test took away.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dbFile() const { return dir / platform::Store::kFileName; }
  std::unique_ptr<platform::Store> open() { return platform::Store::openInDir(dir); }
  void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  static std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Files in the folder whose name starts with `prefix`.
  std::vector<std::filesystem::path> filesStartingWith(const std::string& prefix) const {
    std::vector<std::filesystem::path> out;
    for (auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    return out;
  }
  std::filesystem::path dir;
};

}  // namespace storetest
