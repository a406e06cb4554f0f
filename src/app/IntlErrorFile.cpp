/*
 * Words file access errors and checks a save header field by field, the first mismatch choosing
 * the text returned.
 */
#include "app/IntlErrorFile.h"

#include "lib/StringLib.h"

namespace IntlErrorFile {

namespace {

// The four bytes at a 0-based offset of the header, fewer when it is short.
std::string_view Field(std::string_view head, size_t offset) {
  // substr throws for an offset past the end, so a short header yields an empty field; ten bytes
  // leave two at offset 8.
  return offset < head.size() ? head.substr(offset, 4) : std::string_view();
}

}  // namespace

std::string ErrFileNil(std::string_view name) { return std::string(name) + " にアクセスできません"; }

std::string ErrFileNotFound(std::string_view name) { return std::string(name) + " が見つかりません"; }

std::string ErrSaveHead(std::string_view head, std::string_view type, int32_t version,
                        std::string_view gameIdentity, std::string_view gameVersion) {
  if (!StringLib::StrCmp(Field(head, 0), "Vlkr") || !StringLib::StrCmp(Field(head, 4), type)) {
    return "セーブデータではない";
  }
  const int32_t written = StringLib::ValInt(Field(head, 8));
  // With version 3, a written 4 is newer and a written 2 older; either returns before the game's
  // bytes are compared.
  if (version < written) return "新しい形式の";
  if (version > written) return "古い形式の";
  if (!StringLib::StrCmp(Field(head, 12), gameIdentity)) return "このゲームでセーブされたものではない";
  if (!StringLib::StrCmp(Field(head, 16), gameVersion)) return "このゲームの違うバージョンでセーブされた";
  return "";
}

}  // namespace IntlErrorFile
