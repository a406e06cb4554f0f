#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/FolderItem.h"

namespace platform {

// The system's modal open and save-as dialogs for one kind of document. Texts are UTF-8.
class FileDialog {
 public:
  enum class Mode { Open, Save };

  struct Request {
    Mode What = Mode::Open;
    std::string Title;
    std::string Prompt;
    FolderItem Folder;        // where the dialog starts
    std::string Suggested;    // the file name offered by a save dialog
    std::string Extension;    // the documents shown, without the dot ("sav")
  };

  // Shows the dialog and waits for the user: the chosen file, or none when cancelled or when
  // the application quits. A save dialog may answer a file that does not exist yet.
  static FolderItem Show(const Request& request);

  // The captions of the dialog's push buttons as it would show them, in the program's
  // language.
  static std::vector<std::string> Captions(const Request& request);

  // Test hook: each column after the name of the toolkit's own dialog, shown in its detail view
  // on the request's folder, that is narrower than its header or its entries need ("caption width <
  // needed").
  static std::vector<std::string> CutColumns(const Request& request);

  // Test hook: a headless test plays the user. When set, it answers in place of the dialog.
  static inline std::function<FolderItem(const Request&)> WhenShown;
};

}  // namespace platform
