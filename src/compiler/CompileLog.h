#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/Date.h"
#include "platform/FolderItem.h"

class VKDPrefs;

// The two texts the compiler leaves for the author, both in Shift_JIS with "\n" line ends:
// compiled.txt, the log of a packaging run (a header, then one stamped entry per status text,
// ending with the completion or the error), and ErrorLog.txt, the error display the author
// saved before quitting. Both go into the game root, where the author finds the package
// they belong to; nothing reads them back.
class CompileLog {
 public:
  // The moment of a stamp; the local time unless a test fixes it.
  std::function<platform::Date()> Clock = platform::Date::Now;

  // Replaces compiled.txt with the header of a new run; "" or the error text, after which
  // nothing is logged.
  std::string Create(const VKDPrefs& prefs, std::string_view title);
  // Appends one stamped entry; a text of several lines continues without stamps. Dropped
  // silently while there is no log or it cannot be written.
  void Add(std::string_view text);
  // The last entries of a run that completed, or that failed with this error text.
  void Completed() { Add("完了"); }
  void Failed(std::string_view error) { Add("エラー:" + std::string(error)); }

  // The header of compiled.txt, in UTF-8.
  static std::string HeaderText(const VKDPrefs& prefs, std::string_view title);
  // "2024/03/09 07:05:02(土)".
  static std::string Stamp(const platform::Date& date);
  // The error display: the version, the moment the error was shown, the status line of the
  // file in hand, an empty line and the error text.
  static std::string ErrorDisplay(const platform::Date& shown, std::string_view status,
                                  std::string_view error);
  // Replaces ErrorLog.txt with the display, without a line end after it; false when it
  // cannot be written, which the author, already quitting, is not told.
  static bool SaveErrorLog(std::string_view display);

 private:
  platform::FolderItem file_;
};
