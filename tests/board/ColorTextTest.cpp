/*
 * Checks how colour texts become channels and how a line's cells are shaded between its two end
 * colours. Texts are parsed to int channels, which are cut to eight bits only when a packed colour
 * is made. The gradient works on the int channels first and wraps afterwards, so values outside 0
 * to 255 still give a defined result.
 */
#include <gtest/gtest.h>

#include "board/ColorText.h"
#include "board/PuzzleGenerator.h"
#include "platform/base/Log.h"

namespace quorvel {
namespace {

struct HexCase {
  const char* text;
  IntColor expected;
  bool fails;
};

class HexColorTextTest : public ::testing::TestWithParam<HexCase> {};

// The capture must exist before the parse so that it sees the log line. A valid text must log
// nothing.
TEST_P(HexColorTextTest, ParsesOrFallsBackToOpaqueWhiteWithOneLogLine) {
  const HexCase& c = GetParam();
  LogCapture log;
  EXPECT_EQ(ColorText::GetRGBVectorFromString(c.text), c.expected);
  EXPECT_EQ(log.Count("[CommonFunctions][GetRGBVectorFromString] Parse failed"), c.fails ? 1 : 0);
}

// A valid text for white would give this same value, so only the log count tells a failure from a
// success.
constexpr IntColor kWhite{255, 255, 255, 255};

// Digits are read in pairs: 5D, 5F, 84 give 93, 95, 132. In "#5 D5F8" the pairs are "5 ", "D5" and
// "F8", hence 5, 213, 248; one blank in a pair is tolerated, two are not.
INSTANTIATE_TEST_SUITE_P(Texts, HexColorTextTest,
                         ::testing::Values(HexCase{"#abcdef", {171, 205, 239, 255}, false},  //
                                           HexCase{"ABCDEF", {171, 205, 239, 255}, false},   //
                                           HexCase{"#5D5F84", {93, 95, 132, 255}, false},    //
                                           HexCase{"#5D5F84FF", {93, 95, 132, 255}, false},  //
                                           HexCase{"5D5F84", {93, 95, 132, 255}, false},     //
                                           HexCase{"#000000", {0, 0, 0, 255}, false},        //
                                           HexCase{"#5 D5F8", {5, 213, 248, 255}, false},    // blank after a digit
                                           HexCase{"# 5D5F8", {5, 213, 248, 255}, false},    // blank before a digit
                                           HexCase{"#abcde", kWhite, true},                  // five digits
                                           HexCase{"", kWhite, true},                        //
                                           HexCase{"#", kWhite, true},                       //
                                           HexCase{"#GG0000", kWhite, true},                 //
                                           HexCase{"#+10000", kWhite, true},                 // no sign
                                           HexCase{"0x1234", kWhite, true},                  // no prefix
                                           HexCase{"#  0000", kWhite, true},                 // a group of blanks only
                                           HexCase{"##00000", kWhite, true}));

// 300 is 256 + 44 and gives 44, -1 gives 255 and 256 gives 0: channels wrap and are not clamped.
// Packed puts r in the lowest byte and alpha in the highest.
TEST(ColorTextTest, Color32KeepsEachChannelsLowEightBits) {
  EXPECT_EQ(ColorText::GetColor32FromIntColor(IntColor{300, -1, 255, 256}), (PackedColor{44, 255, 255, 0}));
  EXPECT_EQ(ColorText::GetColor32FromString("#5D5F84"), (PackedColor{93, 95, 132, 255}));
  EXPECT_EQ((PackedColor{1, 2, 3, 4}).Packed(), 0x04030201u);
}

struct GradientCase {
  IntColor low, high;
  int length;
  std::vector<PackedColor> expected;  // positions 0 .. expected.size() - 1
};

class GradientTest : public ::testing::TestWithParam<GradientCase> {};

// Expected values follow (low * (length - 1 - pos) + high * pos) / (length - 1). From 10 to 0 over
// four cells, position 1 gives 20 / 3 = 6.
TEST_P(GradientTest, ShadesEachChannelWithTruncatingDivision) {
  const GradientCase& c = GetParam();
  for (size_t pos = 0; pos < c.expected.size(); ++pos) {
    EXPECT_EQ(PuzzleGenerator::getColorFromPos(c.low, c.high, c.length, static_cast<int>(pos)), c.expected[pos])
        << "position " << pos;
  }
}

// In the wrapping case the middle of 511 and 1 is 512 / 2 = 256, which becomes 0; wrapping the
// ends first would give (255 + 1) / 2 = 128.
INSTANTIATE_TEST_SUITE_P(
    Lines, GradientTest,
    ::testing::Values(
        GradientCase{{0, 0, 0, 255},
                     {255, 255, 255, 255},
                     4,
                     {{0, 0, 0, 255}, {85, 85, 85, 255}, {170, 170, 170, 255}, {255, 255, 255, 255}}},
        // 6.67 and 3.33 truncated
        GradientCase{
            {10, 0, 0, 255}, {0, 0, 0, 255}, 4, {{10, 0, 0, 255}, {6, 0, 0, 255}, {3, 0, 0, 255}, {0, 0, 0, 255}}},
        GradientCase{
            {0, 0, 0, 255}, {255, 255, 255, 255}, 3, {{0, 0, 0, 255}, {127, 127, 127, 255}, {255, 255, 255, 255}}},
        GradientCase{{12, 34, 56, 255}, {78, 90, 12, 255}, 2, {{12, 34, 56, 255}, {78, 90, 12, 255}}},
        // The ends' alpha has no effect: every line cell is opaque.
        GradientCase{
            {0, 0, 0, 0}, {255, 255, 255, 17}, 3, {{0, 0, 0, 255}, {127, 127, 127, 255}, {255, 255, 255, 255}}},
        // Above 255 wraps after the gradient: (300 + 300) / 2 = 300 -> 44.
        GradientCase{{300, 0, 511, 255}, {300, 0, 1, 255}, 3, {{44, 0, 255, 255}, {44, 0, 0, 255}, {44, 0, 1, 255}}},
        // Length 1: the divisor is 0 and r, g, b are 0.
        GradientCase{{200, 100, 50, 255}, {10, 20, 30, 255}, 1, {{0, 0, 0, 255}}}));

// Length 0 at position 7 gives the weights -8 and 7 and the divisor -1. The smallest int is
// written as a subtraction because 2147483648 does not fit in an int.
TEST(GradientTest, HugeHandMadeChannelsWrapInsteadOfOverflowing) {
  // 32-bit wrapping arithmetic, as the gradient is defined; must not be undefined behaviour.
  const PackedColor c = PuzzleGenerator::getColorFromPos(IntColor{2147483647, -2147483647 - 1, 0, 0},
                                                         IntColor{2147483647, 5, 0, 0}, 0, 7);
  // r: (8 + 2147483641) wraps to -2147483647, / -1 = 2147483647 -> 255; g: (0 + 35) / -1 = -35 -> 221.
  EXPECT_EQ(c, (PackedColor{255, 221, 0, 255}));
}

}  // namespace
}  // namespace quorvel
