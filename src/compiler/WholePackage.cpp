/*
 * Delegates both writes to the wrapped writer, holding the old src.vkd bytes in memory between the
 * calls so that a failing SaveARCD can undo SaveSRCD.
 */
#include "compiler/WholePackage.h"

#include "app/App.h"

namespace {

constexpr std::string_view kWholeSrcName = "src.vkd";

}  // namespace

std::string WholePackage::SaveSRCD(CompileEvents& events) {
  const platform::FolderItem item = App::RootItem(kWholeSrcName);
  earlier_.reset();
  if (item.Exists()) {
    std::string bytes;
    // An earlier file that cannot be read could not be put back: it is not replaced.
    if (!item.ReadAt(0, size_t(item.Size()), bytes)) return "src.vkdが作成できません";
    earlier_ = std::move(bytes);
  }
  const std::string error = writer_.SaveSRCD(events);
  // A failed write leaves this false, so SaveARCD then undoes nothing.
  written_ = error.empty();
  return error;
}

std::string WholePackage::SaveARCD(CompileEvents& events) {
  const std::string error = writer_.SaveARCD(events);
  if (!error.empty() && written_) PutBackEarlierSrc();
  return error;
}

void WholePackage::PutBackEarlierSrc() const {
  const platform::FolderItem item = App::RootItem(kWholeSrcName);
  // Tests for presence, not content: an empty string is written back, and only no value leads to
  // deletion.
  if (earlier_) {
    (void)item.WriteAll(*earlier_);
  } else {
    (void)item.Delete();
  }
}
