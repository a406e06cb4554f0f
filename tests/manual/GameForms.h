#pragma once

// The two forms a test plays a small game in: in making (its data folder, each file compiled
// when the play enters it) and packaged (src.vkd and arc.vkd).

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ExampleGame.h"
#include "ManualExamples.h"

namespace manualplay {

enum class GameForm { kInMaking, kPackaged };

// The game whose whole start scenario is `text` (named `where` in messages), written and
// started in `form`; `settingLines` close its setting.txt.
inline std::string StartIn(ExampleGame& game, GameForm form, std::string_view where,
                           std::string_view text, std::string_view settingLines = {}) {
  ManualExample example;
  example.where = std::string(where);
  example.text = std::string(text);
  example.whole = true;
  return form == GameForm::kPackaged ? game.Start(example, settingLines)
                                     : game.StartInMaking(example, settingLines);
}

// A test played in each form: its game, started by Start and ended after the test.
class FormTest : public testing::TestWithParam<GameForm> {
 protected:
  void TearDown() override { game.End(); }

  // The game whose whole start scenario is `text`, started in the test's form.
  std::string Start(std::string_view where, std::string_view text) {
    return StartIn(game, GetParam(), where, text);
  }

  ExampleGame game;
};

// Both forms, for a test played in each.
inline auto BothForms() { return testing::Values(GameForm::kInMaking, GameForm::kPackaged); }

// The form as a test's name ends.
inline std::string FormName(const testing::TestParamInfo<GameForm>& info) {
  return info.param == GameForm::kPackaged ? "Packaged" : "InMaking";
}

}  // namespace manualplay
