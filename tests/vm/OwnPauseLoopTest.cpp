// Loops that pass only the program's own pauses, played on the real main window's clock: the
// moment the compiler puts before a screen or a dialog opens, the fade to the title, the fades
// of a load. None of them shows the player anything the scenario wrote, so a loop through them
// alone is named as an endless loop, within seconds; the same loop with a wait of its own in
// every round runs on. And the save-as line goes on after its dialog wherever it is written.

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "app/App.h"
#include "files/MemoryMgr.h"
#include "platform/FileDialog.h"
#include "player/PresentStatus.h"
#include "support/LoopFixture.h"
#include "support/SaveSupport.h"
#include "support/ScenarioAsm.h"
#include "support/TempDir.h"
#include "vm/Opcodes.h"

namespace {
namespace ownpauselooptest {

using namespace Opcodes;
using asmb::Expr;
using asmb::Num;
using asmb::RawInt;
using asmb::Text;
using platform::FileDialog;
using platform::FolderItem;

using Lines = std::function<void(asmb::Program&)>;

// A scenario file: its name and its lines after the anchor of its first line.
struct File {
  std::string name;
  Lines lines;
};

// The run lines as the compiler writes them: the moment for the window first.
Lines Opens(uint16_t op) {
  return [op](asmb::Program& p) { p.Rec(kWait, Num(2)).Rec(op); };
}
Lines Then(Lines first, Lines second) {
  return [first, second](asmb::Program& p) {
    first(p);
    second(p);
  };
}
Lines Line(uint16_t op, std::string operand = {}) {
  return [op, operand](asmb::Program& p) { p.Rec(op, operand); };
}
Lines Names(uint16_t op, const std::string& file) { return Line(op, Expr(Text(file))); }
const Lines kNothing = [](asmb::Program&) {};
const Lines kStop = Line(kHalt);
// A wait the scenario wrote, of 100 ms, and a page's click wait.
const Lines kOwnWait = Line(kWait, Num(10));
const Lines kPage = Line(kWaitClick, Num(1));
// A fill drawn at once, the save point a load resumes at.
const Lines kFill = Then(Line(kEvalA, Num(0)), Line(kDraw, Num(0)));
const Lines kScreenEnd = Line(kDialogFileEnd);

class OwnPauseLoopTest : public testsupport::LoopFixture {
 protected:
  void SetUp() override {
    LoopFixture::SetUp();
    App::Root = FolderItem(dir.Path());
    DeclareGame();
    testsupport::InstallResumeSection(*ram.SAVE, vm);
    rounds = vm.cV.vIndex("%rounds", true);
  }

  // Counts a round in %rounds.
  Lines Count() const {
    const int32_t index = rounds;
    return [index](asmb::Program& p) {
      p.Rec(kLoadA, RawInt(1)).Rec(kLoadB, RawInt(index)).Rec(kSetInt, Expr(asmb::Int(1)));
    };
  }

  // The game's files, main.txt first, installed as the packaged game holds them (one bank)
  // or as the development run compiles them (one file at each jump), and started.
  void Start(const std::vector<File>& game, bool packaged) {
    NewRun();
    vm.SNA = ScenarioMgr();
    vm.SettingEnded = true;
    vm.cV.vInt[size_t(rounds)] = 0;
    ram.SAVE->BufTemp.clear();
    files.IsVKD = packaged;
    const auto fileLines = [](asmb::Program& p, const File& file) {
      p.Anchor(file.name + "@").Rec(kAnchor, Expr(Text(file.name + "@")));
      file.lines(p);
    };
    asmb::Program all;
    for (const File& file : game) {
      if (packaged || &file == &game.front()) fileLines(all, file);
    }
    vm.CompileFile = [this, game, fileLines](std::string_view name) {
      for (const File& file : game) {
        if (file.name != name) continue;
        asmb::Program p;
        fileLines(p, file);
        p.Into(vm.SNA.sMain());
        return std::string();
      }
      return std::string("no file ") + std::string(name);
    };
    Scenario(all);
    vm.Main();
  }
  // Plays for `seconds` of the game's clock, or until an error ends the run; the player clicks
  // every 100 ms while `clicking` holds.
  void PlayFor(int seconds, const std::function<bool()>& clicking = [] { return false; }) {
    for (int ms = 1; ms <= seconds * 1000 && errors.empty() && !App::Qing; ++ms) {
      TickAfter(1);
      if (ms % 100 == 0 && clicking()) loop.UIClick();
    }
  }
  int32_t Rounds() const { return vm.cV.vInt[size_t(rounds)]; }

