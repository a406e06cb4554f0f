/*
 * Finds the save folder and names the files in it, for slots and for the system's dialogs alike.
 * Item and both dialogs start from Root, so asking for any of them may create the folder.
 */
#include "files/SaveFolder.h"

#include <string>

#include "app/App.h"
#include "app/Globals.h"
#include "lib/StringLib.h"
#include "platform/Date.h"
#include "platform/FileDialog.h"
#include "player/WinMain.h"

namespace {

constexpr std::string_view kFolder = "save";
constexpr std::string_view kExtension = "sav";

bool PlainFileName(std::string_view name) {
  // The length 2 is given because the NUL is one of the characters searched for; without it the
  // view would end after "/".
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// A dialog stops the main window's timer while it is open, so the game waits behind it.
platform::FolderItem Ask(const platform::FileDialog::Request& request) {
  // Show returns only when the dialog is closed, so the pause spans it; WND may be null, and then
  // there is no timer to stop.
  if (Globals::WND) Globals::WND->PauseTimer();
  platform::FolderItem file = platform::FileDialog::Show(request);
  if (Globals::WND) Globals::WND->ResumeTimer();
  return file;
}

// The letters of ".sav" are date codes too, so the extension is added after formatting.
std::string SuggestedName() {
  return StringLib::FormatDate(platform::Date::Now(), "Ymd_His") + "." + std::string(kExtension);
}

}  // namespace

platform::FolderItem SaveFolder::Item(std::string_view name) const {
  if (!PlainFileName(name)) return {};
  // The extension is always added: "a.sav" names the file "a.sav.sav".
  return Root().Child(std::string(name) + "." + std::string(kExtension));
}

platform::FolderItem SaveFolder::Root() const {
  const platform::FolderItem folder = App::Root.Child(kFolder);
  if (!folder) return App::Root;
  if (!folder.Exists()) folder.CreateFolder();
  // Tested after the attempt to create it, so one check covers both a failed creation and a plain
  // file named "save".
  return folder.IsFolder() ? folder : App::Root;
}

platform::FolderItem SaveFolder::DlgLoad() const {
  return Ask({platform::FileDialog::Mode::Open, "ロード", "ロードするファイルを選んでください。",
              Root(), "", std::string(kExtension)});
}

platform::FolderItem SaveFolder::DlgSave() const {
  return Ask({platform::FileDialog::Mode::Save, "セーブ", "セーブファイル名を入力してください。",
              Root(), SuggestedName(), std::string(kExtension)});
}
