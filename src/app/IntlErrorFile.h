#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// File error texts and the check of a save or preference file's 32-byte header line.
namespace IntlErrorFile {

std::string ErrFileNil(std::string_view name);
std::string ErrFileNotFound(std::string_view name);

// Checks the header line of a save ("Lsav") or preference file ("Gsav") against the
// expected type, the current format version and the game's four identity bytes and four
// version bytes. "" when it fits, else the reason as a fragment for the caller's sentence.
std::string ErrSaveHead(std::string_view head, std::string_view type, int32_t version,
                        std::string_view gameIdentity, std::string_view gameVersion);

}  // namespace IntlErrorFile
