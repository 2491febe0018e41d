#pragma once
// The shop's controller: the main shop (the day's offers by the server's clock,
// purchases for diamonds, the free brush and free diamonds), the diamond shop and
// the hint shop. A façade over plain parts: ShopCatalog (what is sold and owned),
// MainShopDraw (the day's offers), MainShopDay (the day and its countdown) and
// ServerTimeRequest (the server's time). The scene builds the widgets and fills
// the handle fields, and hands in the game, the profile pictures and the checkout.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/MessageBoxInfo.h"
#include "services/Checkout.h"
#include "shop/FakeWatchAdsButton.h"
#include "shop/ServerTimeRequest.h"
#include "shop/ShopCatalog.h"

namespace quorvel {

// Just pointers to these types appear below, so declarations are enough; FakeWatchAdsButton is
// held by value and needs its full header.
class Node;
class Text;
class Image;

// The game around the shop.
class ShopGame {
 public:
  virtual ~ShopGame() = default;
  // The diamond counters follow the saved balance.
  virtual void DiamondsChanged() = 0;
  virtual void OpenDiamondShopMenu() = 0;
  virtual void WatchRewardedVideoForFreeDiamond() = 0;
  virtual void WatchRewardedVideoForFreeBrush() = 0;
  virtual void WatchRewardedVideoForFreeHint() = 0;
  virtual bool HasRewardedVideo() const = 0;
  virtual void EnableLoadingCanvas(bool on) = 0;
  // Sends "getTimestamp" to the backend.
  virtual void CallGetTimestamp(std::function<void(ServerTimeRequest::Reply)> done) = 0;
};

// The profile pictures a purchase changes and the main shop shows.
class ShopProfiles {
 public:
  virtual ~ShopProfiles() = default;
  virtual void UnlockProfileByIndex(int pIndex) = 0;
  virtual void UpdateCurrentProfileColorSetting() = 0;
  virtual void UpdateBrushColorSelectingPanel() = 0;
  virtual void AddProfileToMainShopProfilePackage(const std::vector<int>& pIndex) = 0;
  virtual void DestroyMainShopProfilePackageProfiles() = 0;
};

class ShopManager : public Behaviour {
 public:
  static constexpr int64_t fixedTimeZoneMilliSeconds = 28800000;
  static constexpr float kWaitStepSeconds = 0.5f;
  static constexpr int kWaitSteps = 16;
  // How often the wait looks whether the reply has come or failed.
  static constexpr float kFailureLookSeconds = 0.1f;

  ShopManager(ShopGame& game, ShopProfiles& profiles, Checkout& checkout);
  ~ShopManager() override;
  static ShopManager* instance() { return instance_; }
  ShopProfiles& profiles() const { return profiles_; }
  bool videoReady() const { return game_.HasRewardedVideo(); }

  // ---- Main shop widgets (any may stay null) ----
  Node* mainShopMenuObj = nullptr;
  Node* refreshTimeCanvasObj = nullptr;
  Text* refreshTimeText = nullptr;
  Node* mainShopBottomCanvasScrollViewObj = nullptr;
  Node* cannotConnectToServerCanvasObj = nullptr;
  Text* freeDiamondAmountText = nullptr;
  Text* brush_S_PriceText = nullptr;
  Text* brush_M_PriceText = nullptr;
  Text* brush_L_PriceText = nullptr;
  Text* profilePackPriceText = nullptr;
  Text* colorPackPriceText = nullptr;
  Image* freeBrushColorImage = nullptr;
  std::vector<Image*> brush_S_BrushObjs, brush_M_BrushObjs, brush_L_BrushObjs;
  Node* profilePack_ProfileCanvas = nullptr;
  std::vector<Node*> profilePack_ProfileObjs;
  Node* profilePack_Brush_S_Canvas = nullptr;
  Node* profilePack_Brush_M_Canvas = nullptr;
  Node* profilePack_Brush_L_Canvas = nullptr;
  std::vector<Node*> profilePack_Brush_S_Objs, profilePack_Brush_M_Objs, profilePack_Brush_L_Objs;
  Node* colorPack_Brush_S_Canvas = nullptr;
  Node* colorPack_Brush_M_Canvas = nullptr;
  Node* colorPack_Brush_L_Canvas = nullptr;
  std::vector<Node*> colorPack_Brush_S_Objs, colorPack_Brush_M_Objs, colorPack_Brush_L_Objs;
  Node* freeBrushDisabledFakeButton = nullptr;
  Node* freeDiamondDisabledFakeButton = nullptr;
  Node* profilePackDisabledFakeButton = nullptr;
  Node* colorPackDisabledFakeButton = nullptr;
  Node* brush_S_DisabledFakeButton = nullptr;
  Node* brush_M_DisabledFakeButton = nullptr;
  Node* brush_L_DisabledFakeButton = nullptr;
  Node* freeBrushImage_S_obj = nullptr;
  Node* freeBrushImage_M_obj = nullptr;
  Node* freeBrushImage_L_obj = nullptr;
  FakeWatchAdsButton freeDiamondFakeWatchAdsButton;
  FakeWatchAdsButton freeBrushFakeWatchAdsButton;
  // ---- Diamond shop and hint shop ----
  FakeWatchAdsButton freeDiamondFakeWatchAdsButtonOnDiamondShop;
  FakeWatchAdsButton freeHintFakeWatchAdsButtonOnHintShop;

