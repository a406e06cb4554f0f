/*
 * Cuts a header line at fixed offsets; Note reads the block SetLine stored, while WithNote needs
 * no object.
 */
#include "files/FileHeader.h"

void FileHeader::SetLine(std::string_view line) {
  // A new block keeps no bytes of an earlier, longer line.
  m = MemoryBlock(32);
  m.SetString(0, line.substr(0, 32));
  IsVlkr = m.StringValue(0, 4) == "Vlkr";
  Type = m.StringValue(4, 4);
  Vers = m.StringValue(8, 4);
}

std::string FileHeader::Note() const {
  const std::string note = m.StringValue(kNoteAt, kNoteSize);
  return note.substr(0, note.find('\0'));
}

std::string FileHeader::WithNote(std::string_view line, std::string_view note) {
  std::string out(line);
  if (out.size() < kNoteAt + kNoteSize || note.size() > kNoteSize ||
      note.find('\0') != std::string_view::npos) {
    return out;
  }
  // Zero padding to 12 bytes keeps the line's length and wipes a longer old note.
  out.replace(kNoteAt, kNoteSize, std::string(note).append(kNoteSize - note.size(), '\0'));
  return out;
}
