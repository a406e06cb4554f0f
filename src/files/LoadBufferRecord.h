#pragma once

#include <optional>
#include <string>
#include <string_view>

// Which save the load preview (the scenario's load buffer) holds, as a record of the machine's
// section of a saved game, so that a load reads that save into the preview again and the
// preview after a load is the one the play had. In a save container: a byte, 1 when a
// *loadbuffer has filled the preview and 0 before any, then the save's name as the scenario
// gave it (the rest of the record; none after a 0).
namespace LoadBufferRecord {

std::string Encode(const std::optional<std::string>& name);
// The name back into `name`; false, and `name` untouched, for a damaged record: one that does
// not unwrap, a first byte other than 0 or 1, or a name after a 0.
bool Decode(std::string_view container, std::optional<std::string>& name);

}  // namespace LoadBufferRecord
