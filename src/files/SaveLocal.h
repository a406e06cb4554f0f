#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/RecordBlock.h"
#include "files/SaveBuffer.h"
#include "files/SaveForm.h"
#include "files/SavePlace.h"
#include "files/SaveSection.h"
#include "lib/MemoryBlock.h"
#include "platform/FolderItem.h"
#include "screen/TextPen.h"
#include "vm/ScenBank.h"

class VirtualMachine;

// The save engine: captures the play state into a save body, writes it behind the 32-byte
// header line into a .sav file, reads such a file back, restores the play state from it and
// fills the load preview. It also keeps the resume pointer, the current save file and the
// unsaved-progress flag.
//
// A save body, all numbers little-endian:
//   date and comment  16-bit length L1 (10 + n), 16-bit year, month, day, hour, minute,
//                     second and a zero byte, then the n bytes of the comment, scrambled
//   thumbnail         32-bit length T (8 + pixels), 16-bit width, 16-bit height, the pixels
//                     as PictureLib::PToM stores them
//   six sections      each as its owner's encoder gives it, 16-bit total length first
//   current file      16-bit length (2 + m), the m bytes of the scenario file's name, scrambled
class SaveLocal {
 public:
  SaveLocal();

  std::string ComSave;        // the comment the next save stores
  platform::FolderItem sFile;  // the .sav file last written or chosen for loading; none at start
  int32_t sPtr = 0;           // the instruction at which a loaded game resumes
  bool sPtrFlag = false;      // sPtr was recorded since the last save point
  // The message body's running colour and size when sPtr was recorded: the page played again
  // from it, after the back log or a load, begins in them. None (nothing recorded yet, or a
  // save written before they were kept): in the body style's.
  std::optional<TextPen> sPen;
  std::string BufSave;        // the body last built for saving
  MemoryBlock BufLoad;        // the body last read from a file; empty for none
  bool Changed = false;       // progress not yet saved
  SaveBuffer LBuf;            // the load preview
  // The name of the save that the scenario's *loadbuffer last read into the preview; none
  // before any. The machine's section keeps it, and a load reads that save into the preview
  // again (LoadBufferRecord).
  std::optional<std::string> LBufName;
  // The body captured when a custom load or save screen was entered; non-empty while such a
  // screen runs.
  std::string BufTemp;
  // The held play's own unsaved progress while such a screen runs: Changed as it stood when
  // the screen took the play aside, cleared once the held body is written. Changed itself
  // follows the screen's own save points meanwhile and tells nothing about the held play.
  bool HeldChanged = false;
  // The owners' state sections, in save order.
  SaveSection::Table Sections;

  // Builds the save body of the play state of this moment into BufSave. "" or the error text
  // of a section that cannot be saved (BufSave is then empty): a body whose lengths do not fit
  // their fields could never be read back, so it is refused rather than written.
  std::string SaveMemToBuf();
  // Writes the "Lsav" header line and BufSave as the whole file, atomically. True on success,
  // after which the file is the current save file; false after a caution with the file error.
  bool SaveBufToFile(const platform::FolderItem& file);
  // Reads a save file of this game into BufLoad; false after a caution that names the file and
  // the reason (BufLoad is then empty).
  bool LoadFileToBuf(const platform::FolderItem& file);
  // The same, and every section of the body must be whole as its owner would take it, so that
  // a load that begins (and leaves the current scene) can be finished. A damaged body is
  // refused by the same caution, with the reason kBrokenReason; a resume point that cannot
  // be placed in the running scenario, with kPackagedReason, kOutsideReason, kChangedReason or
  // kUnmeasuredReason.
  bool LoadFileWhole(const platform::FolderItem& file);
  // Restores the play state from BufLoad: the comment, then each section by its owner in save
  // order, stopping at the first error text, which it returns. In a development run it then
  // enters the saved scenario file, compiled afresh, when `jump` is set (without it, the play
  // resumes in the bank it ran in), and puts the resume pointer back into sPtr and the
  // machine's instruction index. A point counted from its file resumes at that file's first
  // instruction plus the point; a save that names the configuration file, where the start
  // file is entered. A body that is cut short,
  // whose lengths run past its end or whose resume point cannot be placed is damaged:
  // "整合性のないセーブファイルです", and nothing is restored.
  std::string LoadBufToMem(bool jump);
  // Clears the preview, then fills it from the file when it exists and reads as a save of
  // this game. "" or, for a thumbnail block without length, the thumbnail error.
  std::string LoadFileToPre(const platform::FolderItem& file);
  // *loadbuffer: the save `name` of the game's save folder read into the preview, as
  // LoadFileToPre reads it, and kept as the one the preview holds.
  std::string LoadBuffer(std::string_view name);
  // Records `line` as the resume pointer unless one was recorded since the last save point:
  // the first line offered after a save point is where a loaded game resumes. A new pointer
  // is unsaved progress, except the very point a restored play resumed at. True for that
  // point: the line replays what the restore brought back.
  bool NextSavePtr(int32_t line);
  // Makes `line` of the running bank the resume pointer, with the body's running values of this
  // moment, and keeps its place: a jump into another file may replace the running bank before
  // the next save point, and a save made then must still name the file that holds its point.
  void SetResume(int32_t line);
  // Where sPtr lies, as a save written now names it: the place kept with it, or, for a pointer
  // set by other means, its place in the running bank. False when no file holds it.
  bool ResumePlace(SavePlace& place) const;
  // With the automatic comment on (Globals::RAM->SaveSet), the text becomes ComSave, cut to
  // TxtAutoLen characters followed by "…" when it is longer.
  void SetComSave(std::string_view text);
  // The preview's date in the StringLib::FormatDate format, its digits as kanji numerals
  // when the save settings ask so; "" when the preview has no date.
  std::string GetSaveDate(std::string_view format) const;
  // The current save file's absolute path, "(N/A)" without one.
  std::string GetSaveFilePath() const;
  // Leaves a custom load or save screen: restores the play state captured on entering it.
  // "" or the restore's error text; "" with nothing done when no screen was entered.
  std::string Cancelled();
  // Takes the body last built (BufSave) aside as the play that a custom screen holds.
  void Hold();
  // Writes the held play, never the screen that runs meanwhile, as SaveBufToFile writes;
  // false without a held play or after the write's caution.
  bool SaveHeldToFile(const platform::FolderItem& file);
  // The running bank has been replaced by the compile of a jump, which was entered. While the
  // bank left holds the resume point (no save point was passed since the play entered it), it
  // is kept: the play that the game's own save or load screen holds goes back to the very
  // compile its point was made in, whatever the file on disk holds by then.
  void LeavingBank(ScenBank bank);

