#pragma once
// Builds the three shop screens (the main shop with the day's offers, the diamond
// shop and the hint shop) and the main view's shop button, and hands their handles
// to the shop controller and to the menus that open and close them.
#include <functional>
#include <vector>

namespace quorvel {

class Node;
class Text;
class ShopManager;

struct ShopScreens {
  Node* mainShopMenuObj = nullptr;
  Node* diamondShopMenuObj = nullptr;
  Node* hintShopMenuObj = nullptr;
  Text* mainShopMenuDiamondText = nullptr;
  Text* diamondShopMenuDiamondRewardText = nullptr;
  Text* diamondShopMenuDiamondText = nullptr;
  Text* hintShopMenuHintCountText = nullptr;
  Text* hintShopMenuDiamondText = nullptr;
  // Where the profile pack's pictures go (the profile controller fills them).
  std::vector<Node*> mainShopProfilePictureParentTransforms;
};

// What the screens' own buttons do beyond the shop controller.
struct ShopScreenActions {
  std::function<void()> OpenMainShopMenu;
  std::function<void()> CloseMainShopMenu;
  std::function<void()> OpenDiamondShopMenu;
  std::function<void()> CloseDiamondShopMenu;
  std::function<void()> CloseHintShopMenu;
  std::function<void()> BuyHintsByDiamonds;
};

class ShopScreensLayout {
 public:
  static constexpr float kCardTop = 110;
  static constexpr float kCardBottom = 1810;

  static ShopScreens Build(Node& root, ShopManager& shop, const ShopScreenActions& actions);

 private:
  static void BuildShopButton(Node& root, const ShopScreenActions& actions);
  static Node& BuildMainShop(Node& root, ShopManager& shop, const ShopScreenActions& actions, ShopScreens& out);
  static void BuildBrushOffers(Node& content, ShopManager& shop, float top);
  static void BuildColorPackOffer(Node& content, ShopManager& shop, float top);
  static void BuildProfilePackOffer(Node& content, ShopManager& shop, float top, ShopScreens& out);
  static void BuildFreeOffers(Node& content, ShopManager& shop, float top);
  static void BuildCannotConnect(Node& panel, ShopManager& shop);
  static Node& BuildDiamondShop(Node& root, ShopManager& shop, const ShopScreenActions& actions, ShopScreens& out);
  static Node& BuildHintShop(Node& root, ShopManager& shop, const ShopScreenActions& actions, ShopScreens& out);
};

}  // namespace quorvel
