#include "lib/InterfaceLib.h"

#include "platform/Keyboard.h"

namespace InterfaceLib {

bool IsOptAltKey() { return platform::Keyboard::AltDown(); }

}  // namespace InterfaceLib
