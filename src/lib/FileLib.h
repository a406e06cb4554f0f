#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FolderItem.h"

// Files and folders for the rest of the program. Operations that fail leave a code in
// LastErrorCode: 0 none, 1 no item or no access, 2 missing, 3 locked, 4 cannot be written.
// Other subsystems store codes of their own there too and report them by number.
namespace FileLib {

inline int32_t LastErrorCode = 0;

// The text after the last "." of the name ("a.b.png" gives "png"), "" without a ".".
std::string ExtInfo(std::string_view name);
// Mac type and creator codes have no counterpart here; kept so that callers read as intended.
inline void SetMacType(const platform::FolderItem&, std::string_view) {}
// The item that a "/"-separated relative path names below the base folder. The path is
// trimmed of blanks; ".." and empty parts (so absolute paths too) are refused as missing, so
// a name from a game never reaches outside its folder. None with code 1 when a step is not
// a folder, code 2 when a step does not exist or is refused; code 0 and none for no base.
platform::FolderItem GetItemFromPosix(std::string_view path, const platform::FolderItem& base);
// The item's path relative to the base with "/" separators (a folder's ends with "/", the
// base itself gives ""); an item outside the base keeps its whole path.
std::string GetPathFromItem(const platform::FolderItem& item, const platform::FolderItem& base);
// The system's folder for temporary files: the first that TMPDIR, TMP, TEMP and TEMPDIR
// name, else /tmp; as named, also when it is missing or no folder.
platform::FolderItem GetTmpFolder();
// The folders to turn to, in order, when `used` (GetTmpFolder's) cannot be written: those
// that TMPDIR, TMP, TEMP and TEMPDIR name, then /tmp; each an existing folder other than `used`.
std::vector<platform::FolderItem> OtherTmpFolders(const platform::FolderItem& used);
// The first n bytes of the file (fewer for a shorter file); code 1 for no item, 4 when it
// cannot be read.
std::string GetFileHeader(const platform::FolderItem& item, size_t n);
// The text of LastErrorCode for codes 1 to 4; "" for every other code.
std::string GetLastErrorMsg();
// The title field of the file's ID3v1 tag, trimmed; "" when it has none.
std::string GetIDv1(const platform::FolderItem& item);
// The reason given for a file that is not written because it is read-only.
inline constexpr std::string_view kReadOnly = "the file is read-only";
// Replaces the file with the data, atomically; "" or the error text (codes 1, 3 and 4). The
// system's reason for a failure, for the standard error stream, goes to `reason` when given.
std::string FWrite(const platform::FolderItem& item, std::string_view type, std::string_view data,
                   std::string* reason = nullptr);

}  // namespace FileLib