  // The reason a save file whose body is damaged cannot be loaded.
  static constexpr std::string_view kBrokenReason = "壊れている";
  // The reason a save written by the packaged game cannot be loaded in a development run,
  // which runs one scenario file and cannot place a point counted over all of them.
  static constexpr std::string_view kPackagedReason = "パッケージ版でセーブされた";
  // The reason a save whose resume point lies outside its scenario file (or, for a save
  // without the form mark, outside the running scenario) cannot be loaded.
  static constexpr std::string_view kOutsideReason = "再開位置がシナリオの外にある";
  // The reason a save counted from its file cannot be loaded when that file is gone, no
  // longer holds the point or has other instructions up to it.
  static constexpr std::string_view kChangedReason = "シナリオが変わった";
  // The reason a development run cannot load a save of a file it cannot compile to place it.
  static constexpr std::string_view kUnmeasuredReason = "シナリオファイルがコンパイルできない";
  // The text of a damaged save body: the same as that of a damaged record inside it.
  static constexpr std::string_view kDamaged = RecordBlock::kDamaged;
  // The fixed heads of the date block and the thumbnail block, which writer and reader share.
  static constexpr size_t kDateBlock = 10;
  static constexpr size_t kThumbHead = 8;
  // The largest save file read, checked before any of it is: twice the largest the program
  // writes (a thumbnail of the largest screen, 127 MB, beside blocks of at most 64 KB each;
  // a save of a 640 x 480 game with the usual thumbnail takes some 120 KB).
  static constexpr int64_t kMaxFile = int64_t(256) << 20;

 private:
  bool ReadLoad(const platform::FolderItem& file, bool whole);
  // The sections of BufLoad, found by their lengths, and the position of its current-file
  // block; false for a body whose blocks do not fit. Each owner is asked whether it would
  // take its section (which makes and holds what the section names for the restore) once
  // the resume point has its place.
  bool SplitLoad(size_t& pos, std::array<std::string_view, SaveSection::kCount>& sections) const;
  // Where the resume point of BufLoad's machine section lies in the bank that the load
  // resumes in (instruction place.first + place.line), or the reason it cannot be placed.
  // `file` is the position of the current-file block, whose name place.file gets. `placed`
  // is false, with "", for a section that cannot be read (left to its decoder) or without a
  // machine.
  std::string PlaceResume(size_t file, std::string_view machine, SavePlace& place,
                          bool& placed, bool restore);
  // The rules of each mark (SaveLocalPlace.cpp). `restore` is set when the load puts back
  // the bank the play ran in (leaving the game's own screen), rather than entering the saved
  // file anew.
  std::string PlaceInFile(const SavedPoint& saved, SavePlace& place, bool restore);
  std::string PlaceInBank(const SavedPoint& saved, SavePlace& place) const;
  // A save that names the configuration file is placed where the start file is entered.
  std::string PlaceAtStart(SavePlace& place, bool restore);
  // The bank a load resumes `file` in (`aside` may hold it); nullptr when a development run
  // cannot compile it.
  const ScenBank* ResumeBank(const std::string& file, bool restore, ScenBank& aside);
  // After a cancelled screen's restore: the held play goes on in the bank its point was
  // placed in, the compile kept by LeavingBank or the bank set aside for the screen.
  void GiveBankBack(VirtualMachine& vm);
  // After a restore: the preview read again from the save LBufName names, or emptied.
  void ReadPreviewAgain();

  // The place kept for sPtr by SetResume and placeAt_ the pointer it was kept for; -1 for
  // none.
  SavePlace place_;
  int32_t placeAt_ = -1;
  // A development load checks the saved file as it stands on disk and then runs that very
  // compile: the check before the load leaves the scene compiles it here, and the load enters
  // it without compiling again. Emptied when the load takes it or a new load begins.
  ScenBank fresh_;
  std::string freshFile_;
  // The compile of the file that holds the resume point while the game runs in another file
  // (LeavingBank); empty while the running bank holds the point.
  ScenBank left_;
  // The point a load or a cancelled screen resumed the play at, until the next resume point
  // is offered; -1 for none.
  int32_t resumedAt_ = -1;
};
