#pragma once

// The packaging options, chosen with the two check boxes of the packaging window. They live in
// memory only: every development-mode start begins with these defaults.
class VKDPrefs {
 public:
  bool Logged = true;     // a packaging run writes compiled.txt and logs every status line
  bool JpegOmit = false;  // JPEG files copied into arc.vkd lose their metadata segments
};
