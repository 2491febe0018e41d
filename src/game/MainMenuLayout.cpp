/*
 * Builds the menu button and the hidden menu panel under root and returns pointers to the few
 * nodes MainMenu changes later. Those pointers own nothing and hold only while the tree stands.
 * Clicks go through lambdas that keep a reference to the GameActions, which therefore has to
 * outlive the nodes. Root needs its MainView/TopBar before Build runs, or the menu button is left
 * out.
 */
#include "game/MainMenuLayout.h"

#include <string>

#include "game/GameActions.h"
#include "game/MainMenu.h"
#include "game/GameWidgets.h"
#include "game/MainViewLayout.h"
#include "game/ServiceCalls.h"
#include "game/TextContrast.h"
#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"

namespace quorvel {
namespace {

using W = GameWidgets;

std::string L(const std::string& phrase) { return ServiceCalls::Localize(phrase); }

// Must equal the number of rows Build makes, numbered 0 to 5. A row 6 with this left at 6 would be
// centred at 6.5 / 6, below the rows' area.
constexpr int kRows = 6;
constexpr float kTitleBand = 210;
// A light tile on the white card for the quieter rows.
constexpr Color kTile = Color::RGB(0xF1ECF7);
constexpr float kColourLabelWidth = 350;

Node& Pill(Node& row, const std::string& label, Color color, const std::string& op, std::function<void()> onClick) {
  // A radius of half the height rounds the ends fully. The label's colour is picked from the fill,
  // so a new fill needs no text colour of its own.
  row.AddImage(color).RoundedRect(MainMenuLayout::kRowHeight * 0.5f);
  Node& text = W::FillText(row, "Label", label, 50, TextContrast::ReadableOn(color), true);
  text.text()->Padding(MainMenuLayout::kRowHeight * 0.3f);
  W::OnClick(row, op, std::move(onClick));
  return row;
}

// A switch: a grey track with the knob left, and over it the "on" look.
Node& Switch(Node& parent, const char* name, Color track, float knobX) {
  Node& s = parent.AddChild(name);
  s.Stretch();
  s.AddImage(track).RoundedRect(40);
  Node& knob = s.AddChild("Knob");
  // The knob sits 40 in from its end: 32 of its own radius and a gap of 8. A knobX of 0 puts it
  // left, 1 mirrors it right.
  knob.At({knobX, 0.5f}, {knobX < 0.5f ? 40.0f : -40.0f, 0}, {64, 64});
  knob.AddImage(palette::panel).Circle();
  return s;
}

}  // namespace

MainMenuWidgets MainMenuLayout::Build(Node& root, GameActions& gm) {
  MainMenuWidgets w;
  BuildMenuButton(root, gm);
  Node& p = root.AddChild("MainMenu");
  p.Stretch();
  p.blocksRaycasts = true;
  Node& dim = p.AddChild("Dim");
  dim.Stretch(-120, -120, -120, -120);
  dim.AddImage(palette::dim);
  // A tap beside the card closes the menu, as the close button does.
  W::OnClick(dim, "[GameManager][CloseMainMenu]", [&gm] { gm.CloseMainMenu(); });

  Node& frame = p.AddChild("Frame");
  // Starts at the tall height; setupMainMenuUI later changes the height of this node alone, and
  // the shadow, card and rows follow because they stretch to it.
  frame.At({0.5f, 0.5f}, {0, 0}, {kCardWidth, MainMenu::kTallMenuHeight});
  Node& shadow = frame.AddChild("CardShadow");
  shadow.Stretch(0, 10, 0, -10);
  shadow.AddImage(palette::shadow).RoundedRect(56);
  Node& card = frame.AddChild("Card");
  card.Stretch();
  card.AddImage(palette::panel).RoundedRect(56);
  W::Label(card, "Title", L("Menu"), 76, palette::text, {0, 110}, {520, 110}, true);
  Node& close = card.AddChild("CloseButton");
  close.At({1, 0}, {-90, 90}, {130, 130});
  close.AddImage(palette::warning).Circle();
  W::FillText(close, "Label", "\xC3\x97", 86, TextContrast::ReadableOn(palette::warning), true);
  W::OnClick(close, "[GameManager][CloseMainMenu]", [&gm] { gm.CloseMainMenu(); });

  // The rows share the card below the title evenly, whichever height it has.
  Node& rows = card.AddChild("Rows");
  // Leaves 210 for the title and 40 at the bottom: the 1450 card has 1200 for six rows, 200 each,
  // and the 1200 card has 950, about 158 each.
  rows.Stretch(0, kTitleBand, 0, 40);
  BuildSoundRow(rows, gm, 0, w);
  BuildColourAssistRow(rows, gm, 1, w);
  w.mainMenuGiveUs5StarsButtonObj = &Pill(Row(rows, "RateButton", 2), L("Rate us"), palette::primary,
                                          "[GameManager][onClickGiveUs5Stars]", [&gm] { gm.onClickGiveUs5Stars(); });
  Pill(Row(rows, "ShareButton", 3), L("Share with friends"), palette::success, "[GameManager][onClickShareThisGame]",
       [&gm] { gm.onClickShareThisGame(); });
  Pill(Row(rows, "MoreGamesButton", 4), L("More games"), palette::secondary, "[GameManager][onClickMoreGames]",
       [&gm] { gm.onClickMoreGames(); });
  Pill(Row(rows, "PrivacyPolicyButton", 5), L("Privacy policy"), kTile, "[GameManager][onClickPrivacyPolicy]",
       [&gm] { gm.onClickPrivacyPolicy(); });

  // The trigger's name has to match the one OpenMainMenu sets. The panel is built hidden, and that
  // call shows it.
  p.AddAnimator().OnTrigger("Open", [](Node& n) { return W::PanelOpenClip(n); });
  p.SetActive(false);
  w.mainMenuObj = &p;
  w.mainMenuRt = &frame;
  return w;
}

Node& MainMenuLayout::Row(Node& rows, const char* name, float rowAt) {
  Node& row = rows.AddChild(name);
  // Centres the row in its share of the height: row 0 at 0.5 / 6, row 5 at 5.5 / 6. As a fraction
  // it holds for either card height.
  row.At({0.5f, (rowAt + 0.5f) / kRows}, {0, 0}, {kRowWidth, kRowHeight});
  return row;
}

Node& MainMenuLayout::BuildSoundRow(Node& rows, GameActions& gm, float rowAt, MainMenuWidgets& w) {
  Node& row = Row(rows, "SoundRow", rowAt);
  row.AddImage(kTile).RoundedRect(kRowHeight * 0.5f);
  Node& label = row.AddChild("Label");
  label.Stretch(60, 0, 240, 0);
  label.AddText(L("Sound"), 50, TextContrast::ReadableOn(kTile)).Bold().Align(HAlign::Left).AutoSize(28);
  Node& toggle = row.AddChild("Switch");
  toggle.At({1, 0.5f}, {-120, 0}, {170, 84});
  // "Off" stays in place under "On", and only "On" is handed out: hiding or showing that one node
  // flips the switch.
  Switch(toggle, "Off", palette::locked, 0);
  w.mainMenuSoundToggleImageObj = &Switch(toggle, "On", palette::success, 1);
  // The whole row is the switch: the track alone would be a small target.
  W::OnClick(row, "[GameManager][onToggleSound]", [&gm] { gm.onToggleSound(); });
  return row;
}

Node& MainMenuLayout::BuildColourAssistRow(Node& rows, GameActions& gm, float rowAt, MainMenuWidgets& w) {
  Node& row = Row(rows, "ColourAssistRow", rowAt);
  row.AddImage(kTile).RoundedRect(kRowHeight * 0.5f);
  Node& label = row.AddChild("Label");
  // The modes' names are long: the label and the mode share one smaller size.
  label.Stretch(44, 0, kRowWidth - 44 - kColourLabelWidth, 0);
  label.AddText(L("Colour vision"), 40, TextContrast::ReadableOn(kTile)).Bold().Align(HAlign::Left).AutoSize(24);
  // The mode on a pill of its own; a tap on the row moves to the next one.
  Node& value = row.AddChild("Value");
  // Begins where the label ends: 44 of margin plus the label's 350 is 394. The 44 is also written
  // in the label's insets above and has to change in both places.
  value.Stretch(44 + kColourLabelWidth, 18, 18, 18);
  value.AddImage(palette::secondary).RoundedRect((kRowHeight - 28) * 0.5f);
  Node& text = value.AddChild("Text");
  text.Stretch(8, 0, 8, 0);
  text.AddText("", 40, TextContrast::ReadableOn(palette::secondary)).Bold().AutoSize(24);
  w.mainMenuColourAssistText = &text;
  W::OnClick(row, "[GameManager][onClickColourAssist]", [&gm] { gm.onClickColourAssist(); });
  return row;
}

void MainMenuLayout::BuildMenuButton(Node& root, GameActions& gm) {
  Node* bar = root.Find("MainView/TopBar");
  if (!bar) return;
  constexpr float s = MainViewLayout::kBarButtonSize;
  // Added before the button so that it lies beneath it.
  W::Shadow(*bar, "MenuShadow", {MainViewLayout::kMenuButtonX, 0}, {s, s}, 40, {0, 0.5f});
  Node& b = bar->AddChild("MenuButton");
  b.At({0, 0.5f}, {MainViewLayout::kMenuButtonX, 0}, {s, s});
  b.AddImage(palette::secondary).RoundedRect(40);
  for (int k = 0; k < 3; ++k) {
    Node& line = b.AddChild("Line" + std::to_string(k + 1));
    // Offsets of -26, 0 and 26: bars 12 thick with gaps of 14.
    line.At({0.5f, 0.5f}, {0, static_cast<float>(k - 1) * 26}, {64, 12});
    line.AddImage(palette::panel).RoundedRect(6);
  }
  W::OnClick(b, "[GameManager][OpenMainMenu]", [&gm] { gm.OpenMainMenu(); });
}

}  // namespace quorvel
