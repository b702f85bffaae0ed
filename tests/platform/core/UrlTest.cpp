/*
 * Checks which addresses openUrl passes to the installed opener and which it refuses, with a
 * fixture whose opener records each address in place of launching anything, and checks that a
 * refused address reaches the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/core/Url.hpp"

using namespace platform;

namespace {
class UrlTest : public testing::Test {
 protected:
  void SetUp() override {
    setUrlOpener([this](const std::string& u) { opened.push_back(u); });
  }
  void TearDown() override {
    // The opener from SetUp holds this, so it is replaced before the fixture dies; otherwise a
    // later openUrl would write into a destroyed vector.
    setUrlOpener([](const std::string&) {});
  }
  std::vector<std::string> opened;
};
}  // namespace

TEST_F(UrlTest, OpensOnlyWebAndStoreAddresses) {
  struct Case {
    std::string url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"market://details?id=com.example.game", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://x", false},
      {"ftp://example.org", false},
      {"https://", false},
      {"", false},
      {" https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"/usr/bin/xterm", false},
      {"-e https://example.org", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // The cases share one fixture, so without this the count below would include earlier
    // addresses.
    opened.clear();
    EXPECT_EQ(openUrl(c.url), c.opens);
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    if (c.opens) {
      EXPECT_EQ(opened.front(), c.url);
    }
  }
}

TEST_F(UrlTest, RefusalIsLogged) {
  log::memory().clear();
  EXPECT_FALSE(openUrl("file:///tmp/x"));
  EXPECT_TRUE(log::memory().contains("file:///tmp/x"));
}
