#pragma once

// A running development game with the development window's globals: the machine, registry,
// file manager and recording main window of GameFixture, and the development manager whose
// settings hold the window's remembered place and tab. The window itself is opened by a case.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "compiler/DevelopMgr.h"
#include "ide/WinIDE.h"
#include "platform/DialogWindow.h"
#include "platform/TreeList.h"
#include "support/GameFixture.h"

namespace idetest {

class IDEFixture : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_EQ(dev.InitDevMode(), "");
    Globals::DEV = &dev;
  }
  void TearDown() override {
    CloseIDE();
    Globals::DEV = nullptr;
    GameFixture::TearDown();
  }

  WinIDE& OpenIDE() { return WinIDE::Instance(); }
  // Closes the window by its close box and lets the event loop finish the close.
  static void CloseIDE() {
    if (WinIDE* ide = WinIDE::Current()) {
      ide->Window().PressCloseBox();
      platform::DialogWindow::DeliverPending();
    }
  }

  // Column `column` of the rows of a list, in order.
  static std::vector<std::string> Column(const platform::TreeList& list, int column) {
    std::vector<std::string> cells;
    for (int row = 0; row < list.RowCount(); ++row) cells.push_back(list.Cell(row, column));
    return cells;
  }
  // The first row whose column 0 reads `text`; -1 for none.
  static int RowOf(const platform::TreeList& list, const std::string& text) {
    for (int row = 0; row < list.RowCount(); ++row) {
      if (list.Cell(row, 0) == text) return row;
    }
    return -1;
  }

  DevelopMgr dev;
};

}  // namespace idetest
