#pragma once

#include <cstdint>
#include <optional>

#include "files/SavePlace.h"
#include "screen/TextPen.h"

// Where the back log was opened: the machine's side of the back-log walk. Written each time
// the back log opens and read until it closes; not saved with a game.
class ScenBack {
 public:
  // Kept with the record; no operation reads them.
  int32_t Ptr = 0;
  bool zErr = false;
  int32_t zPtr = 0;
  int32_t Dir = 0;
  // The resume point (SaveLocal::sPtr) when the back log opened: the machine goes on from it
  // when the back log closes, and paging forward past it closes the back log while it lies on
  // the page on screen (VirtualMachine::BackForwardEnd).
  int32_t EntryPtr = 0;
  // The same resume point as the file that holds it names it (SaveLocal::ResumePlace); none
  // when no file holds it. A page continued into another file began in that file, and is
  // played again there when the back log closes.
  std::optional<SavePlace> EntryPlace;
  // The body's running values recorded with that resume point (SaveLocal::sPen): the page
  // played again when the back log closes begins in them.
  std::optional<TextPen> EntryPen;
  // The machine's instruction index when the back log opened: a page is decoded up to it.
  int32_t EntryTruePtr = 0;
  // Opened by the scenario's own command: the machine goes on after it when the back log
  // closes, no page is played again, and the message windows shown or hidden then
  // (BodyShown, NameShown) are so again.
  bool ByCommand = false;
  bool BodyShown = false;
  bool NameShown = false;
};
