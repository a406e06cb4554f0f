/*
 * Passes messages to an installed window callback or to the standard error stream, and carries out
 * the quit. The message functions do nothing once Qing is set, so a failure during the teardown
 * cannot open another window or start the quit again. AppQuit therefore sets that flag before
 * anything else, saves while the machine still exists, releases the drivers before the services,
 * and calls OnQuit last.
 */
#include "app/App.h"

#include <cstdio>

#include "app/Globals.h"
#include "files/FileMgr.h"
#include "platform/Clock.h"
#include "platform/ReplacingFile.h"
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

// The caution's text with the file and the reason in brackets.
std::string WithUnwritten(const std::string& text, const std::string& fileAndReason) {
  return text + "(" + fileAndReason + ")";
}

// Does not test Qing, unlike the cautions below: AppQuit calls it with the flag already set, and
// DlgCaution would drop the text.
void ReportUnwritten(const std::string& error, bool byPlayer) {
  const std::string text = WithUnwritten("設定、既読、グローバル変数を保存できませんでした", error);
  WriteToTerminal("caution", text);
  if (byPlayer && CautionWindow) CautionWindow(text);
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
  // Must come before AppQuit, which sets Qing and releases the machine that ErrorPlace asks.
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

std::string FileAndReason(const platform::FolderItem& file, std::string_view reason) {
  return file.Path().string() + ": " + std::string(reason);
}

void CautionUnwritten(const std::string& text, const std::string& fileAndReason) {
  if (Qing) return;
  WriteToTerminal("caution", WithUnwritten(text, fileAndReason));
  if (CautionWindow) CautionWindow(text);
}

void DlgNotice(const std::string& text) {
  if (Qing) return;
  Show(NoticeWindow, "notice", text);
}

void AppQuit(bool byPlayer) {
  if (Qing) return;
  Qing = true;
  // The settings belong to the machine, so they are saved before CloseServices clears CPU; a quit
  // early in start-up has no machine and nothing to save.
  const std::string unwritten = Globals::CPU ? Globals::CPU->Ini.Save() : "";
  if (!unwritten.empty()) ReportUnwritten(unwritten, byPlayer);
  DelLeftWrites();
  if (Globals::WND) Globals::WND->CloseAll();
  Globals::CloseDrivers();
  Globals::CloseServices();
  if (OnQuit) OnQuit();
}

void DelLeftWrites() {
  if (!Root) return;
  platform::ReplacingFile::DelLeft(Root);
  platform::ReplacingFile::DelLeft(Root.Child("save"));
}

}  // namespace App
