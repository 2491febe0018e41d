/*
 * Builds the modal panels of the game view and the dialog shown once the levels are finished, as
 * node trees made from shared widget helpers. BuildGameViewPanels creates one GamePanelWidgets,
 * passes it by reference through the builders, and each stores raw pointers to the nodes and texts
 * that have to change later. Buttons carry lambdas that hold the GameActions by reference and
 * forward a tap to its matching handler, so that object must outlive the nodes. Titles, scores and
 * similar texts start empty or with initial content and are meant to be set through the stored
 * pointers, which are valid only while the nodes exist.
 */
#include "game/GamePanels.h"

#include <string>

#include "data/GlobalValue.h"
#include "game/GameActions.h"
#include "game/GameWidgets.h"
#include "game/Icons.h"
#include "game/ServiceCalls.h"
#include "game/TextContrast.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"

namespace quorvel {
namespace {

using W = GameWidgets;

// The lookup runs while a panel is being built and the resulting string is stored in the node, so
// a later language change doesn't reach panels that already exist. Phrases with placeholders call
// Localize directly with their arguments instead.
std::string L(const std::string& phrase) { return ServiceCalls::Localize(phrase); }

// Layout of a panel: the card's centre and the rows measured from the screen's top.
constexpr float kCardCentre = 900;
// A deep orange-red that reads on the white card (4.9:1).
constexpr Color kNotPassedColor = Color::RGB(0xC4471F);

Node& Title(Node& panel, const std::string& text, float y) {
  return W::Label(panel, "Title", text, 76, palette::text, {0, y}, {760, 110}, true);
}

// Returns the node rather than its text, so a caller can restyle it afterwards, as the length
// change dialog does.
Node& Body(Node& panel, const std::string& name, const std::string& text, float y, float height) {
  Node& n = panel.AddChild(name);
  n.At({0.5f, 0}, {0, y}, {760, height});
  n.AddText(text, 48, palette::secondary).Wrap().AutoSize(26);
  return n;
}

}  // namespace

// The all-levels-finished dialog isn't built here, so allLevelFinishedDialogObj is still null in
// the returned struct. That dialog hangs under another root and has its own builder, which returns
// the node instead of storing it.
GamePanelWidgets GamePanels::BuildGameViewPanels(Node& gameView, GameActions& gm) {
  GamePanelWidgets w;
  BuildPauseMenu(gameView, gm, w);
  BuildAddingSecondsPanel(gameView, gm, w);
  BuildLengthChangeDialog(gameView, gm, w);
  BuildLevelCompletedPanel(gameView, gm, w);
  BuildLevelFailedPanel(gameView, gm, w);
  BuildBlocker(gameView, w);
  return w;
}

// The card is 760 high around 900, so it spans 520 to 1280. The three buttons sit at 790, 960 and
// 1130: steps of 170 with a height of 140 leave gaps of 30, so a fourth row needs a taller card.
void GamePanels::BuildPauseMenu(Node& view, GameActions& gm, GamePanelWidgets& w) {
  Node& p = W::ModalPanel(view, "PauseMenu", {860, 760}, kCardCentre);
  Title(p, L("PAUSED"), kCardCentre - 270);
  W::PillButton(p, "ContinueButton", L("Continue"), palette::success, {0, kCardCentre - 110}, {620, 140},
                "[GameManager][onClickContinueOnPauseMenu]", [&gm] { gm.onClickContinueOnPauseMenu(); });
  W::PillButton(p, "RestartButton", L("Restart"), palette::primary, {0, kCardCentre + 60}, {620, 140},
                "[GameManager][onClickRestartOnPauseMenu]", [&gm] { gm.onClickRestartOnPauseMenu(); });
  W::PillButton(p, "ExitButton", L("Exit"), palette::secondary, {0, kCardCentre + 230}, {620, 140},
                "[GameManager][onClickExitOnPauseMenu]", [&gm] { gm.onClickExitOnPauseMenu(); });
  Node& close = p.AddChild("CloseButton");
  close.At({0.5f, 0}, {370, kCardCentre - 330}, {130, 130});
  close.AddImage(palette::warning).Circle();
  // The sign is a UTF-8 multiplication sign used as a cross. Its colour is derived from the same
  // palette entry as the circle's fill, so change both together.
  W::FillText(close, "Label", "\xC3\x97", 86, TextContrast::ReadableOn(palette::warning), true);
  W::OnClick(close, "[GameManager][onClickCloseOnPauseMenu]", [&gm] { gm.onClickCloseOnPauseMenu(); });
  w.pauseMenuObj = &p;
}

void GamePanels::BuildAddingSecondsPanel(Node& view, GameActions& gm, GamePanelWidgets& w) {
  Node& p = W::ModalPanel(view, "AddingSecondsPanel", {860, 900}, kCardCentre);
  Title(p, L("Time's up!"), kCardCentre - 340);
  Icons::Clock(p, "Clock", {0.5f, 0}, {0, kCardCentre - 190}, 150, palette::warning);
  // The cast drops any fraction, so 15.9 would read as 15. The number is read once, at build time,
  // and the text doesn't follow later changes of the value.
  Body(p, "Body", ServiceCalls::Localize("Get {0} more seconds and keep playing?",
                                         {std::to_string(static_cast<int>(GlobalValue::secondsOfAddingSeconds))}),
       kCardCentre - 30, 140);

  // Built with an empty label because the icon and the price are added as children, side by side
  // at x -70 and 50.
  Node& diamonds = W::PillButton(p, "DiamondsButton", "", palette::success, {0, kCardCentre + 150}, {560, 140},
                                 "[GameManager][onClickAddingByDiamondOnAddingSecondsPanel]",
                                 [&gm] { gm.onClickAddingByDiamondOnAddingSecondsPanel(); });
  Icons::Diamond(diamonds, "Icon", {0.5f, 0.5f}, {-70, 0}, 80);
  Node& price = diamonds.AddChild("Price");
  price.At({0.5f, 0.5f}, {50, 0}, {200, 110});
  // The literal is split on purpose: written as one, the digit 3 would be read as part of the hex
  // escape. The price shown here is only the initial text, replaceable through the stored pointer.
  price.AddText("\xC3\x97" "3", 64, TextContrast::ReadableOn(palette::success)).Bold().AutoSize(30);

  Node& video = W::PillButton(p, "WatchAdsButton", L("Watch a video"), palette::primary, {0, kCardCentre + 150},
                              {560, 140}, "[GameManager][onClickWatchAdsOnAddingSecondsPanel]",
                              [&gm] { gm.onClickWatchAdsOnAddingSecondsPanel(); });
  // This button has the same position and size as the diamonds button, so only one of the two
  // should be active at a time. Diamonds is the choice that starts visible.
  video.SetActive(false);
  w.addingSecondsPanelWatchAdsButton.watchAdsRelatedImages = {video.image()};
  w.addingSecondsPanelWatchAdsButton.watchAdsRelatedTexts = {video.Find("Label")->text()};
  W::PillButton(p, "GiveUpButton", L("Give up"), palette::secondary, {0, kCardCentre + 320}, {560, 130},
                "[GameManager][onClickGiveUpOnAddingSecondsPanel]", [&gm] { gm.onClickGiveUpOnAddingSecondsPanel(); });
  w.addingSecondsPanelObj = &p;
  w.addingSecondsPanelWatchAdsObj = &video;
  w.addingSecondsPanelAddingByDiamondsObj = &diamonds;
  w.addingSecondsPanelBuyByDiamondsPriceText = price.text();
}

void GamePanels::BuildLengthChangeDialog(Node& view, GameActions& gm, GamePanelWidgets& w) {
  Node& p = W::ModalPanel(view, "LengthChangeDialog", {860, 700}, kCardCentre);
  Icons::Star(p, "Badge", {0.5f, 0}, {0, kCardCentre - 240}, 150, palette::primary);
  // Body gives the secondary colour at size 48; the next two lines override both, since this
  // message is the dialog's main content. It stays empty until set through
  // warningTextForLengthChanging.
  Node& text = Body(p, "Text", "", kCardCentre - 20, 240);
  text.text()->color = palette::text;
  text.text()->fontSize = 54;
  W::PillButton(p, "GotItButton", L("Got it!"), palette::success, {0, kCardCentre + 220}, {520, 140},
                "[GameManager][onClickGotItOnLengthChangingWarningDialog]",
                [&gm] { gm.onClickGotItOnLengthChangingWarningDialog(); });
  w.warningDialogForLengthChanging = &p;
  w.warningTextForLengthChanging = text.text();
}

void GamePanels::BuildLevelCompletedPanel(Node& view, GameActions& gm, GamePanelWidgets& w) {
  Node& p = W::ModalPanel(view, "LevelCompletedPanel", {900, 1080}, kCardCentre);
  Node& title = Title(p, "", kCardCentre - 420);
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    // Centres the row on the middle star: k = 0, 1, 2 gives x = -230, 0, 230. The middle one is
    // also raised by 30 and larger, 220 against 190.
    const float x = (static_cast<float>(k) - 1.0f) * 230.0f;
    const float y = kCardCentre - 230 + (k == 1 ? -30.0f : 0.0f);
    const float size = k == 1 ? 220.0f : 190.0f;
    // The dim slot stays visible while the bright star, added after it at the same place and size,
    // starts hidden. Activating the first n entries of the array therefore shows n earned stars
    // out of three.
    Icons::Star(p, "StarSlot" + n, {0.5f, 0}, {x, y}, size, palette::locked.WithAlpha(0.6f));
    Node& star = Icons::Star(p, "Star" + n, {0.5f, 0}, {x, y}, size, palette::primary);
    star.SetActive(false);
    w.levelCompletedPanelStarsObj[static_cast<size_t>(k)] = &star;
  }
  Node& score = W::Label(p, "Score", "", 64, palette::text, {0, kCardCentre - 40}, {760, 100}, true);