  // ---- Daily offers ----
  static void InitializeMainShopMenu();
  static void ForceToRefreshMainShopItems();
  void CheckTimestampFromFirebase();
  void waitForTimestampSync();
  bool checkMainShopItemsWithCurrentTime();
  void refreshMainShopItems();
  void setupMainShopItems();
  void showMainShopUI(bool b);
  void showMainShopFailToConnectUI(bool b);
  void Update() override;

  // ---- Buying ----
  void onClickProfilePackBuyingButton() { onClickBuying(ShopProduct::ProfilePack); }
  void onClickColorPackBuyingButton() { onClickBuying(ShopProduct::ColorPack); }
  void onClickBrush_S_BuyingButton() { onClickBuying(ShopProduct::BrushS); }
  void onClickBrush_M_BuyingButton() { onClickBuying(ShopProduct::BrushM); }
  void onClickBrush_L_BuyingButton() { onClickBuying(ShopProduct::BrushL); }
  void PopConfirmBuyingProfilePackMessageBox() { PopConfirmBuying(ShopProduct::ProfilePack); }
  void PopConfirmBuyingColorPackMessageBox() { PopConfirmBuying(ShopProduct::ColorPack); }
  void PopConfirmBuyingColorBrush_S_MessageBox() { PopConfirmBuying(ShopProduct::BrushS); }
  void PopConfirmBuyingColorBrush_M_MessageBox() { PopConfirmBuying(ShopProduct::BrushM); }
  void PopConfirmBuyingColorBrush_L_MessageBox() { PopConfirmBuying(ShopProduct::BrushL); }
  // Here b is the box and p the pressed button, whereas in the private routines p is the product.
  void handleConfirmBuyingProfilePackButton(const MessageBoxInfo& b, const MessageBoxButtonInfo& p) {
    handleConfirmBuying(ShopProduct::ProfilePack, b, p);
  }
  void handleConfirmBuyingColorPackButton(const MessageBoxInfo& b, const MessageBoxButtonInfo& p) {
    handleConfirmBuying(ShopProduct::ColorPack, b, p);
  }
  void handleConfirmBuyingColorBrush_S_Button(const MessageBoxInfo& b, const MessageBoxButtonInfo& p) {
    handleConfirmBuying(ShopProduct::BrushS, b, p);
  }
  void handleConfirmBuyingColorBrush_M_Button(const MessageBoxInfo& b, const MessageBoxButtonInfo& p) {
    handleConfirmBuying(ShopProduct::BrushM, b, p);
  }
  void handleConfirmBuyingColorBrush_L_Button(const MessageBoxInfo& b, const MessageBoxButtonInfo& p) {
    handleConfirmBuying(ShopProduct::BrushL, b, p);
  }
  // Goes straight to buy(), without passing through the click or confirmation routine.
  void buyProfilePack() { buy(ShopProduct::ProfilePack); }
  void buyColorPack() { buy(ShopProduct::ColorPack); }
  void buyColorBrush_S() { buy(ShopProduct::BrushS); }
  void buyColorBrush_M() { buy(ShopProduct::BrushM); }
  void buyColorBrush_L() { buy(ShopProduct::BrushL); }
  void PopDiamondNotEnoughAndAskingToDiamondShopDialog();
  void handleConfirmOpenDiamondShopDialog(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo);

  // ---- Videos and the free brush ----
  void onClickFreeDiamondButton();
  void onClickFreeBrushButton();
  void onClickFreeDiamondButtonOnDiamondShop();
  void onClickFreeHintButtonOnHintShop();
  static void GetFreeBrush();

  // ---- Button states ----
  void UpdateMainShopButtonsStatus();
  static void CheckMainShopMenuRewardedAdsButtonsStatus();
  static void CheckDiamondShopMenuRewardedAdsButtonsStatus();
  static void CheckHintShopMenuRewardedAdsButtonsStatus();
  static void CheckAllShopsRewardedAdsButtonsStatus();
  static void SetupDiamondShop();
  static void SetupHintShop();
  // The day's diamond videos are not used up: a video is allowed while the day's count
  // is at most the limit of 30, so 31 a day, and the 32nd is refused.
  static bool UnderDailyLimit();

  // ---- State of the daily offers ----
  int64_t lastTimestampInMilliSeconds() const { return request_.timestamp(); }
  void lastTimestampInMilliSeconds(int64_t v) { request_.timestamp(v); }
  std::string logString_CheckTimestampFromFirebase() const { return request_.status(); }
  // Double: a float near 86,400 s cannot take 1/60 s steps (they round away and the
  // countdown drifts by half a minute in ten minutes).
  double countdownSecondsInFloat = 86400;
  static inline bool isWaitingTimestamp = false;

 private:
  void onClickBuying(ShopProduct p);
  void PopConfirmBuying(ShopProduct p);
  void handleConfirmBuying(ShopProduct p, const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo);
  void buy(ShopProduct p);
  Purchase PurchaseOf(ShopProduct p);
  void ShowBought(ShopProduct p);
  void fillSwatchRow(bool bought, int colorClass, const std::vector<int>& colors, const std::vector<Node*>& slots,
                     Node* row);
  void showProfilePack(int pack);
  void showColorPack(int pack);
  Task waitForTimestampCor();
  static bool VideoReady();

  static inline ShopManager* instance_ = nullptr;
  ShopGame& game_;
  ShopProfiles& profiles_;
  Checkout& checkout_;
  ServerTimeRequest request_;
  TaskHandle waitTask_;
  // Starts at -1, which differs from each second of a countdown from 86400 to 0, so the first real
  // value cannot equal it.
  int shownCountdownSecond_ = -1;
};

}  // namespace quorvel
