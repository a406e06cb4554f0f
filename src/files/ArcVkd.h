#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/FolderItem.h"

// The archive index: the one numbering of resources in the whole program. Index 0 is "no
// resource"; names get 1, 2, ... in the order they are first met and keep their index for
// the run. In a packaged game it also holds where each entry lies in arc.vkd.
//
// arc.vkd, all numbers 32-bit little-endian, S the file's size and n the number of names:
//   0       32 bytes   header line "Vlkr" "ARCD" "0163" ...
//   32      T - 32     the entries for indexes 1..n, each the resource's bytes with its first
//                      16 scrambled by the game key (shorter files padded with zero bytes to
//                      16 first); a colour fill ("f:" name) has no bytes
//   T       4n         the entry offsets in reverse order, Addr(n) first
//   S - 9   4          n
//   S - 5   4          T
//   S - 1   1          0
// A colour fill stores the offset of the nearest entry before it that has bytes, or n when
// none precedes it.
class ArcVkd {
 public:
  // Offsets and lengths are kept wider than the file's 32-bit fields so that differences of
  // damaged values cannot overflow.
  std::vector<int64_t> Addr{0};
  std::vector<int64_t> Leng{0};
  std::vector<std::string> Path{""};
  std::unordered_map<std::string, int32_t> List;
  // The default picture extension in force where the setting named the About picture, kept
  // because that setting holds the name as written: with it the name finds the file
  // registered for it, also among files of one stem. "" when none was given, and in packages
  // of earlier releases, which did not keep it.
  std::string AboutExt;
  // T: where the entries end and the offset table begins; 0 until Load succeeds.
  int64_t TableAt = 0;

  // The index of the name, registering it first when it is new; 0 for the empty name, which
  // stands for no resource, or when no index is left.
  int32_t Apd(std::string_view name);
  // The index of a registered name; 0 when it is not registered.
  int32_t Index(std::string_view name) const;
  // The name at an index; "" outside the list.
  const std::string& Name(int64_t index) const;

  // Reads the header and the offset table of arc.vkd into Addr, Leng and TableAt. "" on
  // success, else the player's message; on failure the table keeps only index 0.
  std::string Load(const platform::FolderItem& file);
  // True when the entry at the index has bytes lying wholly between the header and the
  // offset table, so that copying it out never reads anything but entry bytes.
  bool EntryFits(int32_t index) const;

 private:
  std::string LoadTable(const platform::FolderItem& file);
  bool FillOffsets(std::string_view table, int64_t count);
  void FillLengths();
};
