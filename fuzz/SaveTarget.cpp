// A whole save file read as the game reads one: first as a game's own load screen fills a slot (the
// header line checked, then the date, the comment and the thumbnail of the preview, and the date as
// the screen prints it), then as the load command takes it (every section checked whole, then
// restored by its owner's decoder), the scene composed once as the screen shows it, and its layers
// stepped on the game's clock as the window's ticks step them, so that every running animation and
// scroll moves on from where the save put it; the clock then goes back to where it stood. The game
// is played to its scene once; after each input the save of that scene is restored, which puts back
// everything a save holds, and what a save does not hold is put back as the run target's reset
// does: the sounds are opened afresh and the window's painter forgets its fonts, so that no input
// finds what the inputs before it left.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzGame.h"
#include "FuzzTargets.h"
#include "PackageInput.h"
#include "app/App.h"
#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/PrSaveSetting.h"
#include "files/SaveFolder.h"
#include "files/SaveLocal.h"
#include "files/SaveSection.h"
#include "lib/MemoryBlock.h"
#include "player/AudioMgr.h"
#include "platform/Clock.h"
#include "player/WinMain.h"
#include "screen/LayerMotion.h"
#include "screen/ScreenMgr.h"

namespace fuzz {

namespace {

// The scene and its save. A save that the engine refuses before restoring anything (its
// whole-check comes first) leaves the scene as it was, so the scene's own save, which costs as
// much as the input's, is restored only after an input whose sections began to be decoded.
class SavedScene {
 public:
  // The running scene, played again when an input ended the game or another game started.
  SaveLocal& Running(FuzzGame& game) {
    SaveLocal& save = *game.Memory().SAVE;
    if (!body_.empty() && !App::Qing && game.Games() == played_) return save;
    body_.clear();
    if (!PlayBaseScene(game).empty()) return *game.Memory().SAVE;
    SaveLocal& played = *game.Memory().SAVE;
    if (!played.SaveMemToBuf().empty()) return played;
    body_ = played.BufSave;
    comment_ = played.ComSave;
    played_ = game.Games();
    WatchFirstDecoder(played);
    // The first input finds the scene as every later one does: restored from its save, not
    // as it was played (the mixer's channels in the order the scene opened them, the fonts
    // of its text kept).
    decoded_ = true;
    Restore(game, played);
    game.ForgetFonts();
    return played;
  }
  void Restore(FuzzGame& game, SaveLocal& save) {
    save.ComSave = comment_;
    if (body_.empty() || !decoded_) return;
    decoded_ = false;
    // Every track lets go of its sound, and the restore opens the scene's sounds again in the
    // tracks' order: a track whose sound the input left alone would keep its channel, and the
    // mixer's list of channels would follow what the inputs before changed.
    game.Audio().Destructor();
    save.BufLoad = MemoryBlock::FromBytes(body_);
    (void)save.LoadBufToMem(false);
    decoded_ = false;
  }

 private:
  void WatchFirstDecoder(SaveLocal& save) {
    SaveSection::DecodeFn& decode = save.Sections[0].Decode;
    decode = [this, first = decode](std::string_view section) {
      decoded_ = true;
      return first ? first(section) : std::string();
    };
  }

  // The game played to the scene (FuzzGame::Games): another one means that something else
  // (another target in the same program) started a game since.
  uint64_t played_ = 0;
  std::string body_;
  std::string comment_;
  bool decoded_ = false;
};

// The slot that every input is written to, in the game's save folder.
constexpr std::string_view kSlot = "fuzz";

// The slot's preview, left in place as the load screen leaves it: the next input's preview
// clears it first. It is read after the scene's restore, which reads into the preview the save
// that the scene's own buffer held (none).
void Preview(SaveLocal& save, const platform::FolderItem& file, const MemoryMgr& ram) {
  (void)save.LoadFileToPre(file);
  (void)save.GetSaveDate(ram.SaveSet->DateFormat);
}

void Compose(FuzzGame& game) {
  ScreenMgr& screen = game.Screen();
  screen.RefLay(0, 0, screen.Width, screen.Height);
  screen.RefTxt(Globals::MGW, true);
  game.Window().RefWin();
}

// The clock's moves between the layers' steps after a load, in microseconds: a tick later
// (each motion whose step time is 0 steps), a few frames later, past the longest step time a
// save keeps (every running motion steps), and a tick after that.
constexpr double kStepsAfterLoad[] = {1e3, 6e4, double(LayerMotion::kElapsedKept), 1e3};

void StepLayers(FuzzGame& game) {
  const double at = App::Time();
  for (const double after : kStepsAfterLoad) {
    platform::TestClock::Advance(after);
    game.Screen().tEvent(App::Time());
  }
  platform::TestClock::Set(at);
}

// How far the inputs got, printed as the program ends when VELKOR_FUZZ_COUNT is set: how
// much of the fuzzing reaches the section decoders behind the whole-file check.
struct Counts {
  size_t inputs = 0;
  size_t whole = 0;
  size_t restored = 0;
  ~Counts() {
    if (!std::getenv("VELKOR_FUZZ_COUNT") || inputs == 0) return;
    std::fprintf(stderr, "save: %zu inputs, %zu (%.1f %%) whole, %zu (%.1f %%) restored\n",
                 inputs, whole, 100.0 * double(whole) / double(inputs), restored,
                 100.0 * double(restored) / double(inputs));
  }
};

}  // namespace

int FuzzSave(const uint8_t* data, size_t size) {
  static SavedScene scene;
  static Counts counts;
  ++counts.inputs;
  FuzzGame& game = FuzzGame::Get();
  SaveLocal& save = scene.Running(game);
  const platform::FolderItem file = game.Memory().SaveFold->Item(kSlot);
  if (!FuzzGame::WriteFile(file.Path(), Bytes(data, size))) return 0;
  if (save.LoadFileWhole(file)) {
    ++counts.whole;
    if (save.LoadBufToMem(false).empty()) {
      ++counts.restored;
      Compose(game);
      StepLayers(game);
    }
  }
  scene.Restore(game, save);
  Preview(save, file, game.Memory());
  game.EndInput();
  return 0;
}

}  // namespace fuzz
