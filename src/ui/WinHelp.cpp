#include "ui/WinHelp.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "lib/TextEncodingLib.h"

namespace {

using Place = platform::DialogWindow::Place;

// Every line of the text followed by a line end; a line ends at CR, LF or CR LF, the last
// one also at the end of the text. Shift_JIS never uses these two bytes inside a character.
std::string EveryLineEnded(std::string_view text) {
  std::string lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    lines.append(text.substr(start, end - start)).append(WinTemplate::kLineEnd);
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

}  // namespace

WinHelp& WinHelp::Instance() {
  if (!instance_) {
    instance_ = new WinHelp();
    instance_->Show();
  }
  return *instance_;
}

WinHelp::WinHelp() : WinTemplate(platform::DialogWindow::Kind::Document) {
  platform::DialogWindow& window = Window();
  window.SetSize(300, 300);
  window.SetMinimumSize(100, 100);
  window.AddTextView(Place{0, 0, 301, 286}, kTextFont);
  window.SetViewText(kBuiltInHelp);
  // Escape leaves the help as it leaves the other windows that pause the game.
  window.CloseOnEscape();
  window.Closed = [] { delete std::exchange(instance_, nullptr); };
  Open();
}

void WinHelp::Opening() {
  const PrGameGlobal* game = Globals::RAM ? Globals::RAM->GLBL.get() : nullptr;
  Window().SetTitle((game ? game->DlgTitle() : PrGameGlobal().DlgTitle()) + "ヘルプ");
}

void WinHelp::Set(const platform::FolderItem& file) {
  std::string bytes;
  if (!file || !file.Exists() || !file.ReadAt(0, size_t(file.Size()), bytes)) return;
  Window().SetViewText(TextEncodingLib::TecCnvUTF8(EveryLineEnded(bytes), TextEncoding::ShiftJIS));
}
