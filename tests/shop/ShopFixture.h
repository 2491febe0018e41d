/*
 * The fixture passes itself to ShopManager and Checkout, so that outward calls end up in its
 * counters and lists, where tests read them. Engine time advances through Frame, which Seconds,
 * OpenAt and LastToast build on. A time request goes to server if that is set, otherwise it is
 * answered at once from answer or kept in pending. SetUp opens an empty store before it builds the
 * shop and its widgets, and TearDown removes the shop before the nodes it points to.
 */
#pragma once
// A ShopManager on a headless engine with a fresh data folder, the message boxes
// and toasts, recorded sounds, and a server clock the test answers with.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/GlobalValue.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/MessageBoxManager.h"
#include "platform/Node.h"
#include "platform/PreferenceStore.h"
#include "platform/Text.h"
#include "services/AppServices.h"
#include "services/Checkout.h"
#include "services/LiveServices.h"
#include "services/SoundBase.h"
#include "services/SoundLibrary.h"
#include "services/SystemEventManager.h"
#include "services/ToastManager.h"
#include "shop/ShopManager.h"
#include "state/SaveManager.h"
#include "state/Wallet.h"
#include "support/ShopClock.h"

namespace quorvel::testing {

// Records the names of one-shot clips in the order they are played, so tests can check the last
// sound without any output.
class ClipNameAudio : public AudioDevice {
 public:
  std::vector<std::string> effects;
  // Writes to the device's list, so several players share one record; the device must outlive
  // them.
  class Player : public SilentAudioPlayer {
   public:
    explicit Player(ClipNameAudio& d) : d_(d) {}
    void PlayOneShot(const AudioClipPtr& clip, float) override {
      if (clip) d_.effects.push_back(clip->name);
    }

   private:
    ClipNameAudio& d_;
  };
  std::unique_ptr<AudioPlayer> CreatePlayer() override { return std::make_unique<Player>(*this); }
  bool silent() const override { return true; }
  static SoundLibrary Clips() {
    auto clip = [](const std::string& name) {
      auto c = std::make_shared<AudioClip>();
      c->name = name;
      c->samples.assign(2, 0);
      return AudioClipPtr(c);
    };
    // Names just the two clips that the tests compare.
    SoundLibrary lib;
    lib.normal_click = clip("normal_click");
    lib.shopping = clip("shopping");
    return lib;
  }
};

// A midnight of the shop's day, in Unix milliseconds.
const int64_t kMidnight = ::quorvel::support::SaneShopMidnight();
// 24 x 3,600 x 1,000 milliseconds.
constexpr int64_t kDay = 86400000;

// The shop with the live message boxes, toasts and sounds; the game around it, the
// profile pictures and analytics are this fixture, which records what was asked.
class ShopFixture : public ::testing::Test, public ShopGame, public ShopProfiles, public Analytics {
 protected:
  // ---- The game, the pictures and analytics as the shop sees them ----
  void DiamondsChanged() override { ++counterRefreshes; }
  void OpenDiamondShopMenu() override { ++diamondShopOpened; }
  void WatchRewardedVideoForFreeDiamond() override {}
  void WatchRewardedVideoForFreeBrush() override { ++brushVideos; }
  void WatchRewardedVideoForFreeHint() override {}
  bool HasRewardedVideo() const override { return videoReady; }
  void EnableLoadingCanvas(bool on) override { loading = on; }
  void CallGetTimestamp(std::function<void(ServerTimeRequest::Reply)> done) override {
    // Returns before the counter, so requests stays unchanged while server is set.
    if (server) return server(std::move(done));
    ++requests;
    // Runs the callback before this call returns; the else branch keeps it for the test to call
    // later or not at all.
    if (answer) done(*answer);
    else pending = std::move(done);
  }
  void UnlockProfileByIndex(int p) override { unlockedPictures.push_back(p); }
  void UpdateCurrentProfileColorSetting() override {}
  void UpdateBrushColorSelectingPanel() override {}
  void AddProfileToMainShopProfilePackage(const std::vector<int>& p) override { shownPictures = p; }
  void DestroyMainShopProfilePackageProfiles() override {}
  // Keeps the first parameter as name=value, for example "index=3", or an empty text if there are
  // none.
  void LogEvent(const std::string& name, const EventParams& p) override {
    events.emplace_back(name, p.empty() ? "" : p[0].first + "=" + p[0].second);
  }

  static constexpr float kDt = 1.0f / 60;

  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string, and it
    // gives each test a folder of its own.
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-shop-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    PreferenceStore::Get().Open(dir_);
    engine.SetScreenSize(1080, 1920);
    services = std::make_unique<AppServices>();
    overlays = std::make_unique<SystemEventManager>();
    sound = std::make_unique<SoundBase>(audio, clips);
    shop = std::make_unique<ShopManager>(*this, *this, checkout);
    BuildWidgets();
  }

  void TearDown() override {
    // Goes first because it holds pointers to the nodes and references to the objects released
    // below.
    shop.reset();
    for (Node* n : made_) n->parent()->DestroyChild(n);
    sound.reset();
    overlays.reset();
    services.reset();
    // The store is shared by the whole process, so its values are cleared before the next test.
    PreferenceStore::Get().DeleteAll();
    std::error_code ec;
    // The error_code form reports a failed removal without throwing out of the teardown.
    std::filesystem::remove_all(dir_, ec);
  }

