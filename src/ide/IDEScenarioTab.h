#pragma once

#include <cstdint>
#include <string>

#include "platform/DialogWindow.h"
#include "platform/TreeList.h"

// The development window's "シナリオ" tab: the machine's state as text, the anchors of the
// running code, and the jump to an anchor after its file has been compiled again.
class IDEScenarioTab {
 public:
  IDEScenarioTab(platform::DialogWindow& window, int page);

  // The machine, file manager and step timer described, one block after another.
  void RefreshEF();
  // Refills the anchor list from the running bank, in the bank's own order.
  void RefreshAncors();
  void ListAnc_Change();
  // Compiles the selected anchor's file again and continues the game there; a failed jump
  // is shown in a caution window and the game stays where it stood.
  void PushSeenJmp_Action();

  // The text of RefreshEF as it would read now.
  static std::string SeenText();
  // An instruction index as the list keeps it: upper-case hexadecimal without leading zeros.
  static std::string AnchorIndexText(int32_t index);

  platform::TreeList ListAnc{2};
  int EditSeen = -1;
  int PushSeenJmp = -1;
  int TextFilePtr = -1;

 private:
  platform::DialogWindow& window_;
};
