/*
 * Checks the link parsing rules and then the panel that fills its picture slots from a local HTTP
 * server. The panel fetches the link list and the pictures one request at a time, and LoadAd opens
 * the link with the same index as the slot. Downloads take real time, so these tests mostly
 * advance with runUntil() until downloading() turns false, instead of counting frames. Opened
 * addresses land in `opened`, and the server's hit counts show what was fetched again.
 */
#include <gtest/gtest.h>

#include "ads/PromoFixture.hpp"
#include "ads/PromoLinks.hpp"
#include "ads/RecommendedGames.hpp"
#include "platform/net/WebClient.hpp"
#include "platform/ui/Image.hpp"
#include "shell/MenuTools.hpp"
#include "support/HttpTestServer.hpp"
#include "support/TestPictures.hpp"

namespace ads_test {
namespace {

using Mode = test_support::HttpTestServer::Mode;

// Mixes CRLF, LF and a bare CR as line ends, with two comments and empty lines among them; two
// links remain.
constexpr const char* kLinkList =
    "// jogos da casa\r\n"
    "# comentario\n"
    "\n"
    "https://example.org/jogo\r\n"
    "com.empina.outro_jogo\r"
    "\r\n";

TEST(PromoLinks, ListDropsCommentsAndEmptyLinesAcrossLineEnds) {
  EXPECT_EQ(parsePromoLinks(kLinkList), (std::vector<std::string>{"https://example.org/jogo", "com.empina.outro_jogo"}));
  // The last line counts without a line end, and its leading space is kept, not trimmed.
  EXPECT_EQ(parsePromoLinks("a.b\n\n#x\n c.d"), (std::vector<std::string>{"a.b", " c.d"}));
  EXPECT_TRUE(parsePromoLinks("").empty());
}

TEST(PromoLinks, OnlySecureWebAddressesAndPackageIdsAreOpenable) {
  struct Case {
    const char* link;
    PromoLinkKind kind;
  };
  const Case cases[] = {
      {"https://example.org/jogo?x=1", PromoLinkKind::WebAddress},
      {"com.empina.grau", PromoLinkKind::PackageId},
      {"com.Empina_2.x9", PromoLinkKind::PackageId},
      {"http://example.org/", PromoLinkKind::Invalid},          // not secure
      {"see https://example.org/", PromoLinkKind::Invalid},     // merely contains it
      {"https://", PromoLinkKind::Invalid},
      {"https://exa mple.org/", PromoLinkKind::Invalid},
      {"HTTPS://example.org/", PromoLinkKind::Invalid},
      {"javascript:alert(1)", PromoLinkKind::Invalid},
      {"grau", PromoLinkKind::Invalid},                          // one segment
      {"com..grau", PromoLinkKind::Invalid},
      {"com.grau.", PromoLinkKind::Invalid},
      {"com.grau&referrer=x", PromoLinkKind::Invalid},
      {"", PromoLinkKind::Invalid},
  };
  for (const Case& c : cases) EXPECT_EQ(classifyPromoLink(c.link), c.kind) << c.link;
}

struct RecommendedGamesTest : PromoTest {
  test_support::HttpTestServer server;
  std::vector<platform::Image*> slots;
  platform::GameObject* loading = nullptr;

  RecommendedGamesTest() {
    server.serveText("/links.txt", kLinkList);
    // Each picture differs in size and red value so that a mix-up of slots shows: picture 2 is 16
    // + 2 = 18 wide with red 80 * 2 = 160.
    for (int i = 0; i < 3; ++i)
      server.serve(picture(i), {200, test_support::pngPicture(16 + i, 8, {uint8_t(80 * i), 100, 200, 255}), "image/png"});
  }
  static std::string picture(int i) { return "/jogo" + std::to_string(i) + ".png"; }