  Node& diamonds = p.AddChild("Diamonds");
  diamonds.At({0.5f, 0}, {0, kCardCentre + 80}, {300, 100});
  Icons::Diamond(diamonds, "Icon", {0.5f, 0.5f}, {-60, 0}, 80);
  Node& amount = diamonds.AddChild("Amount");
  amount.At({0.5f, 0.5f}, {50, 0}, {160, 100});
  amount.AddText("+3", 60, Icons::diamondColor).Bold().AutoSize(30);
  // Diamonds and the not-passed text share the row at 980 and both start hidden; whoever fills the
  // panel activates the one that applies.
  diamonds.SetActive(false);
  // In the diamonds' place, which a win below the first star never pays.
  Node& notPassed = p.AddChild("NotPassed");
  // At 120 high this row spans 920 to 1040, between the score's end at 910 and the next button's
  // start at 1065, so there is little room to enlarge it.
  notPassed.At({0.5f, 0}, {0, kCardCentre + 80}, {780, 120});
  notPassed.AddText("", 46, kNotPassedColor).Bold().Wrap().AutoSize(26);
  notPassed.SetActive(false);
  w.levelCompletedPanelNotPassedObj = &notPassed;
  w.levelCompletedPanelNotPassedText = notPassed.text();

  Node& next = W::PillButton(p, "NextButton", L("Next"), palette::success, {0, kCardCentre + 240}, {600, 150},
                             "[GameManager][onClickNextOnLevelCompletedPanel]",
                             [&gm] { gm.onClickNextOnLevelCompletedPanel(); });
  W::PillButton(p, "BackButton", L("Map"), palette::secondary, {-195, kCardCentre + 410}, {360, 130},
                "[GameManager][onClickBackOnLevelCompletedPanel]", [&gm] { gm.onClickBackOnLevelCompletedPanel(); });
  Node& replay = W::PillButton(p, "RestartButton", L("Replay"), palette::primary, {195, kCardCentre + 410}, {360, 130},
                               "[GameManager][onClickRestartOnLevelCompletedPanel]",
                               [&gm] { gm.onClickRestartOnLevelCompletedPanel(); });
  // Both button nodes are kept, unlike the map button, because their layout depends on whether the
  // level was passed.
  w.levelCompletedPanelNextButtonObj = &next;
  w.levelCompletedPanelRestartButtonObj = &replay;
  w.levelCompletedPanelObj = &p;
  w.levelCompletedPanelTitleText = title.text();
  w.levelCompletedPanelScoreText = score.text();
  w.levelCompletedPanelDiamondCanvasObj = &diamonds;
  w.levelCompletedPanelDiamondAmountText = amount.text();
}

