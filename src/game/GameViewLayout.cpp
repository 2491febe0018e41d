/*
 * Builds the widget tree of the game view in code and hands back pointers to the parts that change
 * during play. Build makes the root node, lets the caller add the board, then adds the veil, the
 * top bar and the overlays. Siblings added later lie over earlier ones, so the order of these
 * calls is also the stacking order. Many parts start hidden and are switched on later through the
 * returned widgets. Taps are passed to the game's actions, which must outlive the view because the
 * handlers hold a reference to them.
 */
#include "game/GameViewLayout.h"

#include <array>
#include <string>

#include "game/GameActions.h"
#include "game/GameViewDisplay.h"
#include "game/GameWidgets.h"
#include "game/GamingProgressBar.h"
#include "game/Icons.h"
#include "game/TextContrast.h"
#include "game/ServiceCalls.h"
#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace quorvel {
namespace {

// The phrase is looked up once, while the view is built, and the result is stored in the widget as
// plain text.
std::string L(const std::string& phrase) { return ServiceCalls::Localize(phrase); }

// A deep green that reads on the white top bar (5:1).
constexpr Color kBonusColor = Color::RGB(0x2E7D57);

// Vertical positions run downwards: anchor y 0 is the parent's upper edge and 1 its lower edge.
// The strip spans the full width, because its anchors run from 0 to 1 and its extra width is 0.
Node& TopStrip(Node& parent, const std::string& name, float top, float height) {
  Node& n = parent.AddChild(name);
  n.rect.anchorMin = {0, 0};
  n.rect.anchorMax = {1, 0};
  n.rect.pivot = {0.5f, 0};
  n.rect.anchoredPosition = {0, top};
  n.rect.sizeDelta = {0, height};
  return n;
}

}  // namespace

GameViewParts GameViewLayout::Build(Node& root, GameActions& gm, const LevelAttempt& attempt,
                                    const std::function<void(Node& gameView)>& addBoard) {
  GameViewParts parts;
  Node& view = root.AddChild("GameView");
  // No fill of its own: the engine clears to the background colour, and the map
  // underneath is not drawn while this view covers it.
  view.Stretch();
  // The map stays underneath; it must not take the game's touches.
  view.blocksRaycasts = true;
  // Set before the board is added, so the widgets name the view from the start.
  parts.widgets.gameView = &view;

  // The board goes in first, so that the rest of the view lies over it. An empty function is
  // allowed and leaves the view without a board.
  if (addBoard) addBoard(view);
  // Directly after the board and before the top bar: the veil hides the board but leaves the clock
  // and the score in sight.
  BuildBoardVeil(view, parts.widgets);

  BuildTopBar(view, gm, attempt, parts);
  BuildCombo(view, parts.widgets);
  BuildWarningEdges(view, parts.widgets);
  BuildPreparing(view, parts.widgets);
  // Has to stay before the hint button: the button then lies over the dimmed overlay and can still
  // be tapped during the lesson.
  BuildUseHintOnboarding(view, gm, parts.widgets);
  BuildHintButton(view, gm, parts.widgets);
  BuildHintTutorial(view, parts.widgets);
  // Hidden last, when the whole tree is in place; opening a game has to switch it on.
  view.SetActive(false);
  return parts;
}

