/*
 * Shows four audio tracks as rows of a list, and below it the profile of the row selected.
 * RefreshAudios rebuilds the rows from the global audio manager. A change of selection runs
 * ListAudio_Change, which reads the manager afresh, so the label tells the track's state at that
 * moment and not at the last refresh.
 */
#include "ide/IDEAudioTab.h"

#include "app/Globals.h"
#include "files/AudioFile.h"
#include "lib/TextEncodingLib.h"
#include "player/AudioMgr.h"
#include "player/AudioTrack.h"

namespace {

using AudioPlace = platform::DialogWindow::Place;

}  // namespace

IDEAudioTab::IDEAudioTab(platform::DialogWindow& window, int page) : window_(window) {
  platform::DialogTextStyle multiLine;
  multiLine.multiLine = true;
  multiLine.data = true;
  StaticAudio = window.AddLabel(AudioPlace{8, 187, 545, 285}, kPrompt, multiLine, page);
  const int list = window.AddTreeList(AudioPlace{8, 75, 545, 100}, ListAudio, page);
  window.Anchor(list, true, true, true, false);
  window.Anchor(StaticAudio, true, true, true, true);
  ListAudio.SetHeadings({"Tr", "Status", "Audio File"});
  ListAudio.SetColumnWidths("24,64");
  ListAudio.HeaderPressed = [](int column) { ListAudio_HeaderPressed(column); };
  ListAudio.Change = [this] { ListAudio_Change(); };
}

std::string IDEAudioTab::StateWord(bool playing, int32_t fade) {
  if (!playing) return "Idle";
  if (fade == AudioTrack::kFadeOut) return "FadeOut";
  if (fade == AudioTrack::kFadeIn) return "FadeIn";
  return "Playing";
}

bool IDEAudioTab::ListAudio_HeaderPressed(int /*column*/) { return true; }

void IDEAudioTab::RefreshAudios() {
  AudioMgr* aud = Globals::AUD;
  ListAudio.SetVisible(false);
  ListAudio.RemoveAllRows();
  for (int32_t i = 0; i < 4; ++i) {
    ListAudio.AddRow(std::to_string(i));
    const int row = ListAudio.LastIndex();
    // Without an audio manager the four rows still appear, each Idle and with no file name.
    const AudioTrack* track = aud ? &aud->Tr[size_t(i)] : nullptr;
    ListAudio.SetCell(row, 1, StateWord(aud && aud->Playing(i), track ? track->aEna : 0));
    ListAudio.SetCell(row, 2, track ? track->SoundName() : "");
  }
  ListAudio.SetVisible(true);
}

void IDEAudioTab::ListAudio_Change() {
  std::string text(kPrompt);
  const int row = ListAudio.Selected();
  // The row's position serves as the track number, because RefreshAudios adds the rows from 0 to 3
  // in order. With no row selected or no audio manager the label goes back to the prompt.
  if (row >= 0 && row < 4 && Globals::AUD) {
    text = Globals::AUD->Tr[size_t(row)].Profile() + std::string(kNote);
  }
  window_.SetText(StaticAudio, TextEncodingLib::TecSetUTF8(text));
}
