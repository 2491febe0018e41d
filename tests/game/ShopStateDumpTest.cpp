// The state dump's "shop" section follows the shop screens on the real scene: what is
// open (the diamond shop over the main shop), the balances, and the main shop's wait
// for the server's time and its notice when no answer comes.
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "platform/StateDump.h"
#include "shop/ShopManager.h"
#include "support/ShopClock.h"

#include "support/CloudDoubles.h"

namespace quorvel::testing {
namespace {

const int64_t kMidnight = ::quorvel::support::SaneShopMidnight();  // 00:00 UTC+8

class ShopStateDumpTest : public GameFixture {
 protected:
  void BuildShopScene() {
    cloud->answerFunction = [this](const std::string&, std::function<void(std::optional<Json>)> done) {
      if (serverMs > 0) done(Json{{"time", serverMs}});
    };
    BuildScene();
  }
  Json Shop() { return StateDump::Build(engine)["shop"]; }
  CloudInstall cloud;
  int64_t serverMs = kMidnight + 1000;
};

TEST_F(ShopStateDumpTest, NamesTheOpenScreensBottomToTop) {
  BuildShopScene();
  SaveManager::Diamond(4);
  EXPECT_EQ(Shop()["shown"], Json::array());
  Tap("MainView/TopBar/ShopButton");
  Seconds(0.6f);
  Json shop = Shop();
  EXPECT_EQ(shop["shown"], Json::array({"MainShopMenu"}));
  EXPECT_EQ(shop["diamonds"], 4);
  EXPECT_FALSE(shop["isWaitingTimestamp"].get<bool>());
  EXPECT_FALSE(shop["cannotConnect"].get<bool>());
  EXPECT_EQ(shop["lastTimestampInMilliSeconds"], kMidnight + 1000);
  Tap("MainShopMenu/Diamonds");
  EXPECT_EQ(Shop()["shown"], Json::array({"MainShopMenu", "DiamondShopMenu"}));
  Back();
  Back();
  EXPECT_EQ(Shop()["shown"], Json::array());
}

TEST_F(ShopStateDumpTest, ShowsTheWaitAndThenTheNoticeWithoutAServer) {
  serverMs = 0;
  BuildShopScene();
  Tap("MainView/TopBar/ShopButton");
  Seconds(0.6f);
  EXPECT_TRUE(Shop()["isWaitingTimestamp"].get<bool>());
  EXPECT_FALSE(Shop()["cannotConnect"].get<bool>());
  Seconds(8);
  EXPECT_FALSE(Shop()["isWaitingTimestamp"].get<bool>());
  EXPECT_TRUE(Shop()["cannotConnect"].get<bool>());
}

}  // namespace
}  // namespace quorvel::testing