void GameViewLayout::BuildTopBar(Node& view, GameActions& gm, const LevelAttempt& attempt, GameViewParts& parts) {
  GameViewWidgets& w = parts.widgets;
  Node& bar = TopStrip(view, "TopBar", 0, kTopBarHeight);
  // Only the shadow's lower edge shows below the bar.
  Node& shadow = bar.AddChild("Shadow");
  shadow.rect.anchorMin = {0, 1};
  shadow.rect.anchorMax = {1, 1};
  shadow.rect.pivot = {0.5f, 1};
  // The shadow's lower edge lies 12 below the bar. With a height of 72 it starts 60 above the
  // bar's end, and the background added next covers those 60.
  shadow.rect.anchoredPosition = {0, 12};
  shadow.rect.sizeDelta = {0, 72};
  shadow.AddImage(palette::shadow).RoundedRect(60);
  Node& bg = bar.AddChild("Bg");
  // The background reaches 60 above the view, the same as its corner radius, so the rounded upper
  // corners fall outside and only the lower ones show.
  bg.Stretch(0, -60, 0, 0);
  bg.AddImage(palette::panel).RoundedRect(60);

  Node& level = bar.AddChild("Level");
  level.At({0, 0}, {150, 100}, {240, 170});
  w.levelCaptionText = GameWidgets::Label(level, "Caption", L("LEVEL"), 36, palette::secondary, {0, 40}, {240, 50}, true).text();
  Node& levelNumber = GameWidgets::Label(level, "Text", "1", 84, palette::text, {0, 112}, {240, 100}, true);
  w.levelText = levelNumber.text();

  Node& countdown = bar.AddChild("Countdown");
  countdown.At({0.5f, 0}, {0, 100}, {300, 150});
  Image& countdownBg = countdown.AddImage(GameViewDisplay::gamingCountdownTimeNormalBgColor).RoundedRect(75);
  Icons::Clock(countdown, "Icon", {0, 0.5f}, {56, 0}, 64, palette::text.WithAlpha(0.35f));
  Node& time = countdown.AddChild("Text");
  time.Stretch(70, 0, 10, 0);
  // The text and size here are placeholders: the first countdown update sets both, with the
  // display's own font size.
  time.AddText("60", 108, GameViewDisplay::gamingCountdownTimeNormalTextColor).Bold().AutoSize(40);
  w.gamingCountdownTimeText = time.text();
  w.gamingCountdownTimeBgImage = &countdownBg;
  // Below the clock, so it moves with it: by when the rest must be cleared to pass.
  Node& passMark = countdown.AddChild("PassMark");
  // Centred 32 below the clock's lower edge. The clock is centred at 100 and 150 high, so this
  // lands at 100 + 75 + 32 = 207 in the bar.
  passMark.At({0.5f, 1}, {0, 32}, {520, 46});
  passMark.AddText("", 34, palette::secondary).Bold().AutoSize(22);
  w.passMarkObj = &passMark;
  w.passMarkText = passMark.text();

  Node& pause = bar.AddChild("PauseButton");
  pause.At({1, 0}, {-110, 100}, {140, 140});
  pause.AddImage(palette::secondary).Circle();
  Icons::Pause(pause, "Icon", {0.5f, 0.5f}, {0, 0}, 70, palette::panel);
  GameWidgets::OnClick(pause, "[GameManager][onClickPauseButtonOnGameView]", [&gm] { gm.onClickPauseButtonOnGameView(); });

  // The seconds left counting into the score when the board is cleared.
  Node& bonus = bar.AddChild("TimeBonus");
  // At 205 this takes nearly the same place as the pass mark at 207. The two don't collide because
  // the display hides the pass mark once the level is won.
  bonus.At({0.5f, 0}, {0, 205}, {420, 46});
  bonus.AddText("", 36, kBonusColor).Bold().AutoSize(22);
  bonus.SetActive(false);
  w.timeBonusObj = &bonus;
  w.timeBonusText = bonus.text();

  Node& score = bar.AddChild("Score");
  score.At({0, 0}, {150, 258}, {250, 90});
  score.AddText("0", 64, palette::text).Bold().AutoSize(32);
  w.scoreText = score.text();

  BuildProgressBar(bar, attempt, parts);
}

