#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/ArcVkd.h"
#include "files/AudioFile.h"
#include "files/SrcVkdSub.h"
#include "files/TempFold.h"
#include "files/TextFile.h"
#include "lib/MemoryBlock.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"

// The one place that knows where the game's data lies, and turns a resource name into an
// opened picture or a file for the audio layer. Init decides the run mode for the whole run:
//   packaged (IsVKD): the root holds src.vkd and arc.vkd; every resource is an archive entry:
//                     pictures are decoded from its bytes, sounds and movies play from a
//                     private temporary copy;
//   development:      the root holds a data folder; every resource is a file below it.
// Resource names are relative "/" paths that never leave the data folder; a name starting
// with "f:" is a colour fill that the layers draw themselves and never a file.
// The openers return none without a message and leave the reason in FileLib::LastErrorCode.
class FileMgr {
 public:
  // The picture last opened for the development window's profile; nothing fills it yet.
  struct PictCache {
    platform::Picture Pct;
    std::string Posix;
    void Clear() {
      Pct = {};
      Posix.clear();
    }
  };

  // Packaged: arc.vkd in the root. Development: the data folder.
  platform::FolderItem rArc;
  std::string IDv1Title;
  // Scratch of XORID.
  MemoryBlock XORBlock;
  // Packaged: src.vkd in the root. Development: the data folder again, for the compiler.
  platform::FolderItem rSrc;
  PictCache pCache;
  SrcVkdSub Src;
  bool IsVKD = false;
  // True when the running game's file manager (Globals::DSK) exists and runs it packaged.
  static bool Packaged();
  // Packaged only: the temporary copies that sounds and movies still play from.
  std::unique_ptr<TempFold> rTmp;
  ArcVkd Arc;

  FileMgr();
  // Releases the temporary copies; their keeper deletes them with its private folder.
  ~FileMgr();
  FileMgr(const FileMgr&) = delete;
  FileMgr& operator=(const FileMgr&) = delete;

  // Decides the run mode from what the root folder holds; "" or the start-up message.
  std::string Init(const platform::FolderItem& root);
  // The named resource as a picture; null when it cannot be opened. In a packaged game it is
  // decoded from the archive entry's bytes, and no file is made.
  platform::Picture OpenPct(std::string_view name);
  // The file a resource name stands for, so that two spellings of one picture ("p.png",
  // "./p.png", a link to it) are known as one: development, the file itself
  // (FolderItem::Identity); packaged, the name without the blanks around it and its "."
  // steps, which is how packaging read it. "" when the name stands for no file.
  std::string ResourceIdentity(std::string_view name) const;
  // The named resource's file for the audio layer, with its ID3v1 title; none when it
  // cannot be found. A temporary copy stays until the record is closed or released.
  std::shared_ptr<AudioFile> OpenSnd(std::string_view name);
  // The same for a movie; movies carry no title.
  std::shared_ptr<AudioFile> OpenMov(std::string_view name);
  // Loads rSrc (src.vkd) into the running machine, Globals::CPU: Arc's names, the main
  // bank's anchors, line index and bytecode, and both stores' variable names. "" or the
  // message; a newer format cautions first and loads. A file that cannot be interpreted
  // changes nothing. Lives in FileMgrLoadSRC.cpp.
  std::string LoadSRC();
  // The resource-name section of src.vkd made from Arc's names, index 1 first.
  std::string FilesEncode() const;
  // Replaces Arc's names with those of a resource-name section; damaged text yields the
  // names before the first record that runs past its end.
  void FilesDecode(std::string_view bytes);
  // Reads arc.vkd's offset table into Arc; "" or the start-up message.
  std::string LoadARC();
  // Scrambles or unscrambles an entry's head with the game key (the same call does both):
  // up to 16 bytes in, padded with zero bytes, always 16 out; "" while there is no key.
  std::string XORID(std::string_view bytes);
  // The manager's block of the development window's report.
  std::string Profile() const;
  // The item at a "/" path below rArc (the data folder); none with code 1 or 2.
  platform::FolderItem GetDatItem(std::string_view path) const;
  // A file opened as a picture; null when it is not one. Sets no code.
  platform::Picture OpenPctDebug(const platform::FolderItem& item) const;
  // Packaged: deletes the temporary copies nobody plays from any more.
  void DelTmp();
  // Places a trial copy as TempFold::PlaceTrialCopy does, through Globals::DSK's keeper, and
  // gives the system's temporary folder that the running game's copies go to. The development
  // form makes no copies: a keeper made for the trial alone names the folder one would take,
  // and goes with its private folder. None when no folder takes one.
  static platform::FolderItem PlaceTmpTrialCopy();
  // Deletes every temporary copy now, giving up after a bounded wait.
  void DestructWin32();
  // A scenario text of the data folder for the compiler; none with the reason in
  // FileLib::LastErrorCode. A packaged game has no data folder, so it always gets code 1.
  std::optional<TextFile> OpenTxt(std::string_view name) const;

 private:
  // The keeper of copies in the system's temporary folder, with the others to turn to.
  static std::unique_ptr<TempFold> NewTempFold();
  platform::FolderItem GetARCItem(std::string_view name);
  std::string ExtractEntry(std::string_view name);
  bool Unscramble(std::string& entry);
  std::shared_ptr<AudioFile> OpenAudio(std::string_view name);
  std::string InitPackaged(const platform::FolderItem& root);
  std::string InitDevelopment(const platform::FolderItem& root);
};
