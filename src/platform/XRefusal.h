#pragma once

#include <string>

namespace platform {

// Whether the X server of `display` (DISPLAY's form), whose socket already answered, lets this
// program in. A server that demands an authorisation the program lacks (no cookie, or a wrong
// one) refuses in its reply to the connection's set-up, and the X library writes that reason
// to the standard error stream itself; the toolkit would then fail with a line of its own that
// names neither. Here the reason is held back and becomes part of one line. "" when the
// server accepts, else that line, which names the display. A failure without the server's
// reason (the connection broken off unanswered, as by a server that resets) is no refusal: it
// is tried again for a moment, and named for what it is if it lasts.
// The connection of an accepting server stays open until XRefusalRelease, to be called once
// the toolkit has made its own, so that the server is never left without a client between
// the two (a server that resets when its last client leaves would drop the toolkit's).
std::string XRefusal(const std::string& display);
void XRefusalRelease();

}  // namespace platform
