#pragma once

// A small packaged game around one example of the command manual, played on the fuzz
// targets' game: the presentation loop on a clock of the game's own, sounds mixed on this
// thread, every dialog answered by cancel and every error or caution window kept as text.
//
// Its data folder holds the pictures, sounds, movie and scenario files that the manual's
// examples name, each in the form its commands read: backgrounds of the screen's size,
// layer pictures as sheets (picture and mask side by side), button sheets of four states,
// a cursor strip of four frames; and its save folder holds the save a player named save1.
// A scenario example is the start scenario, a setting example closes setting.txt; every
// scenario ends in a click wait that comes round again, so that playing on past an
// example's end never reaches the end of a file.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzGame.h"
#include "ManualExamples.h"

namespace manualplay {

class ExampleGame {
 public:
  // The example compiled and packaged in a fresh game folder, then started: "" or the text
  // that stopped it (a compile or packaging error, a failing start).
  // `settingLines` close a scenario example's setting.txt, after the required items.
  std::string Start(const ManualExample& example, std::string_view settingLines = {});
  // The example's game in its development form: written, then started from its data folder
  // as a game in making starts, setting.txt compiled first.
  std::string StartInMaking(const ManualExample& example, std::string_view settingLines = {});
  // The same game started anew in the form it was started in, as a player starts it again:
  // its saves and Vlkr.ini kept.
  std::string Restart();
  // The game's save `name` loaded as the load command and the menu's load do, until the
  // loaded game has taken the scene's place; false when it is refused (its caution is among
  // Messages).
  bool Load(std::string_view name);
  // Plays on: at most `turns` displays, each for at most `frames` steps of its timer.
  void Play(int turns, int frames);
  // The error and caution windows since the start.
  const std::vector<std::string>& Messages() const { return game_.Messages(); }
  // The names in the game's save folder.
  std::vector<std::string> Saves() const;
  // Lets go of the run's temporary files and kept texts.
  void End() { game_.EndInput(); }

  fuzz::FuzzGame& Game() { return game_; }
  // The game's folder: its data folder, its saves and Vlkr.ini.
  std::filesystem::path Root() const { return fuzz::FuzzGame::Scratch() / "manual"; }
  static constexpr int kScreenWidth = 640;
  static constexpr int kScreenHeight = 480;

 private:
  std::string WriteGame(const ManualExample& example, std::string_view settingLines) const;
  std::string Package();

  fuzz::FuzzGame& game_ = fuzz::FuzzGame::Get();
  bool packaged_ = true;
};

}  // namespace manualplay
