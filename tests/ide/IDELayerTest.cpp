#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ide/IDECanvas.h"
#include "ide/IDELayer.h"

namespace {

// A layer list with the rows of layers 3 and 5 as the layers tab writes them, and a row whose
// column 2 was never set; every event it raises is written down.
struct LayerRows {
  IDELayer list{3};
  std::vector<std::string> events;

  LayerRows() {
    const std::vector<std::vector<std::string>> rows = {
        {"レイヤー 3", "3", "f"}, {"n:a.png", "3", "0"}, {"n:b.png", "3", "1"},
        {"レイヤー 5", "5", "f"}, {"n:c.png", "5", "0"}, {"M1", "2.9 px", ""}};
    for (const auto& row : rows) {
      list.AddRow(row[0]);
      list.SetCell(list.LastIndex(), 1, row[1]);
      if (!row[2].empty()) list.SetCell(list.LastIndex(), 2, row[2]);
    }
    list.Unselected = [this] { events.push_back("Unselected"); };
    list.LayerSelected = [this](int32_t layer) {
      events.push_back("LayerSelected(" + std::to_string(layer) + ")");
    };
    list.RowSelected = [this](int32_t layer, int32_t frame) {
      events.push_back("RowSelected(" + std::to_string(layer) + ", " + std::to_string(frame) + ")");
    };
  }
};

struct SelectionStep {
  const char* action;  // "row N", "none", "focus out", "hide", "show"
  std::vector<std::string> raised;
  int lastSelected;
};

TEST(IDELayer, SelectionsBecomeLayerAndFrameEvents) {
  const std::vector<SelectionStep> steps = {
      {"row 0", {"LayerSelected(3)"}, 3},
      {"row 2", {"RowSelected(3, 1)"}, 3},
      {"row 4", {"LayerSelected(5)", "RowSelected(5, 0)"}, 5},
      {"row 3", {}, 5},  // from a frame to its own folder: nothing
      {"none", {"Unselected"}, -1},
      {"row 3", {"LayerSelected(5)"}, 5},
      {"focus out", {}, -1},
      {"row 4", {"LayerSelected(5)", "RowSelected(5, 0)"}, 5},
      {"hide", {}, 5},
      {"row 1", {}, 5},  // hidden: nothing, and the layer is not forgotten
      {"none", {}, 5},
      {"show", {}, 5},
      {"row 5", {"LayerSelected(2)", "RowSelected(2, 0)"}, 2},  // column 2 never set
  };
  LayerRows r;
  EXPECT_EQ(r.list.LastSelected, -1);
  for (const SelectionStep& step : steps) {
    SCOPED_TRACE(step.action);
    r.events.clear();
    const std::string action = step.action;
    if (action.rfind("row ", 0) == 0) {
      r.list.ClickRow(std::stoi(action.substr(4)));
    } else if (action == "none") {
      r.list.ClickRow(-1);
    } else if (action == "focus out") {
      r.list.MoveFocus(false);
    } else {
      r.list.SetVisible(action == "show");
    }
    EXPECT_EQ(r.events, step.raised);
    EXPECT_EQ(r.list.LastSelected, step.lastSelected);
  }
}

TEST(IDELayer, AHeadingClickKeepsTheRowsInPlace) {
  LayerRows r;
  r.list.SetHeadings({"a", "b", "c"});
  r.list.ClickHeading(0);
  r.list.ClickHeading(1);
  EXPECT_EQ(r.list.Cell(0, 0), "レイヤー 3");
  EXPECT_EQ(r.list.Cell(5, 0), "M1");
}

constexpr uint32_t kFrameBlack = 0xFF000000u;

TEST(IDECanvas, AnEmptyCanvasShowsItsBlackFrameAlone) {
  IDECanvas canvas(6, 5);
  canvas.Refresh();
  const platform::Picture& shown = canvas.Shown();
  ASSERT_EQ(shown.Width(), 6);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) {
      const bool edge = x == 0 || y == 0 || x == 5 || y == 4;
      EXPECT_EQ(shown.Pixel(x, y), edge ? kFrameBlack : 0u) << x << "," << y;
    }
  }
}

TEST(IDECanvas, ThePictureStandsAtTwoTwoInItsOwnSize) {
  IDECanvas canvas(8, 7);
  canvas.GWorld = platform::Picture::Create(3, 2, platform::Color{0, 0, 255});
  canvas.Refresh();
  const platform::Picture& shown = canvas.Shown();
  EXPECT_EQ(shown.Pixel(1, 1), 0u);  // the gap between frame and picture
  EXPECT_EQ(shown.Pixel(2, 2), 0xFF0000FFu);
  EXPECT_EQ(shown.Pixel(4, 3), 0xFF0000FFu);
  EXPECT_EQ(shown.Pixel(5, 3), 0u);
  EXPECT_EQ(shown.Pixel(4, 4), 0u);
  EXPECT_EQ(shown.Pixel(7, 6), kFrameBlack);
  // A picture larger than the canvas is cut at its edge and does not cover the frame's top.
  canvas.GWorld = platform::Picture::Create(40, 40, platform::Color{0, 0, 255});
  canvas.Refresh();
  EXPECT_EQ(canvas.Shown().Pixel(7, 6), 0xFF0000FFu);
  EXPECT_EQ(canvas.Shown().Pixel(3, 0), kFrameBlack);
}

}  // namespace
