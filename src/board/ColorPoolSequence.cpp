/*
 * Deals out pairs of end colours from a shuffled copy of a fixed pool. GetNewColorLineInfo takes
 * two texts from the front of the remaining list and has GenerateRandomColorList build a new one
 * when fewer than two are left. The list persists between calls, so the order of calls decides
 * which colours a line gets.
 */
#include "board/ColorPoolSequence.h"

#include <algorithm>
#include <exception>

#include "board/ColorText.h"
#include "board/RandomNumExtensions.h"
#include "platform/base/Log.h"

namespace quorvel {

// The declared size must follow this table: too many texts do not compile, and too few leave empty
// ones at the end, which would parse as opaque white.
const std::array<std::string_view, ColorPoolSequence::kPoolSize> ColorPoolSequence::colorStrPool = {
    "#5D5F84", "#799CAF", "#9E7E82", "#EBDD9E", "#78B52B", "#CBFF4B", "#45423D", "#DD6F03", "#D94B61", "#4F4B5A",
    "#F1F1C8", "#66A9A5", "#E8E595", "#D0A825", "#40627C", "#26393D", "#5D0859", "#E678D8", "#40A4A2", "#EECC3A",
    "#DFD24A", "#E15C3A", "#4A7482", "#543030", "#F2D540", "#F0F0CF", "#DF4949", "#20A28E", "#F29471", "#FCDFA6",
    "#3D7585", "#36B898", "#E53481", "#FCB215", "#8151A1", "#25B0E6", "#003B59", "#00996D", "#FF930E", "#F2E926",
    "#FFD23E", "#FCF769", "#6163D3", "#6DB7CA", "#0C3E55", "#5EE8E8", "#E68A59", "#FBE201", "#E65D39", "#EBC95E",
    "#765783", "#4DAF7C", "#00A672", "#FFE823", "#5F1470", "#C71A37", "#DDEDF4", "#7FCCC3", "#EF4445", "#004A61",
    "#46B39D", "#324D5C", "#F0CA4D", "#DE5B49", "#72D6C9", "#FFC785", "#7189BF", "#DF7599", "#FED832", "#82E3E1",
    "#EC3978", "#634396", "#CA3995", "#F58220", "#61BC46", "#FFDF05", "#E97778", "#FFD57E", "#7998C9", "#89C7B6",
    "#DEA83C", "#EDEBEE", "#B9049F", "#81BCDA", "#FBD400", "#F7FED8", "#499491", "#A3DEC9", "#EB9130", "#FFDB63",
    "#324D25", "#7EA348", "#FFD99B", "#88A34F", "#BF352F", "#264F38", "#F3F2EF", "#F34B56", "#5A5AA1", "#6B2025",
    "#EAE7D6", "#EF525B", "#27A3DB", "#0F405C", "#66D3FF", "#FFF271", "#4845FF", "#FF9871", "#BACF9B", "#FDFFE4",
    "#2A393D", "#259DB5", "#FFB44A", "#FBFF67", "#776AE3", "#88E570", "#9C446D", "#DE6B4F", "#8BA674", "#E0DA6D",
    "#4C1161", "#CC2624", "#891FAD", "#FFB616", "#0EB5B9", "#FFD68D", "#826B63", "#E08E9F", "#E2AD3B", "#902617",
    "#83D3D4", "#1A5B61", "#CDF5DB", "#8BD1D3", "#96439D", "#390164", "#F28C9F", "#2D61A6", "#F2CA7E", "#54A1BF",
    "#282141", "#64A1BF", "#A6A626", "#DEDA78", "#F7E5A7", "#A5BD9B", "#CF8E54", "#4A5952", "#8496BA", "#593623",
    "#F3C895", "#E88065", "#324032", "#B7C22C", "#22A8B5", "#FFFFE1", "#FFEC89", "#A0E0EF", "#FFA031", "#523A26",
    "#FFE3E6", "#FE9FB8", "#53BFC6", "#7D2F86", "#50346E", "#1D6593", "#D85D8B", "#72B9CD", "#FFFCAB", "#9AEBED",
    "#FA86BE", "#A275E3", "#F0DCD7", "#F49B96", "#76B5B0", "#4E567D", "#FF6B6B", "#556270", "#C7F464", "#4ECDC4",
    "#FED322", "#F20775", "#20BA4E", "#51358C", "#F0EAEA", "#58588A", "#F1C844", "#B63B5A", "#FFFDFB", "#7CCEFF",
    "#FFB755", "#2F7AA6", "#F23C50", "#FFCB05", "#36B1BF", "#E9F1DF", "#FDFF98", "#A7DB9E", "#DA8C25", "#6B073B",
    "#FFD33C", "#FF543E", "#5AD6AC", "#6E4649", "#810749", "#F04F4F", "#FAA9DF", "#FAE98F", "#B6B3F3", "#F2E6C7",
    "#7D77D9", "#F48600", "#FFF6F5", "#8A8DC2", "#B2406F", "#232C57", "#EFFCFA", "#B3ECEF", "#ADEB41", "#31C4F5",
    "#0F765A", "#B7E144", "#F07F14", "#E8F5CE", "#F8B500", "#393E46", "#ECE8D9", "#00ADB5", "#1F68BF", "#58CEE3",
    "#D43256", "#FE9593", "#FFD501", "#F3F0E5", "#F84A65", "#FC9AA8", "#A2E4A2", "#A980E4", "#FDFFA3", "#F59AF0",
};

ColorPoolSequence& ColorPoolSequence::Shared() {
  // Constructed on the first call and kept, so a new board goes on with the texts the previous one
  // left.
  static ColorPoolSequence shared;
  return shared;
}

std::vector<std::string_view> ColorPoolSequence::GenerateRandomColorList() const {
  // Until GetNewColorLineInfo has run once the length is 0, which gives an empty list. The copied
  // views point at string literals, so they stay valid for the whole run.
  const int count = std::clamp(currentColorPoolLength_, 0, kPoolSize);
  std::vector<std::string_view> list(colorStrPool.begin(), colorStrPool.begin() + count);
  RandomNumExtensions::Shuffle(list);
  return list;
}

ColorLineInfo ColorPoolSequence::GetNewColorLineInfo(int32_t lineLength) {
  try {
    // A pair needs two texts, so a single leftover is dropped with the old list. A pass of 240
    // texts serves 120 calls, and call 121 rebuilds it.
    if (!currentRandomColorList_ || currentRandomColorList_->size() <= 1) {
      // Must be set before the rebuild, which reads it to decide how many texts to take.
      currentColorPoolLength_ = kPoolSize;
      currentRandomColorList_ = GenerateRandomColorList();
    }
    std::vector<std::string_view>& list = *currentRandomColorList_;
    const IntColor color1 = ColorText::GetRGBVectorFromString(std::string(list.front()));
    // Removing the used text brings the next one to the front, so the two colours come from
    // different pool entries.
    list.erase(list.begin());
    const IntColor color2 = ColorText::GetRGBVectorFromString(std::string(list.front()));
    list.erase(list.begin());
    return ColorLineInfo{lineLength, color1, color2};
  } catch (const std::exception&) {
    Log("[GameCanvasManager][GetNewColorLineInfo] Fail to get color line info");
    // Its length of -1 means that no line is inserted. A text that does not parse gives white
    // instead of ending up here.
    return defaultColorLineInfo;
  }
}

}  // namespace quorvel
