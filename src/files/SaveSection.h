#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

// One owner's state section of a saved game, in the order the save body stores them. The
// encoder gives the section exactly as it is stored, its 16-bit little-endian total length
// first, or an error text; the decoder takes exactly those bytes back and gives "" or the
// error text that ends the restore.
//
// Every owner is connected: kMachine (the machine's own state), kWindow (WinMain), kAudio (the
// audio tracks), kLayers (ScreenMgr's layers, then the menu buttons), kMessages (ScreenMgr's
// message windows and cursor) and kLocalVars (the machine's local variables).
//
// IsWhole, when an owner has it, tells without changing anything on screen or in play whether
// its decoder would find the section damaged; the save engine asks every section before it
// restores any, and once the save's resume point has its place, so a damaged save leaves the
// running game as it was. A section is whole only when every file it names opens and makes
// what it made when saved: the compositor's layers and message windows make their pictures
// (taking those on screen) and the tracks open their sounds (keeping those they hold), and
// each holds what it made for its decoder of the same bytes.
struct SaveSection {
  enum Owner { kMachine, kWindow, kAudio, kLayers, kMessages, kLocalVars, kCount };
  using Table = std::array<SaveSection, kCount>;

  using EncodeFn = std::function<std::string(std::string& section)>;
  using DecodeFn = std::function<std::string(std::string_view section)>;
  using IsWholeFn = std::function<bool(std::string_view section)>;

  SaveSection() = default;
  SaveSection(EncodeFn encode, DecodeFn decode, IsWholeFn isWhole = nullptr)
      : Encode(std::move(encode)), Decode(std::move(decode)), IsWhole(std::move(isWhole)) {}

  EncodeFn Encode;
  DecodeFn Decode;
  IsWholeFn IsWhole;

  // The sections of the running game's owners, in save order.
  static Table Defaults();
  // A section with nothing in it: its own length, 2.
  static std::string Empty();
  // The audio tracks' section: the audio manager's block, which begins with its own length.
  static SaveSection Audio();
};
