/*
 * Drives an outrojogos component in a small scene made by build(): a wallet object, two button
 * objects and the component that is handed both. The tests call its methods directly, then read
 * the outcome from the store, the buttons' active state, the opened links and the log. build()
 * fills in the fields before it runs frames, so the component's frame step already has its
 * buttons.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ads/PromoFixture.hpp"
#include "ads/outrojogos.hpp"
#include "shell/DinheiroCarteira.hpp"

namespace ads_test {
namespace {

struct outrojogosTest : PromoTest {
  outrojogos* channels = nullptr;
  platform::GameObject* photo = nullptr;
  platform::GameObject* video = nullptr;

  void build() {
    scene().createObject("Carteira").addComponent<DinheiroCarteira>();
    photo = &scene().createObject("Instagram");
    video = &scene().createObject("Youtube");
    channels = &scene().createObject("OutrosJogos").addComponent<outrojogos>();
    channels->istaa = photo;
    channels->yt = video;
    channels->link = "https://www.youtube.com/@empinajogos";
    frames();
  }
};

// Each channel's reward pays 100 once, stores its flag and hides its button, also after a restart.
TEST_F(outrojogosTest, ChannelRewardPaysOnceAndItsButtonStaysHidden) {
  struct Case {
    const char* key;
    void (outrojogos::*take)();
    bool video;
  };
  for (Case c : {Case{"yts", &outrojogos::youtube, true}, Case{"ista", &outrojogos::istagam, false}}) {
    SCOPED_TRACE(c.key);
    // Emptying the store keeps the first case's flag and money out of the second. Starting from
    // 20, one reward of 100 gives the 120 expected below, and two would give 220.
    store->deleteAll();
    store->setInt("money", 20);
    restartWithNet();
    build();
    platform::GameObject* button = c.video ? video : photo;
    platform::GameObject* other = c.video ? photo : video;
    EXPECT_TRUE(button->activeSelf());
    std::invoke(c.take, channels);
    std::invoke(c.take, channels);  // a second tap in the same frame
    EXPECT_EQ(store->getInt(c.key), 1);
    EXPECT_EQ(store->getInt("money"), 120);
    frames();
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(other->activeSelf());
    EXPECT_TRUE(opened.empty()) << "the reward opens nothing itself";

    // The store is not emptied here, so the flag and the 120 are still in it when the new scene is
    // built.
    restartWithNet();
    build();
    // build() has pointed photo and video at new objects, so the button must be picked again.
    button = c.video ? video : photo;
    EXPECT_FALSE(button->activeSelf());
    std::invoke(c.take, channels);
    EXPECT_EQ(store->getInt("money"), 120);
  }
}

TEST_F(outrojogosTest, LinkSendOpensTheChannel) {
  build();
  channels->linkSend();
  EXPECT_EQ(opened, std::vector<std::string>{"https://www.youtube.com/@empinajogos"});
  EXPECT_TRUE(logged("Opening https://www.youtube.com/@empinajogos"));
}

}  // namespace
}  // namespace ads_test