  testsupport::TempDir dir;
  int32_t rounds = 0;
};

// The load screen opening itself (also past an anchor and a jump between its lines), two
// screens opening each other, a loop opening a screen that
// only ends itself, the title scenario going to the title and a save loaded again before the
// first page: each named as an endless loop, as its target's, in the first seconds of play, in
// both forms; with a wait of its own written in every round (a page the player clicks, for the
// loop through the screen), each runs on past the rounds that would name it.
TEST_F(OwnPauseLoopTest, ALoopThroughTheProgramsOwnPausesAloneIsNamed) {
  struct Case {
    std::string label;
    std::string target;
    std::function<std::vector<File>(const Lines& wait)> game;
    bool page = false;  // its wait is a page's
  };
  const Lines count = Count();
  const Case cases[] = {
      {"the screen opens itself", "load.txt",
       [&](const Lines& wait) {
         return std::vector<File>{
             {"main.txt", Then(Names(kMenuLoadScenario, "load.txt"),
                               Then(Opens(kMenuLoad), kStop))},
             {"load.txt", Then(count, Then(wait, Then(Opens(kMenuLoad), kScreenEnd)))}};
       }},
      {"the screen opens itself past an anchor and a jump of its own", "load.txt",
       [&](const Lines& wait) {
         return std::vector<File>{
             {"main.txt", Then(Names(kMenuLoadScenario, "load.txt"),
                               Then(Opens(kMenuLoad), kStop))},
             {"load.txt", Then(count, Then(wait, Then(Names(kJump, "load.txt@b"), Then(
                              [](asmb::Program& p) {
                                p.Anchor("load.txt@b").Rec(kAnchor, Expr(Text("load.txt@b")));
                              }, Then(Opens(kMenuLoad), kScreenEnd)))))}};
       }},
      {"two screens open each other", "load.txt",
       [&](const Lines& wait) {
         return std::vector<File>{
             {"main.txt", Then(Names(kMenuLoadScenario, "load.txt"),
                               Then(Names(kMenuSaveScenario, "save.txt"),
                                    Then(Opens(kMenuLoad), kStop)))},
             {"load.txt", Then(count, Then(wait, Then(Opens(kMenuSaveAs), kScreenEnd)))},
             {"save.txt", Then(Opens(kMenuLoad), kScreenEnd)}};
       }},
      {"a loop opens a screen that only ends itself", "load.txt",
       [&](const Lines& wait) {
         return std::vector<File>{
             {"main.txt", Then(Names(kMenuLoadScenario, "load.txt"),
                               Then([](asmb::Program& p) {
                                 p.Anchor("main.txt@l").Rec(kAnchor, Expr(Text("main.txt@l")));
                               }, Then(count, Then(wait, Then(Opens(kMenuLoad),
                                                              Names(kJump, "main.txt@l"))))))},
             // The stand-in of the machine's save section gives back no anchor passed: the
             // jump names its file.
             {"load.txt", kScreenEnd}};
       }, true},
      {"the title goes to the title", "title.txt",
       [&](const Lines& wait) {
         return std::vector<File>{
             {"main.txt", Then(Names(kMenuTitleScenario, "title.txt"),
                               Then(Line(kMenuTitle), kStop))},
             {"title.txt", Then(count, Then(wait, Then(Line(kMenuTitle), kStop)))}};
       }},
      {"a save loaded again before the first page", "q",
       [&](const Lines& wait) {
         return std::vector<File>{
             {"main.txt",
              Then(kFill, Then(count, Then(wait, Then(Line(kSaveLocal, Expr(Text("q"))),
                                                      Then(Line(kLoadLocal, Expr(Text("q"))),
                                                           kStop)))))}};
       }},
  };
  for (const Case& c : cases) {
    for (const bool packaged : {true, false}) {
      for (const bool waits : {false, true}) {
        const std::string label = c.label + (packaged ? ", packaged" : ", development") +
                                  (waits ? ", waiting" : "");
        Start(c.game(!waits ? kNothing : c.page ? kPage : kOwnWait), packaged);
        PlayFor(waits ? 40 : 10, [&] { return waits && c.page; });
        if (waits) {
          EXPECT_TRUE(errors.empty()) << label << ": " << errors[0];
          // More rounds than a loop is allowed without a wait, however it counts.
          EXPECT_GT(Rounds(), 65) << label;
        } else {
          EXPECT_EQ(errors, std::vector<std::string>{c.target + " へ無限ループのようです"})
              << label << ", after " << Rounds() << " rounds";
        }
      }
    }
  }
}

// A dialog the scenario opens is a wait for the player: a loop that opens the save or load
// dialog or the preferences at every round runs on, in both forms.
TEST_F(OwnPauseLoopTest, ALoopThatOpensADialogAtEveryRoundRunsOn) {
  int dialogs = 0;
  FileDialog::WhenShown = [&dialogs](const FileDialog::Request&) {
    ++dialogs;
    return FolderItem();
  };
  ram.MENU->OpenPrefs = [&dialogs] { ++dialogs; };
  const std::pair<uint16_t, std::string> commands[] = {
      {kMenuSaveAs, "save as"}, {kMenuLoad, "load"}, {kMenuPrefs, "preferences"}};
  for (const auto& [op, name] : commands) {
    for (const bool packaged : {true, false}) {
      const std::string label = name + (packaged ? ", packaged" : ", development");
      dialogs = 0;
      Start({{"main.txt", [&](asmb::Program& p) {
                p.Anchor("main.txt@a").Rec(kAnchor, Expr(Text("main.txt@a")));
                Count()(p);
                Opens(op)(p);
                p.Rec(kJump, Expr(Text("@a")));
              }}},
            packaged);
      PlayFor(5);
      EXPECT_TRUE(errors.empty()) << label << ": " << errors[0];
      EXPECT_GT(dialogs, 65) << label;
    }
  }
}

// The save-as line goes on after its dialog, cancelled or saved, wherever it is written: the
// first line, after a wait, after a transition, after a page's click wait, as the title
// scenario's first line and as the game's own load screen's first line; in both forms.
TEST_F(OwnPauseLoopTest, TheSaveAsLineGoesOnAfterItsDialog) {
  struct Case {
    std::string label;
    std::function<std::vector<File>(const Lines& saveAs)> game;
    bool click = false;
  };
  const Lines after = Then(Count(), kStop);
  const Lines transition = Then(Line(kEvalA, Num(30)), Line(kDraw, Num(1)));
  const Case cases[] = {
      {"the first line", [&](const Lines& saveAs) {
         return std::vector<File>{{"main.txt", Then(saveAs, after)}};
       }},
      {"after a wait", [&](const Lines& saveAs) {
         return std::vector<File>{{"main.txt", Then(kOwnWait, Then(saveAs, after))}};
       }},
      {"after a transition", [&](const Lines& saveAs) {
         return std::vector<File>{{"main.txt", Then(transition, Then(saveAs, after))}};
       }},
      {"after a page's click wait", [&](const Lines& saveAs) {
         return std::vector<File>{
             {"main.txt", Then(Line(kWaitClick, Num(1)), Then(saveAs, after))}};
       }, true},
      {"the title's first line", [&](const Lines& saveAs) {
         return std::vector<File>{
             {"main.txt", Then(Names(kMenuTitleScenario, "title.txt"),
                               Then(Line(kMenuTitle), kStop))},
             {"title.txt", Then(saveAs, after)}};
       }},
      {"the load screen's first line", [&](const Lines& saveAs) {
         return std::vector<File>{
             {"main.txt", Then(Names(kMenuLoadScenario, "load.txt"),
                               Then(Opens(kMenuLoad), kStop))},
             {"load.txt", Then(saveAs, after)}};
       }},
  };
  const FolderItem chosen(dir.Path() / "chosen.sav");
  int dialogs = 0;
  for (const Case& c : cases) {
    for (const bool packaged : {true, false}) {
      for (const FolderItem& answer : {FolderItem(), chosen}) {
        const std::string label = c.label + (packaged ? ", packaged" : ", development") +
                                  (answer ? ", saved" : ", cancelled");
        if (chosen.Exists()) chosen.Delete();
        dialogs = 0;
        FileDialog::WhenShown = [&dialogs, answer](const FileDialog::Request&) {
          ++dialogs;
          return answer;
        };
        Start(c.game(Opens(kMenuSaveAs)), packaged);
        // Clicks until the page's wait has gone on to the dialog, none after.
        PlayFor(5, [&] { return c.click && dialogs == 0; });
        EXPECT_TRUE(errors.empty()) << label << ": " << errors[0];
        EXPECT_EQ(dialogs, 1) << label;
        EXPECT_EQ(Rounds(), 1) << label << ": the line after the save-as never ran";
        EXPECT_EQ(chosen.Exists(), bool(answer)) << label;
      }
    }
  }
}

}  // namespace ownpauselooptest
}  // namespace