// The subtitle is fixed, as this panel covers only running out of time; title and score start
// empty and are exposed for filling.
void GamePanels::BuildLevelFailedPanel(Node& view, GameActions& gm, GamePanelWidgets& w) {
  Node& p = W::ModalPanel(view, "LevelFailedPanel", {860, 920}, kCardCentre);
  Node& title = Title(p, "", kCardCentre - 340);
  Icons::Clock(p, "Clock", {0.5f, 0}, {0, kCardCentre - 190}, 140, palette::warning);
  W::Label(p, "Subtitle", L("Out of time!"), 52, palette::warning, {0, kCardCentre - 60}, {700, 80}, true);
  Node& score = W::Label(p, "Score", "", 60, palette::text, {0, kCardCentre + 40}, {700, 90}, true);
  W::PillButton(p, "RestartButton", L("Try again"), palette::success, {0, kCardCentre + 190}, {560, 140},
                "[GameManager][onClickRestartOnLevelFailedPanel]", [&gm] { gm.onClickRestartOnLevelFailedPanel(); });
  W::PillButton(p, "BackButton", L("Map"), palette::secondary, {0, kCardCentre + 350}, {560, 130},
                "[GameManager][onClickBackOnLevelFailedPanel]", [&gm] { gm.onClickBackOnLevelFailedPanel(); });
  w.levelFailedPanelObj = &p;
  w.levelFailedPanelTitleText = title.text();
  w.levelFailedPanelScoreText = score.text();
}