void GameViewLayout::BuildProgressBar(Node& bar, const LevelAttempt& attempt, GameViewParts& parts) {
  Node& progress = bar.AddChild("ProgressBar");
  progress.At({0, 0}, {600, 258}, {540, 40});
  progress.AddImage(palette::locked.WithAlpha(0.55f)).RoundedRect(20);
  // What finishing now would score: a lighter stretch ahead of the score's fill.
  Node& projection = progress.AddChild("Projection");
  // Added before the fill, so the real score is drawn over the projected one and only the stretch
  // beyond it stays visible.
  projection.AddImage(palette::primary.WithAlpha(0.4f)).RoundedRect(20);
  Node& fill = progress.AddChild("Fill");
  fill.AddImage(palette::primary).RoundedRect(20);
  Slider& slider = progress.AddSlider();
  // The slider only displays progress; a touch must not move it.
  slider.interactable = false;
  slider.fillRect = &fill;
  std::array<Node*, 3> stars{};
  std::array<Node*, 3> got{};
  for (int k = 0; k < 3; ++k) {
    const std::string name = "Star" + std::to_string(k + 1);
    // Places the stars at one, two and three thirds of the 540 wide bar, measured from its middle:
    // x is -90, 90 and 270, so the third star sits on the bar's right end.
    const float x = (static_cast<float>(k) + 1.0f) / 3.0f * 540.0f - 270.0f;
    Node& marker = Icons::Star(progress, name, {0.5f, 0.5f}, {x, 0}, 62, palette::locked);
    // The reached star is a child of the grey marker with the same size and centre, so it covers
    // the marker exactly when shown.
    Node& reached = Icons::Star(marker, "Got", {0.5f, 0.5f}, {0, 0}, 62, palette::warning);
    stars[static_cast<size_t>(k)] = &marker;
    got[static_cast<size_t>(k)] = &reached;
  }
  // The pass mark under the first star, where the eye already is.
  Node& target = stars[0]->AddChild("Target");
  target.At({0.5f, 0.5f}, {0, 52}, {180, 38});
  target.AddText("", 30, palette::text).Bold().AutoSize(20);
  // The bar takes the attempt and the nodes made above, so it is created after them; the target
  // text and the projection are handed over separately.
  parts.progressBar = std::make_unique<GamingProgressBar>(progress, slider, stars, got, attempt);
  parts.progressBar->star1TargetText(target.text());
  parts.progressBar->projectionFill(&projection);
  GamingProgressBar::prepareStars();
}

void GameViewLayout::BuildHintButton(Node& view, GameActions& gm, GameViewWidgets& w) {
  Node& group = view.AddChild("HintGroup");
  // The enabled and disabled buttons share this holder and fill the same spot, so whichever is
  // shown appears in one place, and the group can be hidden as a whole.
  group.At({1, 0}, {-90, 258}, {150, 150});
  Node& hint = group.AddChild("HintButton");
  hint.Stretch(10, 10, 10, 10);
  hint.AddImage(palette::primary).Circle();
  Icons::HintBulb(hint, "Icon", {0.5f, 0.5f}, {0, -2}, 96, palette::panel);
  GameWidgets::OnClick(hint, "[GameManager][onClickHintButtonOnGameView]", [&gm] { gm.onClickHintButtonOnGameView(); });

  Node& disabled = group.AddChild("DisabledHintButton");
  disabled.Stretch(10, 10, 10, 10);
  disabled.AddImage(palette::locked).Circle();
  Icons::HintBulb(disabled, "Icon", {0.5f, 0.5f}, {0, -2}, 96, palette::panel.WithAlpha(0.7f));
  // The disabled button runs the same action as the enabled one, so a tap on it still reaches the
  // game, which decides what happens.
  GameWidgets::OnClick(disabled, "[GameManager][onClickHintButtonOnGameView]", [&gm] { gm.onClickHintButtonOnGameView(); });
  disabled.SetActive(false);

  // Added after both buttons, so the count stays on top of whichever one is shown.
  Node& badge = group.AddChild("CountBadge");
  badge.At({1, 0}, {-24, 26}, {62, 62});
  badge.AddImage(palette::warning).Circle();
  Node& count = GameWidgets::FillText(badge, "Count", "3", 38, palette::panel, true);
  w.gameViewHintCanvasObj = &group;
  w.hintButtonObj = &hint;
  w.disabledHintButtonObj = &disabled;
  w.hintCountText = count.text();
}

