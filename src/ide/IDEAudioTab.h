#pragma once

#include <cstdint>
#include <string>

#include "platform/DialogWindow.h"
#include "platform/TreeList.h"

// The development window's "音声" tab: the four audio tracks with their state and file, and
// the profile of the track selected.
class IDEAudioTab {
 public:
  IDEAudioTab(platform::DialogWindow& window, int page);

  void RefreshAudios();
  // A heading click never sorts the tracks.
  static bool ListAudio_HeaderPressed(int column);
  void ListAudio_Change();

  // The state word of a track: a fade shows only while the track plays.
  static std::string StateWord(bool playing, int32_t fade);

  static constexpr std::string_view kPrompt = "上のListBoxから見たいトラックを選択してください";
  static constexpr std::string_view kNote = "※IDv1は、UTF-8でないと全角文字が化けることがあります";

  platform::TreeList ListAudio{3};
  int StaticAudio = -1;

 private:
  platform::DialogWindow& window_;
};
