#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

// One owner's state section of a saved game, in the order the save body stores them. The
// encoder gives the section exactly as it is stored, its 16-bit little-endian total length
// first, or an error text; the decoder takes exactly those bytes back and gives "" or the
// error text that ends the restore.
//
// The owners that do not exist yet are seams: until connected they write an empty section
// (its length alone) and read any section back as nothing to restore. Connect them in
// Defaults() when the owner arrives:
//   kWindow    WinMain::SaveEncode / WinMain::SaveDecode
//   kLayers    ScreenMgr::SaveEncode / ScreenMgr::SaveDecode (layers, then menu buttons)
//   kMessages  ScreenMgr::SaveEncodeMes / ScreenMgr::SaveDecodeMes
// kMachine (the machine's own state), kLocalVars (its local variables) and kAudio (the audio
// tracks) are connected.
struct SaveSection {
  enum Owner { kMachine, kWindow, kAudio, kLayers, kMessages, kLocalVars, kCount };
  using Table = std::array<SaveSection, kCount>;

  std::function<std::string(std::string& section)> Encode;
  std::function<std::string(std::string_view section)> Decode;

  // The sections of the running game's owners, in save order.
  static Table Defaults();
  // A section with nothing in it: its own length, 2.
  static std::string Empty();
  // The audio tracks' section: the audio manager's block, which begins with its own length.
  static SaveSection Audio();
};