void GameViewLayout::BuildCombo(Node& view, GameViewWidgets& w) {
  // Left of the hint cells, below the top bar: the caption over the count, and under
  // both the time left to keep the chain going.
  Node& combo = view.AddChild("Combo");
  // The position is the badge's centre, so half its width plus 48 leaves a gap of 48 at the left
  // edge.
  combo.At({0, 0}, {kComboBadgeSize.x * 0.5f + 48, kTopBarHeight + 95}, kComboBadgeSize);
  combo.AddImage(palette::secondary).RoundedRect(36);
  const Color ink = TextContrast::ReadableOn(palette::secondary);
  Node& caption = combo.AddChild("Caption");
  caption.At({0.5f, 0}, {0, 30}, {kComboBadgeSize.x - 28, 40});
  caption.AddText(L("COMBO"), 32, ink).Bold().AutoSize(20);
  Node& number = combo.AddChild("Text");
  number.At({0.5f, 0}, {0, 88}, {kComboBadgeSize.x - 28, 76});
  number.AddText("0", 70, ink).Bold().AutoSize(30);
  Node& window = combo.AddChild("Window");
  window.At({0.5f, 1}, {0, -20}, {kComboBadgeSize.x - 40, 14});
  window.AddImage(palette::panel.WithAlpha(0.3f)).RoundedRect(7);
  Node& left = window.AddChild("Left");
  // Stretched to the whole window without insets, because the display shortens the bar by moving
  // its right anchor alone; an inset would make the width wrong for the share of time left.
  left.Stretch();
  left.AddImage(palette::primary).RoundedRect(7);
  w.comboWindowFillObj = &left;
  Animator& anim = combo.AddAnimator();
  // The trigger name has to match the one the display fires when a combo is added.
  anim.OnTrigger("Adding", [](Node& n) { return GameWidgets::PopClip(n); });
  combo.SetActive(false);
  w.comboCanvasObj = &combo;
  w.comboText = number.text();
  w.comboTextAnimator = &anim;
}

