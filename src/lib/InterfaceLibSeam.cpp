// The alert sound until the window helpers bring their own.

#include "lib/InterfaceLib.h"
#include "platform/DialogWindow.h"

namespace InterfaceLib {

void SystemBeep() { platform::DialogWindow::Beep(); }

}  // namespace InterfaceLib
