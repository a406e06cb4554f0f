#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/FolderItem.h"

namespace platform {

// What is handed to the desktop: a file to open with its own application, or a web address
// for the user's browser.
struct DesktopRequest {
  enum class Kind { File, WebAddress };
  Kind kind = Kind::File;
  std::string target;  // the file's absolute path, or the address
};

// Hands the request to the desktop; false when the desktop refuses it.
bool OpenWithDesktop(const DesktopRequest& request);

// Every request goes through this hook. It is the desktop's own opener unless a test puts a
// recorder in its place, so that no test launches a browser or a viewer.
inline std::function<bool(const DesktopRequest&)> DesktopOpener = OpenWithDesktop;

// Names that come from a game's settings reach the desktop only in forms that show a page and
// run nothing: the desktop would start a program for an executable file and hand a script or
// a local file to the browser for other addresses. False, with nothing handed over, for any
// other form.
//
// An existing file whose extension is html, htm, txt or pdf (letter case ignored).
bool OpenDocument(const FolderItem& file);
// An http or https address (scheme letter case ignored) with a host and no blank or control
// character.
bool OpenWebAddress(std::string_view address);
// Whether the address has the form OpenWebAddress hands over.
bool IsWebAddress(std::string_view address);
// The address as a browser's address bar reads it: one that begins with "www." (letter case
// ignored) is an https address; any other stays as it is.
std::string WithWebScheme(std::string_view address);

}  // namespace platform
