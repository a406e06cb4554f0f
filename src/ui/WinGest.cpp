#include "ui/WinGest.h"

#include "app/GestaltLib.h"

WinGest& WinGest::Instance() {
  static WinGest* instance = new WinGest();
  return *instance;
}

WinGest::WinGest() {
  window_.SetTitle("System Info");
  window_.SetSize(300, 360);
  window_.AddTextView(platform::DialogWindow::Place{4, 4, 292, 336}, "");
  // Escape leaves the report as it leaves the help.
  window_.CloseOnEscape();
}

void WinGest::ShowReport() {
  window_.Show();
  window_.SetViewText(GestaltLib::GestaltMacProf());
}
