#pragma once

#include <string_view>

#include "platform/FolderItem.h"
#include "ui/WinTemplate.h"

// The help window: a resizable window with one text field that shows the built-in summary of
// the mouse and key controls, or the game's help text file. It lives as a single instance
// from first use until the player closes it; the game waits while it is open.
class WinHelp final : public WinTemplate {
 public:
  // The single instance, made and shown on first use.
  static WinHelp& Instance();
  // The open instance; none while no help window is open.
  static WinHelp* Current() { return instance_; }

  // Shows the text of a Shift_JIS text file, every line followed by a line end. Nothing
  // changes for no item, a missing file or one that cannot be read.
  void Set(const platform::FolderItem& file);

  static constexpr std::string_view kBuiltInHelp =
      "●マウス操作\n"
      "左クリック：読み進め／選択肢の決定\n"
      "右クリック：右クリックメニューを開く\n"
      "\n"
      "●キーボード操作\n"
      "return/enter：読み進め（左クリックと同じ）\n"
      "スペース：メッセージを消す\n"
      "shift：次の選択肢まで早送り\n"
      "カーソルキー：読み進めまたは選択肢の選択\n"
      "\n"
      "●バックログ操作\n"
      "delete/back space：バックログモード\n"
      "カーソルキー/PageUp/PageDown：文章の移動\n"
      "return/enter：バックログモードを抜ける";

 private:
  WinHelp();
  void Opening() override;

  // Owned: deleted when the player closes the window. A window still open when the
  // application ends goes with the process, after the platform's application object.
  static inline WinHelp* instance_ = nullptr;
};
