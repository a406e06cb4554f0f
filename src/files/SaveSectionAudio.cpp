#include "app/Globals.h"
#include "files/SaveSection.h"
#include "player/AudioMgr.h"

SaveSection SaveSection::Audio() {
  return {[](std::string& section) {
            section = Globals::AUD ? Globals::AUD->SaveEncode() : Empty();
            return std::string();
          },
          [](std::string_view section) {
            return Globals::AUD ? Globals::AUD->SaveDecode(section) : std::string();
          },
          // The sounds are opened by the check, which the tracks hold for their decoder.
          [](std::string_view section) {
            return Globals::AUD ? Globals::AUD->ReadySounds(section)
                                : AudioMgr::SavedIsWhole(section);
          }};
}
