#pragma once

// The two forms a test plays an example's game in: in making (its data folder, each file
// compiled when the play enters it) and packaged (src.vkd and arc.vkd).

#include <string>

#include "ExampleGame.h"
#include "ManualExamples.h"

namespace manualplay {

enum class GameForm { kInMaking, kPackaged };

// The example's game written and started in `form`.
inline std::string StartIn(ExampleGame& game, GameForm form, const ManualExample& example) {
  return form == GameForm::kPackaged ? game.Start(example) : game.StartInMaking(example);
}

// The form as a test's name ends.
inline std::string FormName(GameForm form) {
  return form == GameForm::kPackaged ? "Packaged" : "InMaking";
}

}  // namespace manualplay
