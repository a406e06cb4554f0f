// The audio tab: the four tracks with their state word and file, and the profile of the track
// selected.

#include "ide/IDEAudioTab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ide/WinIDE.h"
#include "player/AudioTrack.h"
#include "support/AudioGame.h"

namespace {

using Rows = std::vector<std::string>;

// Serves both as the index into audio.Tr and as the list row, so this track's word is expected
// first in column 1.
constexpr int32_t kIdeMusic = 0;

TEST(IDEAudioState, AFadeShowsOnlyWhileTheTrackPlays) {
  struct Case {
    bool playing;
    int32_t fade;
    std::string word;
  };
  // All six pairs of playing and fade. A stopped track can still carry a fade value, and {false,
  // kFadeIn} must give "Idle", not "FadeIn".
  const std::vector<Case> cases = {
      {true, AudioTrack::kNoFade, "Playing"}, {true, AudioTrack::kFadeIn, "FadeIn"},
      {true, AudioTrack::kFadeOut, "FadeOut"}, {false, AudioTrack::kNoFade, "Idle"},
      {false, AudioTrack::kFadeIn, "Idle"},    {false, AudioTrack::kFadeOut, "Idle"}};
  for (const Case& c : cases) {
    EXPECT_EQ(IDEAudioTab::StateWord(c.playing, c.fade), c.word) << c.playing << " " << c.fade;
  }
}

class IDEAudioTabTest : public testsupport::AudioGame {
 protected:
  // Current() is null when no IDE is open, and then there is nothing to close. The close press and
  // the delivery of pending events come before the base class's teardown, while the fixture's
  // audio is still set up.
  void TearDown() override {
    if (WinIDE* ide = WinIDE::Current()) {
      ide->Window().PressCloseBox();
      platform::DialogWindow::DeliverPending();
    }
    AudioGame::TearDown();
  }
  IDEAudioTab& Tab() { return *WinIDE::Instance().Audio; }
  // Reads from the top row down to RowCount(), so comparing the result with four cells also checks
  // that there are exactly four rows.
  Rows Column(int column) {
    Rows cells;
    for (int row = 0; row < Tab().ListAudio.RowCount(); ++row) cells.push_back(Tab().ListAudio.Cell(row, column));
    return cells;
  }
  std::string Shown() { return WinIDE::Instance().Window().Text(Tab().StaticAudio); }
};

// Nothing calls RefreshAudios() here: the rows must already be filled when the tab is first
// reached.
TEST_F(IDEAudioTabTest, WithoutSoundsEveryTrackIsIdleWithoutAFile) {
  EXPECT_EQ(Column(0), (Rows{"0", "1", "2", "3"}));
  EXPECT_EQ(Column(1), (Rows{"Idle", "Idle", "Idle", "Idle"}));
  EXPECT_EQ(Column(2), (Rows{"", "", "", ""}));
  EXPECT_EQ(Tab().ListAudio.Heading(1), "Status");
  EXPECT_EQ(Shown(), IDEAudioTab::kPrompt);
}

TEST_F(IDEAudioTabTest, APlayingTrackShowsItsFadeAndFile) {
  ASSERT_EQ(audio.Load(kIdeMusic, "bgm/theme.mp3"), "");
  ASSERT_EQ(audio.Load(AudioMgr::kSounds, "se/click.wav"), "");
  audio.Play(kIdeMusic);
  audio.Tr[AudioMgr::kSounds].aEna = AudioTrack::kFadeOut;  // stopped: no fade shows
  const std::vector<std::pair<int32_t, std::string>> fades = {
      {AudioTrack::kNoFade, "Playing"}, {AudioTrack::kFadeIn, "FadeIn"}, {AudioTrack::kFadeOut, "FadeOut"}};
  for (const auto& [fade, word] : fades) {
    // Setting aEna directly does not go through the tab, so the list is refreshed before its words
    // are read.
    audio.Tr[kIdeMusic].aEna = fade;
    Tab().RefreshAudios();
    EXPECT_EQ(Column(1), (Rows{word, "Idle", "Idle", "Idle"}));
  }
  EXPECT_EQ(Column(2), (Rows{"bgm/theme.mp3", "", "se/click.wav", ""}));
}

TEST_F(IDEAudioTabTest, SelectingATrackShowsItsProfileAndTheNote) {
  ASSERT_EQ(audio.Load(AudioMgr::kSounds, "se/click.wav"), "");
  Tab().RefreshAudios();
  // Row 2 is the kSounds track loaded above. The text must follow the selection without another
  // refresh, and -1, no row, brings the prompt back.
  Tab().ListAudio.SetSelected(2);
  EXPECT_EQ(Shown(), audio.Tr[2].Profile() + std::string(IDEAudioTab::kNote));
  EXPECT_NE(Shown().find("ファイル: se/click.wav\n"), std::string::npos);
  Tab().ListAudio.SetSelected(-1);
  EXPECT_EQ(Shown(), IDEAudioTab::kPrompt);
}

TEST_F(IDEAudioTabTest, AHeadingClickLeavesTheTracksInOrder) {
  EXPECT_TRUE(IDEAudioTab::ListAudio_HeaderPressed(1));
  Tab().ListAudio.ClickHeading(1);
  Tab().ListAudio.ClickHeading(0);
  EXPECT_EQ(Column(0), (Rows{"0", "1", "2", "3"}));
}

}  // namespace
