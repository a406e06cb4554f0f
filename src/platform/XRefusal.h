#pragma once

#include <string>

namespace platform {

// Whether the X server of `display` (DISPLAY's form), whose socket already answered, lets this
// program in. A server that demands an authorisation the program lacks (no cookie, or a wrong
// one) refuses in its reply to the connection's set-up, and the X library writes that reason
// to the standard error stream itself; the toolkit would then fail with a line of its own that
// names neither. Here the reason is held back and becomes part of one line. "" when the
// server accepts, else that line, which names the display.
std::string XRefusal(const std::string& display);

}  // namespace platform