// Stretched over the view with no image or click handler, so it shows nothing and only stops
// input. It must start inactive, or it would block the view from the beginning.
void GamePanels::BuildBlocker(Node& view, GamePanelWidgets& w) {
  Node& blocker = view.AddChild("Blocker");
  blocker.Stretch();
  blocker.blocksRaycasts = true;
  blocker.SetActive(false);
  w.gameViewBlocker = &blocker;
}

// The caller must keep the returned reference, as nothing here records it. The two buttons are 300
// wide at x 170 and -170, which leaves 40 between them.
Node& GamePanels::BuildAllLevelsFinishedDialog(Node& root, GameActions& gm) {
  Node& p = W::ModalPanel(root, "AllLevelsFinishedDialog", {860, 820}, kCardCentre);
  Icons::Star(p, "Badge", {0.5f, 0}, {0, kCardCentre - 260}, 170, palette::primary);
  W::Label(p, "Title", L("You did it!"), 72, palette::text, {0, kCardCentre - 100}, {760, 100}, true);
  Body(p, "Text", L("You have passed every level. Would you like to try our other games?"), kCardCentre + 40, 180);
  W::PillButton(p, "OkButton", L("Show me"), palette::success, {170, kCardCentre + 280}, {300, 140},
                "[GameManager][onClickOkToShowMoreGamesOnAllLevelFinishedDialog]",
                [&gm] { gm.onClickOkToShowMoreGamesOnAllLevelFinishedDialog(); });
  W::PillButton(p, "CancelButton", L("Not now"), palette::secondary, {-170, kCardCentre + 280}, {300, 140},
                "[GameManager][onClickCancelToShowMoreGamesOnAllLevelFinishedDialog]",
                [&gm] { gm.onClickCancelToShowMoreGamesOnAllLevelFinishedDialog(); });
  return p;
}

}  // namespace quorvel
