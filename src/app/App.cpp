#include "app/App.h"

#include <cstdio>

#include "app/Globals.h"
#include "files/FileMgr.h"
#include "platform/Clock.h"
#include "player/WinMain.h"
#include "vm/VirtualMachine.h"

namespace App {

namespace {

void WriteToTerminal(const char* kind, const std::string& text) {
  std::fprintf(stderr, "Velkor %s: %s\n", kind, text.c_str());
}

void Show(const MessageWindow& window, const char* kind, const std::string& text) {
  if (window) {
    window(text);
  } else {
    WriteToTerminal(kind, text);
  }
}

}  // namespace

double Time() { return platform::MicroSeconds(); }

platform::FolderItem RootItem(std::string_view name) { return Root ? Root.Child(name) : Root; }

std::string WithPosition(const std::string& message) {
  if (!Globals::DSK || Globals::DSK->IsVKD || !Globals::CPU) return message;
  return message + "\n" + Globals::CPU->ErrorPlace();
}

void DlgError(const std::string& text) {
  if (Qing) return;
  ErrorShown(WithPosition(text));
  if (ErrorWindow) ErrorWindow(text);
  AppQuit();
}

void ErrorShown(const std::string& text) {
  if (Qing) return;
  Fatal = true;
  WriteToTerminal("error", text);
}

void DlgCaution(const std::string& text) {
  if (Qing) return;
  Show(CautionWindow, "caution", text);
}

void DlgNotice(const std::string& text) {
  if (Qing) return;
  Show(NoticeWindow, "notice", text);
}

void AppQuit() {
  if (Qing) return;
  Qing = true;
  if (Globals::CPU) Globals::CPU->Ini.Save();
  if (Globals::WND) Globals::WND->CloseAll();
  Globals::CloseDrivers();
  Globals::CloseServices();
  if (OnQuit) OnQuit();
}

}  // namespace App
