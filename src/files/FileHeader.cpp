#include "files/FileHeader.h"

void FileHeader::SetLine(std::string_view line) {
  m = MemoryBlock(32);
  m.SetString(0, line.substr(0, 32));
  IsVlkr = m.StringValue(0, 4) == "Vlkr";
  Type = m.StringValue(4, 4);
  Vers = m.StringValue(8, 4);
}
