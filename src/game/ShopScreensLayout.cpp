/*
 * Builds the shop button and the three shop screens as node trees and wires them to the code that
 * drives them. Build runs one builder for each on the same root; they add nodes, attach click
 * callbacks and store pointers to the parts that change later, some in ShopManager's fields and
 * some in the returned ShopScreens. Small helpers make the repeated pieces, such as tiles,
 * swatches, price buttons and overlays. Positions are fixed numbers that depend on one another,
 * and later siblings cover earlier ones, so the order in which children are added matters.
 */
#include "game/ShopScreensLayout.h"

#include <string>

#include "data/GlobalValue.h"
#include "game/GameWidgets.h"
#include "game/HintShop.h"
#include "game/MainViewLayout.h"
#include "game/Icons.h"
#include "game/ServiceCalls.h"
#include "game/TextContrast.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "shop/ShopManager.h"

namespace quorvel {
namespace {

using W = GameWidgets;

// The phrase is looked up while the screens are being built; the nodes receive the finished
// string, not the phrase name.
std::string L(const std::string& phrase) { return ServiceCalls::Localize(phrase); }

// ModalPanel takes a height and a centre, so this midpoint together with the height kCardBottom -
// kCardTop puts the card's edges exactly on those two constants.
constexpr float kCardCentre = (ShopScreensLayout::kCardTop + ShopScreensLayout::kCardBottom) / 2;
constexpr float kOffersTop = 360;
constexpr Color kTile = palette::background;
constexpr Color kOwnedVeil = Color::RGB(0xFFFFFF, 0.72f);

// Anchors the node to the middle of the parent's top edge: x counts from the centre line, y grows
// downwards, and pos is the node's centre. A tile 370 high whose top should be at 100 therefore
// needs y = 100 + 185 = 285.
Node& Place(Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
  Node& n = parent.AddChild(name);
  n.At({0.5f, 0}, pos, size);
  return n;
}

Node& Tile(Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
  Node& t = Place(parent, name, pos, size);
  t.AddImage(kTile).RoundedRect(44);
  return t;
}

Node& CloseButton(Node& panel, float y, const std::string& op, std::function<void()> onClick) {
  // The x of 430 is the same on every shop: on the 1040-wide main card the button spans 365 to
  // 495, inside the edge at 520, while on the 860-wide diamond card it is centred on the edge
  // itself.
  Node& close = panel.AddChild("CloseButton");
  close.At({0.5f, 0}, {430, y}, {130, 130});
  close.AddImage(palette::warning).Circle();
  W::FillText(close, "Label", "\xC3\x97", 86, TextContrast::ReadableOn(palette::warning), true);
  W::OnClick(close, op, std::move(onClick));
  return close;
}

// A round colour sample with a white rim, so pale colours still read on cream.
Node& Swatch(Node& parent, const std::string& name, Vec2 anchor, Vec2 pos, float size) {
  Node& rim = parent.AddChild(name);
  rim.At(anchor, pos, {size, size});
  // The locked colour is only the starting look; the caller gets at the image to recolour it.
  rim.AddImage(palette::locked).Circle();
  return rim;
}

// Wraps a Swatch in a disc 16 larger, which leaves a rim of 8 all round: a sample of 84 sits on a
// disc of 100. The return value is the outer disc, while colour receives the image of the inner
// one, the part to be tinted.
Node& SwatchWithRim(Node& parent, const std::string& name, Vec2 anchor, Vec2 pos, float size, Image** colour) {
  Node& rim = parent.AddChild(name + "Rim");
  rim.At(anchor, pos, {size + 16, size + 16});
  rim.AddImage(palette::panel).Circle();
  Node& s = Swatch(rim, name, {0.5f, 0.5f}, {0, 0}, size);
  *colour = s.image();
  return rim;
}

// A small play mark: a rounded screen with a triangle.
Node& VideoIcon(Node& parent, Vec2 anchor, Vec2 pos, float size, Color color, Color mark) {
  Node& n = parent.AddChild("VideoIcon");
  n.At(anchor, pos, {size, size * 0.76f});
  n.AddImage(color).RoundedRect(size * 0.2f);
  Node& play = n.AddChild("Play");
  // The triangle is moved right by 4% of the size because its weight lies towards its flat left
  // side, so exact centring would look off.
  play.At({0.5f, 0.5f}, {size * 0.04f, 0}, {size * 0.4f, size * 0.44f});
  // The points are fractions of the node's box: top left, middle of the right edge, bottom left.
  play.AddImage(mark).Polygon({{0, 0}, {1, 0.5f}, {0, 1}});
  return n;
}

// "×N" beside a diamond, in a pill; returns the amount's text.
Text* PriceButton(Node& parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& op,
                  std::function<void()> onClick) {
  // The pill gets an empty label because the diamond and the amount are separate children. Both
  // are placed in proportion to the button: at 250 by 110 the diamond is centred 62.5 left of the
  // middle and the text 32.5 right of it.
  Node& b = W::PillButton(parent, name, "", palette::primary, pos, size, op, std::move(onClick));
  Icons::Diamond(b, "Diamond", {0.5f, 0.5f}, {-size.x * 0.25f, 2}, size.y * 0.52f);
  Node& price = b.AddChild("Price");
  price.At({0.5f, 0.5f}, {size.x * 0.13f, 0}, {size.x * 0.6f, size.y});
  // The literal is split because a hex escape takes in every hex digit after it, so an unsplit
  // "\x975" would be read as one escape. The 5 is a starting text, replaced through the returned
  // pointer.
  price.AddText("\xC3\x97" "5", size.y * 0.46f, TextContrast::ReadableOn(palette::primary)).Bold().AutoSize(24).Padding(24);
  return price.text();
}

// A watch-a-video button whose look the shop dims when no video can be shown.
Node& WatchButton(Node& parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& label,
                  const std::string& op, std::function<void()> onClick, FakeWatchAdsButton& look) {
  Node& b = W::PillButton(parent, name, "", palette::success, pos, size, op, std::move(onClick));
  const Color ink = TextContrast::ReadableOn(palette::success);
  Node& icon = VideoIcon(b, {0, 0.5f}, {size.y * 0.62f, 0}, size.y * 0.5f, ink, palette::success);
  Node& text = b.AddChild("Text");
  // The left margin equals the button's height, which clears the icon: at a height of 110 the icon
  // is centred at 68.2 and 55 wide, so it ends at 95.7 and the text starts at 110.
  text.Stretch(size.y * 1.0f, 0, size.y * 0.3f, 0);
  text.AddText(label, size.y * 0.38f, ink).Bold().AutoSize(22).Padding(24);
  // These lists are what the shop uses to change the button's look, so a new visible part that
  // should dim with the rest has to be added here. They are assigned, not appended, and so
  // describe just this button.
  look.watchAdsRelatedImages = {b.image(), icon.image()};
  look.watchAdsRelatedTexts = {text.text()};
  // PillButton's own label would share the space with the icon and text added here, so it is
  // switched off. This relies on PillButton making a child named "Label" even when its text is
  // empty.
  b.Find("Label")->SetActive(false);
  return b;
}

// What covers an offer that cannot be taken: a pale veil and a green "Owned" tag.
Node& OwnedOverlay(Node& tile, Vec2 size, float tagY) {
  // The veil fills the tile and has the same corner radius of 44. It has to be added after the
  // tile's other children to cover them, which is why the callers make it last.
  Node& veil = tile.AddChild("Owned");
  veil.Stretch();
  veil.AddImage(kOwnedVeil).RoundedRect(44);
  Node& tag = veil.AddChild("Tag");
  // The tag is 300 wide at most and otherwise leaves 20 on each side: a 310-wide tile gets 270, a
  // 980-wide one gets 300.
  tag.At({0.5f, 0}, {0, tagY}, {std::min(size.x - 40, 300.0f), 100});
  tag.AddImage(palette::success).RoundedRect(50);
  W::FillText(tag, "Text", L("Owned"), 46, TextContrast::ReadableOn(palette::success), true).text()->Padding(24);
  // An offer starts out as available; the shop shows the veil through the pointer its caller
  // stores.
  veil.SetActive(false);
  return veil;
}

// A row of swatch slots (left-aligned), its class letter first.
void SwatchRow(Node& parent, const std::string& name, Vec2 pos, const char* letter, int slots, float size,
               Node*& row, std::vector<Node*>& slotNodes) {
  Node& r = parent.AddChild(name);
  // The row is 80 for the class letter plus size + 22 for each slot: three slots of 48 give 290,
  // four of 40 give 328. The pivot is at the left middle, so pos is where the row begins, halfway
  // down its height.
  r.At({0, 0}, pos, {80 + static_cast<float>(slots) * (size + 22), size + 10}, {0, 0.5f});
  Node& tag = r.AddChild("Class");
  tag.At({0, 0.5f}, {0, 0}, {60, 60}, {0, 0.5f});
  tag.AddImage(palette::secondary).Circle();
  W::FillText(tag, "Text", letter, 34, palette::panel, true);
  for (int i = 0; i < slots; ++i) {
    // The slot is the colour; a white ring over its edge keeps pale colours apart.
    Node& slot = r.AddChild("Slot" + std::to_string(i));
    // Each slot is size + 10 wide in a step of size + 22, leaving gaps of 12. With size 48 the
    // slots are 58 wide and begin at 80, 150 and 220.
    slot.At({0, 0.5f}, {80 + static_cast<float>(i) * (size + 22), 0}, {size + 10, size + 10}, {0, 0.5f});
    slot.AddImage(palette::locked).Circle();
    Node& ring = slot.AddChild("Rim");
    ring.Stretch();
    ring.AddImage(palette::panel).Ring(0.16f);
    // Slots are appended from left to right, so an index in the list is also the position in the
    // row.
    slotNodes.push_back(&slot);
  }
  // row is a reference to the caller's pointer, so this fills the ShopManager field that was
  // passed in.
  row = &r;
}

}  // namespace

// Meant to run once for a given shop: several ShopManager lists are appended to, so a second run
// would put its nodes behind those of the first. The returned pointers refer to nodes in root's
// tree and are only good while that tree exists.
ShopScreens ShopScreensLayout::Build(Node& root, ShopManager& shop, const ShopScreenActions& actions) {
  ShopScreens out;
  BuildShopButton(root, actions);
  out.mainShopMenuObj = &BuildMainShop(root, shop, actions, out);
  out.diamondShopMenuObj = &BuildDiamondShop(root, shop, actions, out);
  out.hintShopMenuObj = &BuildHintShop(root, shop, actions, out);
  return out;
}

void ShopScreensLayout::BuildShopButton(Node& root, const ShopScreenActions& actions) {
  Node* bar = root.Find("MainView/TopBar");
  // The main view has to be in root already, since the button is hung on its top bar. Without the
  // bar just the button is left out; the screens are still built.
  if (!bar) return;
  constexpr float x = MainViewLayout::kShopButtonX;
  constexpr float size = MainViewLayout::kBarButtonSize;
  // Added to the bar before the button so that it lies behind it.
  W::Shadow(*bar, "ShopShadow", {x, 0}, {size, size}, 40, {0, 0.5f});
  Node& b = bar->AddChild("ShopButton");
  b.At({0, 0.5f}, {x, 0}, {size, size});
  b.AddImage(palette::primary).RoundedRect(40);
  // A shopping bag: a thin handle, a body wider at the bottom, a star on it.
  Node& handle = b.AddChild("Handle");
  handle.At({0.5f, 0.5f}, {0, -22}, {46, 46});
  handle.AddImage(palette::panel).Ring(0.2f);
  Node& body = b.AddChild("Bag");
  body.At({0.5f, 0.5f}, {0, 14}, {82, 64});
  // The points are fractions of the 82 by 64 box: the top edge runs from 12% to 88% of the width,
  // about 62, and the bottom edge takes the full 82.
  body.AddImage(palette::panel).Polygon({{0.12f, 0}, {0.88f, 0}, {1, 1}, {0, 1}});
  Node& star = b.AddChild("Star");
  star.At({0.5f, 0.5f}, {0, 16}, {36, 36});
  star.AddImage(palette::warning).Star(5, 0.48f);
  W::OnClick(b, "[GameManager][OpenMainShopMenu]", actions.OpenMainShopMenu);
}

Node& ShopScreensLayout::BuildMainShop(Node& root, ShopManager& shop, const ShopScreenActions& actions, ShopScreens& out) {
  // Positions inside the panel count from the top of the returned node and not from the card's
  // edge, which is why kCardTop is part of every height near the title.
  Node& p = W::ModalPanel(root, "MainShopMenu", {1040, kCardBottom - kCardTop}, kCardCentre);
  W::Label(p, "Title", L("Shop"), 76, palette::text, {0, kCardTop + 95}, {440, 110}, true);
  CloseButton(p, kCardTop + 30, "[GameManager][CloseMainShopMenu]", actions.CloseMainShopMenu);

  // The balance, with a way to the diamond shop.
  Node& balance = Place(p, "Diamonds", {-330, kCardTop + 95}, {270, 100});
  balance.AddImage(kTile).RoundedRect(50);
  Icons::Diamond(balance, "Icon", {0, 0.5f}, {52, 0}, 64);
  Node& count = balance.AddChild("Text");
  count.At({0, 0.5f}, {96, 0}, {110, 90}, {0, 0.5f});
  // The "0" stands until ShopMenus::updateCounters writes the real balance through
  // mainShopMenuDiamondText.
  count.AddText("0", 50, palette::text).Bold().Align(HAlign::Left).AutoSize(26);
  Node& plus = balance.AddChild("PlusButton");
  plus.At({1, 0.5f}, {-44, 0}, {72, 72});
  plus.AddImage(palette::success).Circle();
  // Two bars, 36 by 10 and 10 by 36, cross at the centre to form the plus; the longer side decides
  // which name each one gets.
  for (Vec2 bar : {Vec2{36, 10}, Vec2{10, 36}}) {
    Node& stroke = plus.AddChild(bar.x > bar.y ? "Across" : "Down");
    stroke.At({0.5f, 0.5f}, {0, 0}, bar);
    stroke.AddImage(palette::panel).RoundedRect(5);
  }
  // The whole pill opens the diamond shop: the plus alone is a small target.
  W::OnClick(balance, "[GameManager][OpenDiamondShopMenu]", actions.OpenDiamondShopMenu);
  out.mainShopMenuDiamondText = count.text();

  Node& refresh = Place(p, "RefreshTime", {0, kCardTop + 205}, {720, 84});
  refresh.AddImage(palette::secondary.WithAlpha(0.12f)).RoundedRect(42);
  Icons::Clock(refresh, "Clock", {0, 0.5f}, {50, 0}, 56, palette::secondary);
  Node& label = refresh.AddChild("Label");
  // The margins keep the label between its neighbours: the clock ends at 78, and the time takes
  // 200 plus its inset of 30 on the right, which makes up the 230.
  label.Stretch(96, 0, 230, 0);
  label.AddText(L("New offers in"), 40, palette::secondary).Align(HAlign::Left).AutoSize(22);
  Node& time = refresh.AddChild("Time");
  time.At({1, 0.5f}, {-30, 0}, {200, 80}, {1, 0.5f});
  time.AddText("24:00:00", 44, palette::text).Bold().Align(HAlign::Right);
  shop.refreshTimeCanvasObj = &refresh;
  // "24:00:00" is a starting text; the shop holds this pointer to write the remaining time.
  shop.refreshTimeText = time.text();

  Node& viewport = p.AddChild("Offers");
  // The centre is the top plus half the height, so the window runs from kOffersTop to 20 above the
  // card's bottom edge.
  viewport.At({0.5f, 0}, {0, kOffersTop + (kCardBottom - 20 - kOffersTop) / 2}, {1000, kCardBottom - 20 - kOffersTop});
  // The content is 1720 tall and slides inside this window; without clipping, offers scrolled out
  // of it would be drawn over the title and the refresh bar.
  viewport.clipChildren = true;
  Node& content = viewport.AddChild("Content");
  // Anchored to both ends of the top edge with a width delta of 0, the content is as wide as the
  // viewport and grows downwards from its top. The height has to cover the last section: the free
  // offers start at 1260 and their tiles end at 1260 + 100 + 320 = 1680, leaving 40 spare.
  content.rect.anchorMin = {0, 0};
  content.rect.anchorMax = {1, 0};
  content.rect.pivot = {0.5f, 0};
  content.rect.sizeDelta = {0, 1720};
  viewport.AddScrollRect(content);
  // The last number is each section's top within the content. The brushes end at 470, the colour
  // pack at 770 and the picture pack at 1230, so a change in one section's height means moving
  // those below it and adjusting the content's height.
  BuildBrushOffers(content, shop, 0);
  BuildColorPackOffer(content, shop, 470);
  BuildProfilePackOffer(content, shop, 800, out);
  BuildFreeOffers(content, shop, 1260);
  shop.mainShopBottomCanvasScrollViewObj = &viewport;

  BuildCannotConnect(p, shop);
  shop.mainShopMenuObj = &p;
  // Both calls come after the builders, once the shop has the pointers to its offers, refresh bar
  // and notice. The screen thus starts with neither the offers nor the notice switched on.
  shop.showMainShopUI(false);
  shop.showMainShopFailToConnectUI(false);
  return p;
}

void ShopScreensLayout::BuildBrushOffers(Node& content, ShopManager& shop, float top) {
  W::Label(content, "ColoursTitle", L("Today's colours"), 50, palette::text, {0, top + 40}, {900, 70}, true);
  // One row for each brush size, holding the addresses of the ShopManager fields to fill and the
  // member function to call on a purchase. The loop below can then build all three tiles with the
  // same code.
  struct Brush {
    const char* name;
    std::string label;
    float size;
    std::vector<Image*>* swatch;
    Text** price;
    Node** owned;
    void (ShopManager::*buy)();
    const char* op;
  } brushes[] = {
      {"BrushS", L("Small"), 84, &shop.brush_S_BrushObjs, &shop.brush_S_PriceText, &shop.brush_S_DisabledFakeButton,
       &ShopManager::onClickBrush_S_BuyingButton, "[ShopManager][onClickBrush_S_BuyingButton]"},
      {"BrushM", L("Medium"), 116, &shop.brush_M_BrushObjs, &shop.brush_M_PriceText, &shop.brush_M_DisabledFakeButton,
       &ShopManager::onClickBrush_M_BuyingButton, "[ShopManager][onClickBrush_M_BuyingButton]"},
      {"BrushL", L("Large"), 150, &shop.brush_L_BrushObjs, &shop.brush_L_PriceText, &shop.brush_L_DisabledFakeButton,
       &ShopManager::onClickBrush_L_BuyingButton, "[ShopManager][onClickBrush_L_BuyingButton]"},
  };
  for (int i = 0; i < 3; ++i) {
    const Brush& b = brushes[i];
    const Vec2 size{310, 370};
    // Subtracting 1 from the index centres the row: the tiles are at -330, 0 and 330, and being
    // 310 wide they have gaps of 20.
    Node& tile = Tile(content, b.name, {(static_cast<float>(i) - 1) * 330, top + 100 + size.y / 2}, size);
    Node& label = tile.AddChild("Label");
    label.At({0.5f, 0}, {0, 56}, {270, 64});
    label.AddText(b.label, 42, palette::secondary).Bold().AutoSize(22);
    Image* colour = nullptr;
    SwatchWithRim(tile, "Swatch", {0.5f, 0}, {0, 170}, b.size, &colour);
    b.swatch->push_back(colour);
    ShopManager* s = &shop;
    // The member pointer is copied out because the click handler outlives this function, while b
    // refers to a row of the local table. The captured shop pointer is not owned, so the shop has
    // to outlive the buttons.
    auto buy = b.buy;
    *b.price = PriceButton(tile, "BuyButton", {0, 300}, {250, 110}, b.op, [s, buy] { (s->*buy)(); });
    *b.owned = &OwnedOverlay(tile, size, 130);
  }
}

void ShopScreensLayout::BuildColorPackOffer(Node& content, ShopManager& shop, float top) {
  const Vec2 size{980, 300};
  Node& tile = Tile(content, "ColorPack", {0, top + size.y / 2}, size);
  Node& title = tile.AddChild("Title");
  title.At({0, 0}, {40, 50}, {560, 64}, {0, 0.5f});
  title.AddText(L("Colour pack"), 46, palette::text).Bold().Align(HAlign::Left).AutoSize(24);
  // Rows are 65 apart with slots 58 high. They end 330 from the tile's left edge, well before the
  // price button, which begins at 660.
  SwatchRow(tile, "RowS", {40, 120}, "S", 3, 48, shop.colorPack_Brush_S_Canvas, shop.colorPack_Brush_S_Objs);
  SwatchRow(tile, "RowM", {40, 185}, "M", 3, 48, shop.colorPack_Brush_M_Canvas, shop.colorPack_Brush_M_Objs);
  SwatchRow(tile, "RowL", {40, 250}, "L", 3, 48, shop.colorPack_Brush_L_Canvas, shop.colorPack_Brush_L_Objs);
  ShopManager* s = &shop;
  shop.colorPackPriceText = PriceButton(tile, "BuyButton", {300, 150}, {260, 120},
                                        "[ShopManager][onClickColorPackBuyingButton]",
                                        [s] { s->onClickColorPackBuyingButton(); });
  // Made after the title, rows and button so that the veil covers them all.
  shop.colorPackDisabledFakeButton = &OwnedOverlay(tile, size, 100);
}

void ShopScreensLayout::BuildProfilePackOffer(Node& content, ShopManager& shop, float top, ShopScreens& out) {
  const Vec2 size{980, 430};
  Node& tile = Tile(content, "ProfilePack", {0, top + size.y / 2}, size);
  Node& title = tile.AddChild("Title");
  title.At({0, 0}, {40, 50}, {560, 64}, {0, 0.5f});
  title.AddText(L("Picture pack"), 46, palette::text).Bold().Align(HAlign::Left).AutoSize(24);
  Node& pictures = tile.AddChild("Pictures");
  pictures.At({0, 0}, {40, 170}, {560, 160}, {0, 0.5f});
  // Frames of 160 in steps of 180 take up 520 of the 560 available.
  for (int i = 0; i < 3; ++i) {
    Node& frame = pictures.AddChild("Frame" + std::to_string(i));
    frame.At({0, 0.5f}, {static_cast<float>(i) * 180, 0}, {160, 160}, {0, 0.5f});
    frame.AddImage(palette::panel).RoundedRect(30);
    Node& slot = frame.AddChild("Picture");
    slot.Stretch(12, 12, 12, 12);
    // The shop gets the outer frame and ShopScreens the inner slot, a square of 136 after the
    // inset of 12. Both lists grow in the same pass, so equal indexes mean the same picture.
    shop.profilePack_ProfileObjs.push_back(&frame);
    out.mainShopProfilePictureParentTransforms.push_back(&slot);
  }
  shop.profilePack_ProfileCanvas = &pictures;
  // Four slots of 40 are used here, and the rows are 55 apart, so the lowest one ends at 425 in a
  // tile 430 high.
  SwatchRow(tile, "RowS", {40, 290}, "S", 4, 40, shop.profilePack_Brush_S_Canvas, shop.profilePack_Brush_S_Objs);
  SwatchRow(tile, "RowM", {40, 345}, "M", 4, 40, shop.profilePack_Brush_M_Canvas, shop.profilePack_Brush_M_Objs);
  SwatchRow(tile, "RowL", {40, 400}, "L", 4, 40, shop.profilePack_Brush_L_Canvas, shop.profilePack_Brush_L_Objs);
  ShopManager* s = &shop;
  shop.profilePackPriceText = PriceButton(tile, "BuyButton", {300, 215}, {260, 120},
                                          "[ShopManager][onClickProfilePackBuyingButton]",
                                          [s] { s->onClickProfilePackBuyingButton(); });
  shop.profilePackDisabledFakeButton = &OwnedOverlay(tile, size, 150);
}

void ShopScreensLayout::BuildFreeOffers(Node& content, ShopManager& shop, float top) {
  W::Label(content, "FreeTitle", L("Free every day"), 50, palette::text, {0, top + 40}, {900, 70}, true);
  const Vec2 size{480, 320};
  ShopManager* s = &shop;

  // At -250 and 250 the two 480-wide tiles leave a gap of 20 and span 980 together, the same width
  // as the pack tiles above.
  Node& brush = Tile(content, "FreeBrush", {-250, top + 100 + size.y / 2}, size);
  Node& brushLabel = brush.AddChild("Label");
  brushLabel.At({0.5f, 0}, {0, 50}, {420, 64});
  brushLabel.AddText(L("Free colour"), 42, palette::secondary).Bold().AutoSize(22);
  Image* colour = nullptr;
  SwatchWithRim(brush, "Swatch", {0.5f, 0}, {-40, 150}, 100, &colour);
  shop.freeBrushColorImage = colour;
  const char* letters[] = {"S", "M", "L"};
  // Addresses of the shop's badge fields, in the same order as letters, so that one index serves
  // both arrays.
  Node** badges[] = {&shop.freeBrushImage_S_obj, &shop.freeBrushImage_M_obj, &shop.freeBrushImage_L_obj};
  for (int i = 0; i < 3; ++i) {
    Node& badge = brush.AddChild(std::string("Class") + letters[i]);
    // All three badges share this spot beside the swatch and start hidden; the shop should show
    // just the one that matches the brush's class, or they would overlap.
    badge.At({0.5f, 0}, {70, 150}, {72, 72});
    badge.AddImage(palette::secondary).Circle();
    W::FillText(badge, "Text", letters[i], 40, palette::panel, true);
    badge.SetActive(false);
    *badges[i] = &badge;
  }
  WatchButton(brush, "WatchButton", {0, 262}, {380, 110}, L("Watch"), "[ShopManager][onClickFreeBrushButton]",
              [s] { s->onClickFreeBrushButton(); }, shop.freeBrushFakeWatchAdsButton);
  shop.freeBrushDisabledFakeButton = &OwnedOverlay(brush, size, 110);

  Node& diamonds = Tile(content, "FreeDiamonds", {250, top + 100 + size.y / 2}, size);
  Node& diamondsLabel = diamonds.AddChild("Label");
  diamondsLabel.At({0.5f, 0}, {0, 50}, {420, 64});
  diamondsLabel.AddText(L("Free diamonds"), 42, palette::secondary).Bold().AutoSize(22);
  Icons::Diamond(diamonds, "Icon", {0.5f, 0}, {-50, 150}, 100);
  Node& amount = diamonds.AddChild("Amount");
  amount.At({0.5f, 0}, {60, 150}, {120, 90});
  amount.AddText("\xC3\x97" "2", 54, Icons::diamondColor).Bold().AutoSize(26);
  shop.freeDiamondAmountText = amount.text();
  WatchButton(diamonds, "WatchButton", {0, 262}, {380, 110}, L("Watch"), "[ShopManager][onClickFreeDiamondButton]",
              [s] { s->onClickFreeDiamondButton(); }, shop.freeDiamondFakeWatchAdsButton);
  // Reuses the owned overlay for the daily limit and changes its tag: the text is longer, so the
  // font goes from 46 to 36 and the tag from 300 to 440 wide, leaving 20 on each side of the tile.
  // The path "Tag/Text" depends on the names given in OwnedOverlay.
  Node& limit = OwnedOverlay(diamonds, size, 110);
  Text& limitText = *limit.Find("Tag/Text")->text();
  limitText.text = L("Come back tomorrow");
  limitText.fontSize = 36;
  limit.Find("Tag")->rect.sizeDelta.x = 440;
  shop.freeDiamondDisabledFakeButton = &limit;
}

void ShopScreensLayout::BuildCannotConnect(Node& panel, ShopManager& shop) {
  Node& notice = Place(panel, "CannotConnect", {0, 900}, {900, 700});
  // A grey cloud with a break in its line.
  Node& cloud = Place(notice, "Cloud", {0, 150}, {300, 190});
  // Each triple is the centre's x, the centre's y and the diameter of one puff. The lowest point
  // of the three is at 175, and the base added next, from 110 to 190, gives the cloud its flat
  // bottom.
  for (auto [x, y, d] : {std::tuple{-70.0f, 110.0f, 130.0f}, {20.0f, 80.0f, 170.0f}, {95.0f, 115.0f, 120.0f}}) {
    Node& puff = cloud.AddChild("Puff");
    puff.At({0.5f, 0}, {x, y}, {d, d});
    puff.AddImage(palette::locked).Circle();
  }
  Node& base = Place(cloud, "Base", {10, 150}, {270, 80});
  base.AddImage(palette::locked).RoundedRect(40);
  // Comes after the puffs and the base so that it crosses over them.
  Node& slash = Place(cloud, "Slash", {10, 110}, {26, 230});
  slash.AddImage(palette::warning).RoundedRect(13);
  slash.image()->rotation = 40;
  W::Label(notice, "Title", L("Cannot connect to the server"), 56, palette::text, {0, 340}, {860, 90}, true);
  Node& body = Place(notice, "Body", {0, 460}, {820, 170});
  body.AddText(L("Today's offers need the server's clock. Check your connection and try again."), 42,
               palette::secondary)
      .Wrap()
      .AutoSize(24);
  // Runs the same static call that ShopMenus::OpenMainShopMenu makes after showing the screen, so
  // a retry sets the shop up again without reopening it.
  W::PillButton(notice, "RetryButton", L("Try again"), palette::primary, {0, 630}, {620, 130},
                "[ShopManager][InitializeMainShopMenu]", [] { ShopManager::InitializeMainShopMenu(); });
  shop.cannotConnectToServerCanvasObj = &notice;
}

Node& ShopScreensLayout::BuildDiamondShop(Node& root, ShopManager& shop, const ShopScreenActions& actions,
                                          ShopScreens& out) {
  // Heights are written relative to c. The card is 760 high around 860, so it runs from 480 to
  // 1240; the offer tile, centred at 970, takes 770 to 1170 of that.
  constexpr float c = 900;
  Node& p = W::ModalPanel(root, "DiamondShopMenu", {860, 760}, c - 40);
  W::Label(p, "Title", L("Diamonds"), 72, palette::text, {0, c - 320}, {600, 100}, true);
  CloseButton(p, c - 400, "[GameManager][CloseDiamondShopMenu]", actions.CloseDiamondShopMenu);
  Node& balance = Place(p, "Balance", {0, c - 200}, {300, 96});
  balance.AddImage(kTile).RoundedRect(48);
  Icons::Diamond(balance, "Icon", {0, 0.5f}, {60, 0}, 64);
  Node& count = balance.AddChild("Text");
  count.At({0, 0.5f}, {110, 0}, {170, 90}, {0, 0.5f});
  count.AddText("0", 50, palette::text).Bold().Align(HAlign::Left).AutoSize(26);
  out.diamondShopMenuDiamondText = count.text();

  Node& offer = Tile(p, "FreeDiamonds", {0, c + 70}, {700, 400});
  Icons::Diamond(offer, "Icon", {0.5f, 0}, {-70, 100}, 130);
  Node& amount = offer.AddChild("Amount");
  amount.At({0.5f, 0}, {80, 100}, {170, 110});
  // A starting amount: OpenDiamondShopMenu writes the current one before the screen is shown.
  amount.AddText("\xC3\x97" "2", 72, Icons::diamondColor).Bold().AutoSize(30);
  out.diamondShopMenuDiamondRewardText = amount.text();
  Node& note = offer.AddChild("Note");
  note.At({0.5f, 0}, {0, 210}, {620, 96});
  note.AddText(L("Watch a short video for free diamonds"), 38, palette::secondary).Wrap().AutoSize(26);
  ShopManager* s = &shop;
  // This button has its own handler and its own look object, apart from the main shop's free
  // diamond button, so the shop has to update the two separately.
  WatchButton(offer, "WatchButton", {0, 325}, {420, 110}, L("Watch"), "[ShopManager][onClickFreeDiamondButtonOnDiamondShop]",
              [s] { s->onClickFreeDiamondButtonOnDiamondShop(); }, shop.freeDiamondFakeWatchAdsButtonOnDiamondShop);
  return p;
}

Node& ShopScreensLayout::BuildHintShop(Node& root, ShopManager& shop, const ShopScreenActions& actions,
                                       ShopScreens& out) {
  // Again the base for the heights: the card is 1000 high around 900 and runs from 400 to 1400,
  // with the offers between 770 and 1330.
  constexpr float c = 900;
  Node& p = W::ModalPanel(root, "HintShopMenu", {940, 1000}, c);
  W::Label(p, "Title", L("Hints"), 72, palette::text, {0, c - 390}, {600, 100}, true);
  CloseButton(p, c - 430, "[GameManager][CloseHintShopMenu]", actions.CloseHintShopMenu);
  // What the player has of both: hints, and the diamonds they are bought with.
  auto balance = [&](const std::string& name, float x, Text*& text) -> Node& {
    Node& pill = Place(p, name, {x, c - 260}, {280, 96});
    pill.AddImage(kTile).RoundedRect(48);
    Node& count = pill.AddChild("Text");
    count.At({0, 0.5f}, {110, 0}, {150, 90}, {0, 0.5f});
    count.AddText("0", 50, palette::text).Bold().Align(HAlign::Left).AutoSize(26);
    // text is a reference to a pointer, so this sets the ShopScreens field named in the call,
    // which updateCounters later writes to.
    text = count.text();
    return pill;
  };
  // The inner call builds the pill and fills the pointer; the returned pill then becomes the
  // parent of the icon.
  Icons::HintBulb(balance("Balance", -160, out.hintShopMenuHintCountText), "Icon", {0, 0.5f}, {60, 0}, 70,
                  palette::primary);
  Icons::Diamond(balance("Diamonds", 160, out.hintShopMenuDiamondText), "Icon", {0, 0.5f}, {60, 0}, 64);

  // Two offers side by side: hints for diamonds, and one hint for a video.
  const Vec2 size{440, 560};
  // Builds the part both offers share and returns the tile, so that each can add its own button.
  // With x at -230 and 230, the 440-wide tiles leave a gap of 20.
  auto offer = [&](const std::string& name, float x, int hints, const std::string& note) -> Node& {
    Node& tile = Tile(p, name, {x, c + 150}, size);
    Icons::HintBulb(tile, "Icon", {0.5f, 0}, {-55, 110}, 120, palette::primary);
    Node& amount = tile.AddChild("Amount");
    amount.At({0.5f, 0}, {75, 110}, {150, 100});
    amount.AddText("\xC3\x97" + std::to_string(hints), 64, palette::secondary).Bold().AutoSize(30);
    Node& text = tile.AddChild("Note");
    text.At({0.5f, 0}, {0, 270}, {380, 140});
    text.AddText(note, 38, palette::secondary).Wrap().AutoSize(24);
    return tile;
  };
  Node& buy = offer("BuyHints", -230, HintShop::hintsPerPurchase, L("Buy with diamonds"));
  Text* price = PriceButton(buy, "BuyButton", {0, 450}, {380, 120}, "[GameManager][onClickBuyHintsByDiamondsButton]",
                            actions.BuyHintsByDiamonds);
  // Replaces PriceButton's starting text. Amount and price both come from HintShop's constants, so
  // the screen follows when those change.
  price->text = "\xC3\x97" + std::to_string(HintShop::priceOfHints);
  Node& free = offer("FreeHint", 230, 1, L("Watch a short video for a free hint"));
  ShopManager* s = &shop;
  WatchButton(free, "WatchButton", {0, 450}, {380, 110}, L("Watch"), "[ShopManager][onClickFreeHintButtonOnHintShop]",
              [s] { s->onClickFreeHintButtonOnHintShop(); }, shop.freeHintFakeWatchAdsButtonOnHintShop);
  return p;
}

}  // namespace quorvel
