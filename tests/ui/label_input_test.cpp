#include "ui/label_input.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor::ui {
namespace {

TEST(LabelInputTest, ALabelNamesTheInputBesideItElseJustBelowIt) {
  // The pages' own boxes: the Start Menu page's two labels spanning the page
  // with the edit and the list to their right, the folder page's label over
  // its edit.
  const TXRect edit{128, 128, 465, 21}, list{128, 156, 465, 157};
  struct Case {
    std::string what;
    TXRect label;
    std::vector<TXRect> inputs;
    int named;
  };
  const std::vector<Case> cases = {
      {"edit beside", {12, 131, 589, 16}, {edit, list}, 0},
      {"list beside", {12, 157, 589, 16}, {edit, list}, 1},
      {"intro line 14 px above the edit", {12, 98, 589, 16}, {edit, list}, -1},
      {"edit 8 px below", {12, 76, 589, 16}, {{12, 100, 589, 21}}, 0},
      {"edit 9 px below", {12, 76, 589, 16}, {{12, 101, 589, 21}}, -1},
      {"edit below but off to the right", {12, 76, 100, 16}, {{120, 96, 100, 21}}, -1},
      {"edit above", {12, 100, 589, 16}, {{12, 76, 589, 21}}, -1},
      {"input to the left in the row", {200, 100, 100, 16}, {{12, 98, 150, 21}}, -1},
      {"the nearer of two beside", {12, 100, 80, 16}, {{300, 98, 50, 21}, {100, 98, 50, 21}}, 1},
      {"beside before below", {12, 100, 80, 16}, {{12, 118, 80, 21}, {100, 98, 50, 21}}, 1},
      {"the nearer of two below", {12, 100, 80, 16}, {{12, 124, 80, 21}, {12, 119, 80, 4}}, 1},
      {"no inputs", {12, 100, 80, 16}, {}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.named, NamedInput(c.label, c.inputs, 8)) << c.what;
}

}  // namespace
}  // namespace vantor::ui