  // The engine's tree owns the node; made_ remembers it so that TearDown can remove it.
  Node& Make(const std::string& name, bool withImage = false) {
    Node& n = engine.root().AddChild("Shop" + name);
    if (withImage) n.AddImage(palette::panel);
    made_.push_back(&n);
    return n;
  }

  void BuildWidgets() {
    ShopManager& s = *shop;
    s.mainShopMenuObj = &Make("Menu");
    s.refreshTimeCanvasObj = &Make("Refresh");
    s.refreshTimeText = &Make("RefreshText").AddText("", 40, palette::text);
    s.mainShopBottomCanvasScrollViewObj = &Make("Offers");
    s.cannotConnectToServerCanvasObj = &Make("CannotConnect");
    // Hides both views only after their pointers are set, so a test starts with neither showing.
    s.showMainShopUI(false);
    s.showMainShopFailToConnectUI(false);
    // Holds the addresses of the shop's pointers, so the assignment fills the shop's own members.
    for (auto* slot : {&s.brush_S_DisabledFakeButton, &s.brush_M_DisabledFakeButton, &s.brush_L_DisabledFakeButton,
                       &s.profilePackDisabledFakeButton, &s.colorPackDisabledFakeButton, &s.freeBrushDisabledFakeButton,
                       &s.freeDiamondDisabledFakeButton})
      *slot = &Make("Overlay" + std::to_string(made_.size()));
    for (int i = 0; i < 3; ++i) {
      s.colorPack_Brush_S_Objs.push_back(&Make("SwatchS" + std::to_string(i), true));
      s.colorPack_Brush_L_Objs.push_back(&Make("SwatchL" + std::to_string(i), true));
    }
    s.colorPack_Brush_S_Canvas = &Make("RowS");
    s.colorPack_Brush_L_Canvas = &Make("RowL");
    watchImage = &Make("WatchDiamond", true);
    s.freeDiamondFakeWatchAdsButton.watchAdsRelatedImages = {watchImage->image()};
  }

  void Frame(float dt = kDt) { engine.RunFrame(dt); }
  void Seconds(float s) {
    // Summed steps of 1/60 s can land a hair short of the target; the small margin keeps that from
    // costing an extra frame.
    const double end = engine.time() + s - 1e-6;
    while (engine.time() < end) Frame();
  }
  // Opens the main shop with the server at `serverMs` and lets the wait end.
  void OpenAt(int64_t serverMs) {
    // The answer stays in place afterwards, so a request the shop makes by itself later gets the
    // same time.
    answer = Json{{"time", serverMs}};
    shop->mainShopMenuObj->SetActive(true);
    ShopManager::InitializeMainShopMenu();
    // The limit of 600 frames is 10 s, longer than the 8 s the shop waits, so a wait that does not
    // end cannot hang the test.
    for (int i = 0; i < 600 && ShopManager::isWaitingTimestamp; ++i) Frame();
  }
  static std::string BoxBody() {
    const auto boxes = MessageBoxManager::OpenBoxes();
    return boxes.empty() ? "" : boxes.front().body;
  }
  // Includes queued boxes, so a second dialog hidden behind the first is noticed.
  static int Boxes() { return MessageBoxManager::ActiveCount() + MessageBoxManager::QueuedCount(); }
  // Answers the box on screen with the button of that label.
  static void Answer(const std::string& label) {
    // A copy of the list, so a button handler that closes the box does not disturb the loop.
    const auto boxes = MessageBoxManager::OpenBoxes();
    ASSERT_FALSE(boxes.empty());
    for (const auto& b : boxes.front().buttons)
      if (b.text == label) return b.onClick(boxes.front(), b);
    FAIL() << "no button " << label;
  }
  std::string LastToast() {
    // Runs a frame so that a toast requested just before can appear; a hidden one reads as empty
    // text.
    Frame();
    Node* t = ToastManager::ToastText();
    return t && t->activeInHierarchy() && t->text() ? t->text()->text : "";
  }

  Engine engine;
  std::unique_ptr<AppServices> services;
  std::unique_ptr<SystemEventManager> overlays;
  ClipNameAudio audio;
  SoundLibrary clips = ClipNameAudio::Clips();
  std::unique_ptr<SoundBase> sound;
  LiveServices live;
  Wallet wallet{PreferenceStore::Get()};
  // Declared after wallet and live, which it is built from, because members are constructed in
  // this order and destroyed in reverse.
  Checkout checkout{wallet, live, live, live, *this};
  std::unique_ptr<ShopManager> shop;
  Node* watchImage = nullptr;

  bool videoReady = false;
  bool loading = false;
  int diamondShopOpened = 0;
  int counterRefreshes = 0;
  int brushVideos = 0;
  int requests = 0;
  std::optional<Json> answer;
  std::function<void(ServerTimeRequest::Reply)> pending;
  // Set, it answers "getTimestamp" instead of answer/pending.
  ServerTimeRequest::Caller server;
  std::vector<int> unlockedPictures;
  std::vector<int> shownPictures;
  std::vector<std::pair<std::string, std::string>> events;

 private:
  std::filesystem::path dir_;
  std::vector<Node*> made_;
};

}  // namespace quorvel::testing