  // Builds a panel whose slots and loading sign begin hidden, so that whatever is visible later
  // was switched on by the panel. Slot i pairs targetSprite[i] with ImagesURL[i]. The closing
  // frames() starts the panel, so its download is already under way on return; replies a test
  // wants for that first download must be served before the call.
  RecommendedGames& panel(int count = 3, bool withMenuTools = true) {
    slots.clear();
    if (withMenuTools) scene().createObject("MenuTools").addComponent<MenuTools>();
    loading = &scene().createObject("Carregando");
    loading->setActive(false);
    auto& p = scene().createObject("Promo").addComponent<RecommendedGames>();
    for (int i = 0; i < count; ++i) {
      auto& slot = scene().createObject("Jogo" + std::to_string(i));
      slot.setActive(false);
      slots.push_back(&slot.addComponent<platform::Image>());
      p.targetSprite.push_back(slots.back());
      p.ImagesURL.push_back(server.url(picture(i)));
    }
    p.gameLinks = server.url("/links.txt");
    p.Loading = loading;
    frames();
    return p;
  }
  std::vector<bool> shown() const {
    std::vector<bool> v;
    for (auto* s : slots) v.push_back(s->gameObject().activeSelf());
    return v;
  }
};

TEST_F(RecommendedGamesTest, PanelFillsFromTheServerOnePictureAfterAnother) {
  RecommendedGames& p = panel();
  EXPECT_TRUE(loading->activeSelf());
  int mostAtOnce = 0;
  runUntil([&] {
    // The condition is evaluated before each frame, which makes it a handy place to sample the
    // number of open requests; a peak of 1 shows that they follow one another.
    mostAtOnce = std::max(mostAtOnce, platform::net::WebClient::of(*world).inFlight());
    return !p.downloading();
  });
  EXPECT_EQ(mostAtOnce, 1);
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(p.loadedCount, 3);
  EXPECT_EQ(p.links[0], "https://example.org/jogo");
  EXPECT_EQ(p.links[1], "com.empina.outro_jogo");
  // The list holds two links for three slots, so the last slot is left with an empty one.
  EXPECT_EQ(p.links[2], "");
  ASSERT_EQ(slots[2]->texture, p.textures[2]);
  EXPECT_EQ(p.textures[2]->width, 18);
  EXPECT_EQ(p.textures[2]->height, 8);
  EXPECT_EQ(p.textures[2]->rgba[0], 160);
}

TEST_F(RecommendedGamesTest, LoadAdOpensWebAddressesAndStorePagesAndRefusesTheRest) {
  server.serveText("/links.txt", "https://example.org/jogo\ncom.empina.outro_jogo\nhttp://example.org/\nevil https://x.org\n");
  struct Case {
    int slot;
    bool android;
    const char* opened;  // nullptr: nothing opened
  };
  // The same package id leads to the store app on Android and to the store's web page elsewhere.
  // Slot 4 lies beyond the four links served, and -1 checks that an index out of range is refused.
  const Case cases[] = {
      {0, false, "https://example.org/jogo"},
      {1, true, "market://details?id=com.empina.outro_jogo"},
      {1, false, "https://play.google.com/store/apps/details?id=com.empina.outro_jogo"},
      {2, false, nullptr},
      {3, false, nullptr},
      {4, false, nullptr},  // no link arrived for it
      {-1, false, nullptr},
  };
  RecommendedGames& p = panel(5);
  runUntil([&] { return !p.downloading(); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    // The opener appends, so addresses from the previous case have to go first.
    opened.clear();
    platform::setRunsOnAndroidForTesting(c.android);
    p.LoadAd(c.slot);
    if (c.opened)
      EXPECT_EQ(opened, std::vector<std::string>{c.opened});
    else
      EXPECT_TRUE(opened.empty());
  }
  EXPECT_TRUE(logged("neither a secure web address nor a package identifier"));
}

TEST_F(RecommendedGamesTest, StorePageNeedsTheScenesMenuTools) {
  // Link 1 is a package id, which needs the scene's MenuTools to open its store page; without one,
  // nothing opens.
  RecommendedGames& p = panel(3, false);
  runUntil([&] { return !p.downloading(); });
  p.LoadAd(1);
  EXPECT_TRUE(opened.empty());
}

TEST_F(RecommendedGamesTest, TwoQuickReloadsLeaveOneDownload) {
  // The hanging reply holds every download at the link list, its first step, so the reloads
  // overlap for certain.
  server.serve("/links.txt", {200, "", "text/plain", Mode::Hang});
  RecommendedGames& p = panel();
  frames();
  p.Reload();
  p.Reload();
  frames(3);
  EXPECT_EQ(platform::net::WebClient::of(*world).inFlight(), 1);
  server.serveText("/links.txt", kLinkList);
  p.Reload();
  runUntil([&] { return !p.downloading(); });
  EXPECT_EQ(platform::net::WebClient::of(*world).inFlight(), 0);
  EXPECT_EQ(p.loadedCount, 3);
  // One hit each shows that the abandoned downloads did not go on to fetch pictures.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(server.hits(picture(i)), 1) << i;
}

TEST_F(RecommendedGamesTest, FailedPicturesStayHiddenAndTheNextReloadTriesThemAgain) {
  // Covers error statuses, replies that stall, overrun or break off, and a correct PNG signature
  // followed by junk, which a check of the status, type or first bytes alone would let through.
  const test_support::HttpTestServer::Reply bad[] = {
      {404, "nada"},
      {500, "erro"},
      {200, "", "image/png", Mode::Hang},
      {200, "", "image/png", Mode::Huge},
      {200, std::string("\x89PNG\r\n\x1a\n", 8) + "corrompido", "image/png"},
      {200, "", "image/png", Mode::HalfClose},
  };
  const int n = int(std::size(bad)) + 1;
  // Shifted by one, since picture 0 is the good one: the 404 goes to picture 1 and the last bad
  // reply to picture 6, giving n = 7 slots.
  for (int i = 0; i < n - 1; ++i) server.serve(picture(i + 1), bad[i]);
  server.serve(picture(0), {200, test_support::pngPicture(4, 4, {1, 2, 3, 255}), "image/png"});
  RecommendedGames& p = panel(n);
  // Pictures load in turn and a hanging one can hold its place until the 1500 ms timeout, so the
  // limit is 20 s instead of the default 8.
  const double longest = runUntil([&] { return !p.downloading(); }, 20);
  EXPECT_FALSE(p.downloading());
  // The longest frame in milliseconds: waiting on the network must not stall the game loop.
  EXPECT_LT(longest, 50.0);
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_EQ(p.loadedCount, 1);
  std::vector<bool> expect(size_t(n), false);
  expect[0] = true;
  EXPECT_EQ(shown(), expect);
  for (int i = 1; i < n; ++i) {
    EXPECT_EQ(p.textures[size_t(i)]->width, 4) << "placeholder kept";
    EXPECT_FALSE(p.slotLoaded(i));
  }

  // Serving a path again replaces its reply, so the same addresses now succeed.
  for (int i = 1; i < n; ++i)
    server.serve(picture(i), {200, test_support::pngPicture(6, 6, {9, 9, 9, 255}), "image/png"});
  p.Reload();
  runUntil([&] { return !p.downloading(); });
  EXPECT_EQ(p.loadedCount, n);
  EXPECT_EQ(shown(), std::vector<bool>(size_t(n), true));
  EXPECT_EQ(server.hits(picture(0)), 1) << "a shown picture is not fetched again";
  EXPECT_EQ(server.hits("/links.txt"), 2) << "the link list is";
}

TEST_F(RecommendedGamesTest, WithoutAServerThePanelStaysEmptyAndStopsLoading) {
  RecommendedGames& p = panel();
  // Nothing is expected to listen on this port, so connections fail. The Reload below drops the
  // download that panel() started and takes up these addresses.
  p.gameLinks = "http://127.0.0.1:1/links.txt";
  for (auto& u : p.ImagesURL) u = "http://127.0.0.1:1/x.png";
  p.Reload();
  const double longest = runUntil([&] { return !p.downloading(); });
  EXPECT_FALSE(p.downloading());
  EXPECT_LT(longest, 50.0);
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(p.loadedCount, 0);
}

TEST_F(RecommendedGamesTest, ReloadBeforeThePanelStartedStillFillsIt) {
  auto& p = scene().createObject("Promo").addComponent<RecommendedGames>();
  auto& slot = scene().createObject("Jogo");
  slot.setActive(false);
  slots = {&slot.addComponent<platform::Image>()};
  p.targetSprite = {slots[0]};
  p.ImagesURL = {server.url(picture(0))};
  p.gameLinks = server.url("/links.txt");
  // No frame has run yet, so this call comes before the component's start. Loading is left unset,
  // which the panel has to accept.
  p.Reload();
  // started() is part of the condition because downloading() alone could be false before the first
  // frame and end the loop at once.
  runUntil([&] { return p.started() && !p.downloading(); });
  EXPECT_EQ(shown(), std::vector<bool>{true});
  EXPECT_EQ(p.links[0], "https://example.org/jogo");
}

TEST_F(RecommendedGamesTest, LeavingTheSceneMidDownloadStopsIt) {
  server.serve("/links.txt", {200, "", "text/plain", Mode::Hang});
  panel();
  frames(2);
  // Destroying the panel must cancel its request; the hanging reply would otherwise keep it open
  // until the timeout.
  scene().clear();
  frames();
  EXPECT_EQ(platform::net::WebClient::of(*world).inFlight(), 0);
}

}  // namespace
}  // namespace ads_test
