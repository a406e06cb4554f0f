#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Whether the desktop application can find a display to open, asked before it is made: the
// toolkit ends the process by abort (status 134, maybe a core file) when no platform it tries
// starts. The platforms are those that QT_QPA_PLATFORM lists (separated by ";"), else the
// toolkit's own choice (X, and Wayland first in a Wayland session). X answers when its server's
// socket takes a connection (DISPLAY: ":N" and "unix:N" locally, "HOST:N" over TCP), Wayland
// when the socket that WAYLAND_DISPLAY names (in XDG_RUNTIME_DIR unless a path) does; any other
// platform (offscreen, minimal, a frame buffer) is taken to start. "" when some platform may
// start, else one line that names the display that could not be opened.
// With `askServer`, an X server whose socket answers is also asked to let the program in
// (XRefusal.h): one that refuses (no or a wrong authorisation cookie) is named with its reason.
using Environment = std::function<const char*(const char* name)>;
std::string DisplayProblem(const Environment& environment, bool askServer = false);
// The same, from the process's own environment, asking the X server.
std::string DisplayProblem();
// The platforms the toolkit tries, in its order, each without its options (NAME:OPTIONS).
std::vector<std::string> Platforms(const Environment& environment);
// The same, from the process's own environment.
std::vector<std::string> Platforms();

}  // namespace platform