// Four strips frame the view and a pill carries the seconds. They share one parent, so a single
// switch shows or hides the whole warning.
void GameViewLayout::BuildWarningEdges(Node& view, GameViewWidgets& w) {
  Node& edges = view.AddChild("WarningEdges");
  edges.Stretch();
  const Color edge = palette::warning.WithAlpha(0.6f);
  // A strip is stretched along its edge by its anchors, with size 0 in that direction, and 28
  // thick in the other. The pivot lies on the same edge, so the thickness grows inwards.
  auto strip = [&edges, edge](const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size) {
    Node& s = edges.AddChild(name);
    s.rect.anchorMin = anchorMin;
    s.rect.anchorMax = anchorMax;
    s.rect.pivot = pivot;
    s.rect.anchoredPosition = {0, 0};
    s.rect.sizeDelta = size;
    s.AddImage(edge);
  };
  strip("Top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 28});
  strip("Bottom", {0, 1}, {1, 1}, {0.5f, 1}, {0, 28});
  strip("Left", {0, 0}, {0, 1}, {0, 0.5f}, {28, 0});
  strip("Right", {1, 0}, {1, 1}, {1, 0.5f}, {28, 0});
  Node& pill = edges.AddChild("Pill");
  // Just under the clock it speaks for, clear of the hint cells and the board.
  pill.At({0.5f, 0}, {0, 232}, {240, 110});
  pill.AddImage(palette::warning).RoundedRect(60);
  Node& text = GameWidgets::FillText(pill, "Text", "30s", 72, palette::panel, true);
  edges.SetActive(false);
  w.gameViewWarningEdgesObj = &edges;
  w.warningTextForCountDownTimer = text.text();
}

void GameViewLayout::BuildPreparing(Node& view, GameViewWidgets& w) {
  Node& preparing = view.AddChild("Preparing");
  // Starts below the top bar, so the clock and the score stay undimmed while the digit counts.
  preparing.Stretch(0, kTopBarHeight, 0, 0);
  preparing.AddImage(palette::background.WithAlpha(0.55f));
  Node& disc = preparing.AddChild("Disc");
  disc.At({0.5f, 0.45f}, {0, 0}, {380, 380});
  disc.AddImage(palette::primary).Circle();
  Node& digit = GameWidgets::FillText(disc, "Text", "3", 220, TextContrast::ReadableOn(palette::primary), true);
  // The caption lies over the board's cells, light or dark: it gets its own plate.
  Node& caption = preparing.AddChild("Caption");
  // Shares the disc's anchor, so the two move together. The disc ends 190 below that point and the
  // plate starts at 290 - 55 = 235, which leaves a gap of 45.
  caption.At({0.5f, 0.45f}, {0, 290}, {700, 110});
  caption.AddImage(palette::panel).RoundedRect(55);
  Node& words = caption.AddChild("Text");
  words.Stretch(30, 0, 30, 0);
  words.AddText(L("Get ready!"), 60, palette::secondary).Bold().AutoSize(30);
  preparing.SetActive(false);
  w.preparingCanvasObj = &preparing;
  w.perparingTimeText = digit.text();
}

void GameViewLayout::BuildBoardVeil(Node& view, GameViewWidgets& w) {
  // Opaque: a pause is no time to study the board.
  Node& veil = view.AddChild("BoardVeil");
  veil.Stretch();
  // Touches stop at the veil, so the board can't be played while it is covered.
  veil.blocksRaycasts = true;
  veil.AddImage(palette::background);
  Icons::Pause(veil, "Icon", {0.5f, 0.5f}, {0, 0}, 220, palette::locked);
  veil.SetActive(false);
  w.boardVeilObj = &veil;
}

void GameViewLayout::BuildUseHintOnboarding(Node& view, GameActions& gm, GameViewWidgets& w) {
  Node& overlay = view.AddChild("UseHintOnboarding");
  overlay.Stretch();
  overlay.blocksRaycasts = true;
  overlay.AddImage(palette::dim);
  // The bulb sits above the lesson; a tap anywhere else closes it.
  Node& elsewhere = overlay.AddChild("Elsewhere");
  // A full-size node of its own takes the closing tap. It is the first child, so the card and the
  // hand are drawn over it.
  elsewhere.Stretch();
  GameWidgets::OnClick(elsewhere, "[GameManager][DismissUseHintLesson]", [&gm] { gm.DismissUseHintLesson(); });
  Node& card = overlay.AddChild("Card");
  card.At({0.5f, 0}, {0, 700}, {900, 300});
  card.AddImage(palette::panel).RoundedRect(56);
  Node& text = card.AddChild("Text");
  text.Stretch(50, 30, 50, 30);
  text.AddText(L("Stuck? Tap the bulb and a hint shows you the colours of one row to clear."), 50, palette::text)
      .Wrap()
      .AutoSize(28);
  // Anchored to the right edge like the hint button and placed below it: the button's group ends
  // at 258 + 75 = 333, and the hand is centred at 430.
  Node& hand = Icons::PointingHand(overlay, "Hand", {1, 0}, {-120, 430}, 150);
  overlay.SetActive(false);
  w.gameViewUseHintOnboardingCanvasObj = &overlay;
  w.useHintOnboardingCardObj = &card;
  w.useHintOnboardingHandObj = &hand;
}

void GameViewLayout::BuildHintTutorial(Node& view, GameViewWidgets& w) {
  Node& tutorial = view.AddChild("HintTutorial");
  // Anchored to the lower edge, with its centre 260 above it. At a height of 200 it covers the
  // stretch from 160 to 360 above the bottom.
  tutorial.At({0.5f, 1}, {0, -260}, {940, 200});
  tutorial.AddImage(palette::secondary).RoundedRect(50);
  Node& text = tutorial.AddChild("Text");
  text.Stretch(44, 20, 44, 20);
  text.AddText(L("The hint shows the colours of one row, in order. Find that row on the board and clear it!"), 44,
               palette::panel)
      .Wrap()
      .AutoSize(26);
  // Hidden until a hint is explained; the display's reset for a new attempt hides it again.
  tutorial.SetActive(false);
  w.hintCellsTutorialObj = &tutorial;
}

}  // namespace quorvel
