#include <cctype>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/App.h"
#include "app/GestaltLib.h"
#include "app/Globals.h"
#include "files/FileMgr.h"
#include "lib/FileLib.h"
#include "lib/StringLib.h"
#include "platform/Application.h"
#include "platform/DesktopOpener.h"
#include "platform/TextPainter.h"
#include "player/WinMain.h"
#include "vm/VirtualMachine.h"

namespace App {

namespace {

constexpr int kAboutWidth = 180;
constexpr int kAboutHeight = 70;

// Names are compared byte for byte after ASCII lower-casing, so "SRC.VKD" and "Data" match.
std::string LowerAsciiName(std::string name) {
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

bool HoldsGame(const platform::FolderItem& folder) {
  if (!folder.IsFolder()) return false;
  return folder.Child("data").IsFolder() || folder.Child("src.vkd").Exists();
}

std::string StartupSteps(const platform::FolderItem& item) {
  const std::string error = CreateAppleAbout();
  if (!error.empty()) return error;
  if (const std::string check = GestaltLib::InitGestaltLib(); !check.empty()) DlgCaution(check);
  if (GestaltLib::SysNoQT) return "QuickTimeが呼び出せません";
  Root = {};
  if (item) {
    Root = DocumentRoot(item);
    if (!Root) DlgCaution("このファイルは開けないので、通常起動します");
  }
  if (!Root) Root = DefaultRoot();
  if (!Root || !Root.IsFolder()) return "アクセスできません(RootDirectory)";
  DelLeftWrites();
  return Globals::InitGlobals();
}

// The configuration part runs until its end-of-setting instruction has jumped to the start
// scenario. Its waits (a window title waits for the window first) yield to the main window
// like any others: the step timer ends them and resumes the machine, so the events run here
// until the setting is over, or until the program quits (a fatal error, the window closed, a
// quit signal). Without a window nothing could resume it.
void RunSetting() {
  Globals::CPU->Main();
  while (!Qing && Globals::WND && Globals::CPU && !Globals::CPU->SettingEnded) {
    platform::Application::WaitForEvents();
  }
}

}  // namespace

std::string CreateAppleAbout() {
  Copy = platform::Picture::Create(kAboutWidth, kAboutHeight, platform::Color{255, 255, 255});
  if (Copy.IsNull()) return "メモリ確保失敗(Open:AppleAbout)";
  platform::TextPainter painter(Copy);
  painter.TextSize = 12;
  painter.DrawString("Powered by Velkor", 4, 14);
  painter.DrawString("v" + StringLib::FormatVers(Vers.Appl) + ", " + CopyStr, 4, 28);
  return "";
}

platform::FolderItem DocumentRoot(const platform::FolderItem& item) {
  const std::string name = LowerAsciiName(item.Name());
  if (item.IsFolder() && name == "data") return item.Parent();
  if (name == "src.vkd" || name == "arc.vkd" || name == "vlkr.ini") return item.Parent();
  if (FileLib::ExtInfo(name) == "sav") return item.Parent().Parent();
  if (HoldsGame(item)) return item;
  return {};
}

platform::FolderItem DefaultRoot() {
  if (HoldsGame(ProgramFolder)) return ProgramFolder;
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  return ec ? platform::FolderItem() : platform::FolderItem(here);
}

std::string AppInit(const platform::FolderItem& item) {
  try {
    return StartupSteps(item);
  } catch (const std::exception&) {
    return "原因不明のエラー(Open)";
  }
}

void OpenMan() {
  // Beside the program first, as a game folder keeps it; an installed program finds it among
  // its installed data (bin/velkor and share/velkor/man).
  const platform::FolderItem installed = ProgramFolder.Parent().Child("share").Child("velkor");
  for (const platform::FolderItem& folder : {ProgramFolder, installed}) {
    const platform::FolderItem manual = folder.Child("man").Child("index.html");
    if (manual.Exists()) {
      platform::OpenDocument(manual);
      return;
    }
  }
}

void AppStart() {
  VirtualMachine* vm = Globals::CPU;
  FileMgr* files = Globals::DSK;
  if (!vm || !files) return;
  const std::string error = files->IsVKD ? files->LoadSRC() : vm->Jump("setting.txt");
  if (error == "cErr") return AppQuit();
  if (!error.empty()) return DlgError(error);
  RunSetting();
  if (Qing) return;
  // Read only now: the file is checked against the game's identity, which the setting gave.
  vm->Ini.Load();
  if (!Globals::WND) return DlgError("クラス初期化失敗(Global:MainWindow.New)");
  Globals::WND->zSeenStared = true;
  Globals::WND->mWait(WinMain::WaitKind::Time, 5);
}

}  // namespace App
