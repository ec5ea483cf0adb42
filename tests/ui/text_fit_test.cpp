#include "ui/text_fit.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace vantor::ui {
namespace {

// A font of fixed-width letters: 7 pixels wide and 16 high, each smaller
// step one pixel narrower and two lower. Wraps greedily at blanks, as
// DrawText does; a word longer than the limit stays whole on its line.
TXTextMeasure FakeFont(const std::string& text) {
  return [text](int width_limit, int step) {
    const int letter = 7 - step, line = 16 - 2 * step;
    if (width_limit <= 0) return TXSize{static_cast<int>(text.size()) * letter, line};
    std::istringstream words(text);
    std::string word;
    int lines = 0, used = 0, widest = 0;
    while (words >> word) {
      const int w = static_cast<int>(word.size()) * letter;
      if (lines == 0 || used + letter + w > width_limit) {
        ++lines;
        used = w;
      } else {
        used += letter + w;
      }
      widest = std::max(widest, used);
    }
    return TXSize{widest, std::max(lines, 1) * line};
  };
}

TEST(TextFitTest, RoomEndsAtTheNeighboursAndTheFrame) {
  const TXRect frame{0, 0, 600, 400};
  struct Case {
    const char* name;
    TXRect box;
    std::vector<TXRect> siblings;
    TXTextRoom room;
  };
  const Case cases[] = {
      {"alone: the frame less the gap", {12, 76, 100, 16}, {}, {596, 396}},
      {"an edit beside it", {12, 131, 589, 16}, {{128, 128, 465, 21}}, {124, 396}},
      {"the next line below", {12, 76, 589, 16}, {{12, 98, 589, 16}}, {596, 94}},
      {"below but beyond the room to the right does not count",
       {12, 131, 100, 16},
       {{128, 128, 465, 21}, {200, 160, 300, 100}},
       {124, 396}},
      {"below, in the columns it may grow into",
       {12, 131, 100, 16},
       {{128, 128, 465, 21}, {12, 157, 589, 16}},
       {124, 153}},
      {"above and to the left are no limit",
       {300, 200, 100, 16},
       {{0, 0, 600, 100}, {12, 200, 200, 16}},
       {596, 396}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.room, RoomAround(c.box, c.siblings, frame, 4)) << c.name;
}

TEST(TextFitTest, ATextTakesTheFreeRoomBeforeASmallerFontAndAnEllipsisLast) {
  struct Case {
    const char* name;
    std::string text;
    TXFitRequest request;
    TXTextFit fit;
  };
  const Case cases[] = {
      {"fits as laid out",
       "Start",
       {{10, 10, 100, 16}, {300, 100}, false, 0, 1},
       {{10, 10, 100, 16}, 0, false}},
      {"one line grows to its text's width",
       "Mapa izbornika Start",  // 20 letters: 140 pixels
       {{10, 10, 100, 16}, {300, 100}, false, 0, 1},
       {{10, 10, 140, 16}, 0, false}},
      {"the padding of a check box counts",
       "Mapa izbornika Start",
       {{10, 10, 150, 16}, {300, 100}, false, 20, 1},
       {{10, 10, 160, 16}, 0, false}},
      {"a box reaching under its neighbour is cut back to the room first",
       "Short",
       {{10, 10, 589, 16}, {124, 100}, false, 0, 1},
       {{10, 10, 114, 16}, 0, false}},
      {"no room: one step smaller",  // 20 letters of 6 pixels
       "Mapa izbornika Start",
       {{10, 10, 100, 16}, {130, 100}, false, 0, 1},
       {{10, 10, 120, 16}, 1, false}},
      {"not even smaller: the ellipsis in all the room",
       "Mapa izbornika Start",
       {{10, 10, 100, 16}, {114, 100}, false, 0, 1},
       {{10, 10, 104, 16}, 1, true}},
      {"wrapped lines fit as laid out",
       "aaaa bbbb cccc",  // two lines of 9 letters within 70
       {{0, 0, 70, 40}, {70, 40}, true, 0, 1},
       {{0, 0, 70, 40}, 0, false}},
      {"wider on the lines it had when there is room to the right",
       "aaaa bbbb cccc dddd",  // 19 letters: 133 pixels on one line
       {{0, 0, 70, 16}, {200, 100}, true, 0, 1},
       {{0, 0, 133, 16}, 0, false}},
      {"taller when nothing is free to the right",
       "aaaa bbbb cccc dddd",  // 2 lines of 9 letters
       {{0, 0, 70, 16}, {70, 100}, true, 0, 1},
       {{0, 0, 70, 32}, 0, false}},
      {"wider and taller together",
       "aaaa bbbb cccc dddd eeee ffff",  // 3 lines within 70, 2 within 100
       {{0, 0, 70, 16}, {100, 40}, true, 0, 1},
       {{0, 0, 98, 32}, 0, false}},
      {"a title two steps smaller in its box",
       "aaaa bbbb cccc dddd",  // at two steps: 19 letters of 5 pixels, 12 high
       {{0, 0, 100, 12}, {100, 12}, true, 0, 2},
       {{0, 0, 100, 12}, 2, false}},
      {"wrapped text with no room at all ends with an ellipsis",
       "aaaa bbbb cccc dddd eeee ffff gggg",
       {{0, 0, 70, 16}, {70, 30}, true, 0, 1},
       {{0, 0, 70, 30}, 1, true}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fit, FitText(c.request, FakeFont(c.text))) << c.name;
}

TEST(TextFitTest, AColumnOfInputsMovesRightForTheLongestLabelBeforeIt) {
  struct Case {
    const char* name;
    std::vector<TXLabelBeside> labels;
    int shift;
  };
  const Case cases[] = {
      {"labels that fit leave it", {{12, 100, 128, 465}, {12, 90, 128, 465}}, 0},
      {"the longest label decides", {{12, 130, 128, 465}, {12, 150, 128, 465}}, 42},
      {"each input keeps 60 % of its width", {{12, 500, 128, 465}, {12, 90, 128, 300}}, 120},
      {"no labels", {}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.shift, ColumnShift(c.labels, 8, 60)) << c.name;
}

TEST(TextFitTest, AnEllipsisFollowsTheLastWholeWordThatFits) {
  struct Case {
    const char* name;
    std::string text;
    size_t room;  // the longest start that fits, in bytes
    size_t cut;
  };
  const Case cases[] = {
      {"after the last whole word", "aaaa bbbb cccc", 11, 9},
      {"a line break is a word's end too", "aaaa\nbbbb cccc", 6, 4},
      {"within the first word when no word fits", "aaaa bbbb", 3, 3},
      {"never inside a UTF-8 character", "\xC3\xA9\xC3\xA9\xC3\xA9", 3, 2},
      {"nothing fits", "aaaa", 0, 0},
      {"blanks in a row count once", "aa   bb cc", 6, 2},
  };
  for (const Case& c : cases) {
    int calls = 0;
    EXPECT_EQ(c.cut, EllipsisCut(c.text,
                                 [&](size_t length) {
                                   ++calls;
                                   return length <= c.room;
                                 }))
        << c.name;
    // Found by halving, not by measuring every start.
    EXPECT_LE(calls, 8) << c.name;
  }
}

TEST(TextFitTest, ButtonsWidenForTheirCaptionsAndTheWidestGiveWayFirst) {
  struct Case {
    const char* name;
    std::vector<int> needed, layout;
    int available;
    std::vector<int> widths;
  };
  const Case cases[] = {
      {"short captions keep the layout", {40, 50, 60}, {78, 78, 78}, 400, {78, 78, 78}},
      {"a long caption widens its button only", {40, 120, 60}, {78, 78, 78}, 400, {78, 120, 78}},
      {"too wide together: the widest shrink to a common cap",
       {200, 150, 60},
       {78, 78, 78},
       300,
       {111, 111, 78}},  // 111 + 111 + 78 = 300, no gap
      {"never below the layout width", {500, 500}, {78, 78}, 100, {78, 78}},
      {"nothing", {}, {}, 100, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.widths, FitButtonWidths(c.needed, c.layout, 0, c.available)) << c.name;
  // Gaps count against the room.
  EXPECT_EQ((std::vector<int>{95, 95}), FitButtonWidths({200, 200}, {78, 78}, 10, 200));
}

}  // namespace
}  // namespace vantor::ui
