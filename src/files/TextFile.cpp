#include "files/TextFile.h"

#include <limits>

#include "files/FileHeader.h"
#include "lib/FileLib.h"
#include "lib/StringLib.h"

namespace {

// Cuts the next line off the front of the text. Authors' editors end lines with CR, LF or
// CR LF; each of them ends one line.
std::string_view CutLine(std::string_view& rest) {
  const size_t end = rest.find_first_of("\r\n");
  const std::string_view line = rest.substr(0, end);
  if (end == std::string_view::npos) {
    rest = {};
  } else {
    rest.remove_prefix(rest.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1);
  }
  return line;
}

// The whole file, read chunk by chunk until a chunk comes back short, so that nothing depends
// on a size reported before reading. False when the file cannot be read (a folder, no access).
bool ReadWhole(const platform::FolderItem& item, std::string& bytes) {
  constexpr size_t kChunk = 64 * 1024;
  bytes.clear();
  std::string chunk;
  do {
    if (!item.ReadAt(bytes.size(), kChunk, chunk)) return false;
    bytes += chunk;
  } while (chunk.size() == kChunk);
  return true;
}

// The encoding that a header tag names; the tags are matched byte for byte.
std::optional<TextEncoding> EncodingOfTag(std::string_view tag) {
  if (tag == "Plin" || tag == "SJIS") return TextEncoding::ShiftJIS;
  if (tag == "UTF8") return TextEncoding::UTF8;
  return std::nullopt;
}

std::optional<TextFile> Fail(int32_t code) {
  FileLib::LastErrorCode = code;
  return std::nullopt;
}

}  // namespace

std::optional<TextFile> TextFile::OpenTxt(std::string_view name,
                                          const platform::FolderItem& dataFolder) {
  FileLib::LastErrorCode = 0;
  // Without a data folder the lookup would fail with no code at all, and the compile job
  // would report an error of type 0.
  if (!dataFolder) return Fail(1);
  const platform::FolderItem item = FileLib::GetItemFromPosix(name, dataFolder);
  if (!item) return std::nullopt;  // the lookup left 1 or 2
  std::string bytes;
  if (!ReadWhole(item, bytes)) return Fail(kCannotOpen);

  std::string_view rest = bytes;
  FileHeader header;
  header.SetLine(CutLine(rest));
  if (!header.IsVlkr) return Fail(kNotScenario);
  const std::optional<TextEncoding> encoding = EncodingOfTag(header.Type);
  if (!encoding) return Fail(kUnknownEncoding);

  TextFile file;
  file.ReadLines(rest, *encoding);
  file.Parent = FileLib::GetPathFromItem(item.Parent(), dataFolder);
  file.Path = name;
  file.IsSetting = name == kSettingName;
  // Always an entry of its own, even after a line that asked to be continued.
  if (file.IsSetting) {
    file.Line.emplace_back(kSettingEnd);
    file.Lino.push_back(kSettingEndLino);
  }
  return file;
}

void TextFile::ReadLines(std::string_view rest, TextEncoding encoding) {
  int32_t lino = 0;
  bool continues = false;
  while (!rest.empty()) {
    if (lino < std::numeric_limits<int32_t>::max()) ++lino;
    AddFileLine(CutLine(rest), lino, encoding, continues);
  }
}

void TextFile::AddFileLine(std::string_view raw, int32_t lino, TextEncoding encoding,
                           bool& continues) {
  // Only ASCII blanks go: a leading full-width space is the indent of a Japanese paragraph.
  // None of them can be the second byte of a Shift_JIS character, so the line may be trimmed
  // before it is decoded.
  std::string text = TextEncodingLib::TecScenarioLine(StringLib::TrimBlanks(raw), encoding);
  // A skipped line leaves the continuation pending: comments may sit inside a joined line.
  if (text.empty() || text.front() == '#') return;
  // Only one mark goes, so a line may still end in a "." or ";" of its own ("a.." keeps one).
  const bool joinNext = text.back() == '.';
  if (joinNext || text.back() == ';') {
    text.pop_back();
    text.resize(StringLib::TrimBlanksEnd(text).size());
  }
  if (continues && !Line.empty()) {
    Line.back() += text;
  } else {
    Line.push_back(std::move(text));
    Lino.push_back(lino);
  }
  continues = joinNext;
}
