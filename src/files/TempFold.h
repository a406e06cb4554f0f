#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FolderItem.h"

// The keeper of the temporary copies of archive entries that the platform's readers open by
// file. The copies live in a private folder of their own (mode 0700) made below the given
// parent the first time a name is asked for, so no other user can read, replace or plant
// them. Copies that a sound or movie still plays from are listed with a use count; each is
// deleted by the first Del after its last user let go, and the folder goes with the keeper.
// A program that ends without its keeper's end (killed, crashed) leaves its folder behind:
// the folder holds a lock file locked for as long as the program lives, which the kernel lets
// go however the program ends, and a new keeper removes the folders whose lock nobody holds.
class TempFold {
 public:
  // Held by whoever reads a listed file; the file is kept while any copy of it exists.
  using Lease = std::shared_ptr<void>;

  // Passes of DelAll at quit, a millisecond apart, before it gives up.
  static constexpr int kQuitPasses = 200;
  // Draws of a free name before NewItem gives up.
  static constexpr int kNameTries = 1000;

  // Draws the numbers of new names; any uniform source will do, the folder being private.
  using Draw = std::function<uint32_t()>;
  // Creates a file only if no file of its name exists: 0, or the reason's errno.
  using Create = std::function<int(const platform::FolderItem&)>;

  // The private folders' names: this and six letters or digits.
  static constexpr std::string_view kFolderPrefix = "velkor-";
  // The lock file in each private folder.
  static constexpr std::string_view kLockName = "lock";

  // `draw` replaces the built-in random source, so that a caller can choose the names.
  // Removes from the parent the private folders that keepers of ended programs left there.
  explicit TempFold(platform::FolderItem parent, Draw draw = {});
  // Deletes every file, waiting a bounded time for users to let go, and the private folder.
  ~TempFold();
  TempFold(const TempFold&) = delete;
  TempFold& operator=(const TempFold&) = delete;

  // Deletes every listed file that nobody uses any more and drops from the list each one
  // that is gone; true when the list is empty afterwards.
  bool Del();
  // Lists a file; it stays on disk while the returned lease (or a copy of it) is held.
  Lease Apd(const platform::FolderItem& item);
  // A new, empty file of its own in the private folder, named five digits, "." and the
  // extension, created exclusively so that no listed or foreign file is ever reused. A folder
  // that takes no new file (no free inode, a quota, no longer writable) gives way as a full
  // one does (Retreat). Codes in FileLib::LastErrorCode: 0, 3201 no folder, 3211 no file could
  // be made.
  platform::FolderItem NewItem(std::string_view ext);
  // Replaces how NewItem creates its files (O_EXCL in the private folder), so that a caller
  // can stand for a file system that refuses them.
  void CreateWith(Create create) { create_ = std::move(create); }
  // Writes the bytes into a file that NewItem made, once and without waiting for the disk:
  // the copy is private and lives only while it is played, so unlike a save it needs neither
  // a sync nor an atomic replace. False when the file cannot be opened or written whole.
  static bool Fill(const platform::FolderItem& item, std::string_view bytes);
  // Fills `item`, a file NewItem made for a copy of extension `ext`, with the bytes; when its
  // folder is full or no longer takes them, deletes it and puts them into a new file in the
  // next folder (Retreat), which then becomes `item`. False, with no file left, when no folder
  // takes them; FileLib::LastErrorCode then holds NewItem's code if a new file could not be
  // made, and is left as it was otherwise.
  bool Put(platform::FolderItem& item, std::string_view bytes, std::string_view ext);
  // Runs Del until the list is empty or `passes` passes have failed; true when empty.
  bool DelAll(int passes = kQuitPasses);

  // The parents to make the private folder in, in order, when it cannot be made in the
  // given one (a folder that cannot be written, or is full): the one used is named on the
  // standard error stream. When none is left, one line names the last that failed and why.
  void FallBackTo(std::vector<platform::FolderItem> others) { others_ = std::move(others); }
  // Turns to the next of those parents after a copy did not fit in the private folder (`error`,
  // a full disk, say): the next NewItem makes its file there. The folder left keeps the
  // copies still in use and goes with the keeper. False when no other parent takes a folder.
  bool Retreat(int error);

  // The private folder; none until the first NewItem made it.
  const platform::FolderItem& Folder() const { return folder_; }
  // Makes a trial copy of one byte and deletes it at once, giving the folder it went to (the
  // private folder's parent), which is where the next copy goes. A folder may hold the private
  // folder and its lock and still take no copy (a full file system, or one with inodes for
  // those two alone), so the trial gives way like any copy and may move the keeper on to the
  // next folder. None when no folder takes one. FileLib::LastErrorCode is left as it was.
  platform::FolderItem PlaceTrialCopy();
  size_t Count() const { return items_.size(); }

  // The marking of a private folder, for every folder of this kind that a program makes for
  // itself (TempFoldLeft.cpp). Makes the lock file in the open `folder` and holds its lock:
  // the descriptor, to be kept open while the folder is in use, or -1 with errno.
  static int HoldLock(int folder);
  // What a left folder may hold for DelLeftFolders to remove it.
  enum class Left {
    // A keeper's: its lock and copies (five digits, "." and an extension), plain files only.
    // A folder that holds anything else is someone's own and stays whole.
    kCopies,
    // A tool's folder (the fuzz programs'), whose runs made everything in it.
    kAnything,
  };
  // Removes from `parent` each folder named `prefix` and six letters or digits (as mkdtemp
  // completes "XXXXXX") that is this user's, whose lock file nobody locks (by flock or a record
  // lock) and that holds only what `left` allows; for kCopies, also only a folder that no
  // one else may enter, as mkdtemp makes it.
  static void DelLeftFolders(const platform::FolderItem& parent, std::string_view prefix,
                             Left left = Left::kCopies);

 private:
  struct Private {
    platform::FolderItem folder;
    int lock;
  };
  struct Kept {
    platform::FolderItem file;
    std::weak_ptr<void> use;
  };

  bool MakeFolder();
  bool MakeFolderIn(const platform::FolderItem& parent);
  // Makes the private folder in the next parent that takes one, after `error` in the current
  // one, and names it on the standard error stream; when none does, names the last that
  // failed and its reason there, once.
  bool MoveOn(int error);
  bool Listed(const std::string& name) const;
  std::string DrawName(std::string_view ext);

  std::vector<Kept> items_;
  platform::FolderItem parent_;
  std::vector<platform::FolderItem> others_;
  std::vector<Private> spent_;  // the private folders left by Retreat
  platform::FolderItem folder_;
  int lock_ = -1;  // the private folder's lock file, held open while the keeper lives
  Draw draw_;
  Create create_;
  bool toldNone_ = false;  // the line that no folder is left was written
};
