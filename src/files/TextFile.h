#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/TextEncodingLib.h"
#include "platform/FolderItem.h"

// One scenario text file of the data folder (setting.txt or a scenario) as the compiler reads
// it: logical lines of UTF-8 text, each with the number of the file line it starts on, so that
// the compiler's messages point authors at the line they wrote. The file manager hands the
// compile job these; OpenTxt is the reader behind FileMgr.OpenTxt.
//
// The file's first line is "Vlkr" and an encoding tag ("Plin" or "SJIS" for Shift_JIS, "UTF8"
// for UTF-8); anything after its eighth byte is ignored. In the lines after it, blank lines and
// lines starting with "#" are skipped (but counted), a trailing "." joins the next kept line to
// this one and a trailing ";" is dropped.
class TextFile {
 public:
  std::vector<std::string> Line;  // the logical lines, trimmed, without the trailing mark
  std::vector<int32_t> Lino;      // per entry of Line: its first file line; 1 is the line after
                                  // the header line, -1 the end-of-setting marker
  std::string Parent;             // the file's folder below the data folder, "" or ending in "/"
  std::string Path;               // the name the caller asked for
  bool IsSetting = false;         // the name is exactly kSettingName

  // The configuration file, which every game has and runs first.
  static constexpr std::string_view kSettingName = "setting.txt";

  // The last line of setting.txt, where the compiler checks the required settings. The NUL in
  // it keeps any line an author types from being taken for it.
  static constexpr std::string_view kSettingEnd{"*setting\0.txt", 13};
  static constexpr int32_t kSettingEndLino = -1;

  // Codes left in FileLib::LastErrorCode besides FileLib's own 1 and 2 for a name that does
  // not resolve; the compile job turns them into its messages.
  static constexpr int32_t kCannotOpen = 11;       // exists but cannot be read as a file
  static constexpr int32_t kNotScenario = 50;      // the first line does not begin with "Vlkr"
  static constexpr int32_t kUnknownEncoding = 51;  // the tag after "Vlkr" is none of the three

  // Reads the file that the "/"-separated name gives below the data folder. None on failure,
  // with the reason in FileLib::LastErrorCode (0 on success); ".." and absolute names are
  // refused as missing, and without a data folder (packaged games have none) code 1.
  static std::optional<TextFile> OpenTxt(std::string_view name,
                                         const platform::FolderItem& dataFolder);

 private:
  // Takes the file's lines after the header line, counting them from 1.
  void ReadLines(std::string_view rest, TextEncoding encoding);
  // Takes one file line after the header: skips it, starts an entry or joins the last one.
  void AddFileLine(std::string_view raw, int32_t lino, TextEncoding encoding, bool& continues);
};
