#pragma once

#include <memory>
#include <string>

#include "platform/FolderItem.h"

// A sound or movie resource made ready for the audio layer: the file it plays from and what
// the player shows of it. In a packaged game the file is a temporary copy of an archive
// entry; that copy is kept on disk until the record is closed or released (and, should the
// record be copied, until every copy is).
class AudioFile {
 public:
  platform::FolderItem File;
  // The resource name that was asked for, not the temporary copy's path.
  std::string path;
  // The ID3v1 title of the file, UTF-8 as stored; "" without a tag.
  std::string IDv1;
  // Held while the audio layer plays from File; empty for files that are not temporary.
  std::shared_ptr<void> InUse;

  // The player has let go of the file: its temporary copy may be deleted from now on.
  void Close() { InUse.reset(); }
};
