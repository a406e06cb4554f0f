#pragma once

// Save bodies written out by hand from the save file's layout, and a stand-in for the
// machine's own state section, so that the save engine's tests can state what a file holds
// byte for byte and see a loaded game resume.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/SaveLocal.h"
#include "lib/EncodingLib.h"
#include "lib/MemoryBlock.h"
#include "vm/VirtualMachine.h"

namespace testsupport {

// A save body, field by field; numbers little-endian as the file stores them.
struct SaveImage {
  std::string comment;
  int year = 2006, month = 1, day = 2, hour = 3, minute = 4, second = 5;
  uint16_t width = 0, height = 0;
  std::string pixels;                      // width x height x 4 bytes, column by column
  std::optional<uint32_t> thumbLength;     // the thumbnail's length field; else 8 + pixels
  std::vector<std::string> sections = std::vector<std::string>(6, std::string("\x02\x00", 2));
  std::string file;                        // the current scenario file

  std::string Bytes() const {
    const std::string scrambled = EncodingLib::EnStr(comment);
    MemoryBlock date(10 + scrambled.size());
    date.SetUInt16(0, uint16_t(date.Size()));
    date.SetUInt16(2, uint16_t(year));
    const int fields[] = {month, day, hour, minute, second};
    for (size_t i = 0; i < 5; ++i) date.SetUInt8(4 + i, uint8_t(fields[i]));
    date.SetString(10, scrambled);
    MemoryBlock thumb(8);
    thumb.SetUInt32(0, thumbLength.value_or(uint32_t(8 + pixels.size())));
    thumb.SetUInt16(4, width);
    thumb.SetUInt16(6, height);
    std::string body = std::string(date.Bytes()) + std::string(thumb.Bytes()) + pixels;
    for (const std::string& s : sections) body += s;
    MemoryBlock tail(2);
    tail.SetUInt16(0, uint16_t(2 + file.size()));
    return body + std::string(tail.Bytes()) + EncodingLib::EnStr(file);
  }
};

// A save commented "森の奥", made on 3 November 2006 at 14:05:09, whose preview the tests read.
inline SaveImage CommentedImage() {
  SaveImage image;
  image.comment = "森の奥";
  image.year = 2006;
  image.month = 11;
  image.day = 3;
  image.hour = 14;
  image.minute = 5;
  image.second = 9;
  return image;
}

// A section of the given payload with its 16-bit total length first.
inline std::string Section(std::string_view payload) {
  MemoryBlock m(2 + payload.size());
  m.SetUInt16(0, uint16_t(m.Size()));
  m.SetString(2, payload);
  return std::string(m.Bytes());
}

// A save file's bytes with container `index` of the machine's section (the first section,
// behind the header line of `headerSize` bytes, the date block and the thumbnail) replaced by
// `container`, or added when the section ends before it; the section's total follows.
inline std::string WithMachineContainer(std::string_view file, size_t headerSize, size_t index,
                                        std::string_view container) {
  const MemoryBlock m = MemoryBlock::FromBytes(file);
  const size_t thumb = headerSize + m.UInt16Value(headerSize);
  const size_t section = thumb + m.UInt32Value(thumb);
  const size_t end = section + m.UInt16Value(section);
  size_t at = section + 2;
  for (size_t i = 0; i < index && at < end; ++i) at += m.UInt32Value(at);
  const size_t replaced = at < end ? m.UInt32Value(at) : 0;
  MemoryBlock out = MemoryBlock::FromBytes(std::string(file.substr(0, at)) +
                                           std::string(container) +
                                           std::string(file.substr(at + replaced)));
  out.SetUInt16(section, uint16_t(end - section - replaced + container.size()));
  return out.TakeBytes();
}

// Stands in for the machine's section, which its own owner writes: the resume point alone,
// restored into the save engine and the machine's instruction index as the real one does.
inline void InstallResumeSection(SaveLocal& save, VirtualMachine& vm) {
  save.Sections[SaveSection::kMachine] = {
      [&save](std::string& section) {
        MemoryBlock m(6);
        m.SetUInt16(0, 6);
        m.SetInt32(2, save.sPtr);
        section = std::string(m.Bytes());
        return std::string();
      },
      [&save, &vm](std::string_view section) {
        const MemoryBlock m = MemoryBlock::FromBytes(section);
        if (m.Size() != 6) return std::string(SaveLocal::kDamaged);
        save.sPtr = m.Int32Value(2);
        vm.tLine = save.sPtr;
        return std::string();
      },
      nullptr};
}

}  // namespace testsupport
