#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "files/AudioFile.h"

// The main window's movie player "Video1": the movie the scenario loaded, whether it is a
// panorama, the panorama's view when the last movie stopped, and where the control lies.
class VideoPlayer {
 public:
  std::shared_ptr<AudioFile> em;  // the open movie; none while no movie is loaded
  bool VRMode = false;            // the loaded movie is a panorama the cursor keys turn
  int32_t VRpan = -1;             // pan when the last movie stopped; -1 for a plain movie
  int32_t VRTilt = -1;            // tilt likewise

  // The control's place in the main window; out of sight until a movie is shown.
  int32_t Left = 0;
  int32_t Top = -100;
  int32_t Width = 50;
  int32_t Height = 50;
  bool Visible = false;

  // Opens the movie named by a resource name; it does not start. "" or the error text with
  // the file layer's code.
  std::string Load(std::string_view name);
  // Releases the movie and parks the control out of sight.
  void CloseMovie();
  // Releases the movie.
  void NilMovie() { em.reset(); }
};
