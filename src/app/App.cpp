#include "app/App.h"

#include <cstdio>

#include "platform/Clock.h"

namespace App {

namespace {

void Show(const MessageWindow& window, const char* kind, const std::string& text) {
  if (window) {
    window(text);
  } else {
    std::fprintf(stderr, "Velkor %s: %s\n", kind, text.c_str());
  }
}

}  // namespace

double Time() { return platform::MicroSeconds(); }

platform::FolderItem RootItem(std::string_view name) { return Root ? Root.Child(name) : Root; }

void DlgError(const std::string& text) {
  if (Qing) return;
  Show(ErrorWindow, "error", text);
  AppQuit();
}

void DlgCaution(const std::string& text) {
  if (Qing) return;
  Show(CautionWindow, "caution", text);
}

void AppQuit() {
  if (Qing) return;
  Qing = true;
  if (OnQuit) OnQuit();
}

}  // namespace App
