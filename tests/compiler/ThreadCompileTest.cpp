/*
 * Drives compile jobs over scenario files written into a test game's data folder and checks what
 * they report and what they leave in the main bank. A one-file job is given its file in Files and
 * ends with Completed; a packaging run finds its files by a scan, puts setting.txt first and ends
 * with CompletedAll. A run that fails ends with an Error event instead. The last tests reach the
 * compiler through the machine's Jump and MeasureFile. The event record keeps growing across runs,
 * so tests that compare it after an earlier run clear it first.
 */
#include "compiler/ThreadCompile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "compiler/PackageWriter.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace threadcompiletest {

using driver::kCompleteSetting;
using Lines = std::vector<std::string>;

class ThreadCompileTest : public driver::GameFolderFixture {
 protected:
  std::string Tagged(std::string_view body) { return "VlkrUTF8\n" + std::string(body); }
  void WriteSetting(std::string_view extra = {}) {
    Write("setting.txt", Tagged(std::string(kCompleteSetting) + std::string(extra)));
  }
};

// Records what the job asks of the writer; answers its texts.
class RecordingWriter : public PackageWriter {
 public:
  // An empty answer means success, so a writer left as it is lets the run complete; a non-empty
  // one ends the run with that text.
  std::string restoreAnswer, srcAnswer, arcAnswer;
  Lines calls;
  std::string RestoreResourceList() override { return Call("restore", restoreAnswer); }
  std::string SaveSRCD(CompileEvents&) override { return Call("src", srcAnswer); }
  std::string SaveARCD(CompileEvents&) override { return Call("arc", arcAnswer); }

 private:
  std::string Call(const std::string& name, const std::string& answer) {
    calls.push_back(name);
    return answer;
  }
};

TEST_F(ThreadCompileTest, AOneFileRunReportsEachStepAndCompletes) {
  Write("a.txt", Tagged("%a = 1\n"));
  job->Files = {"a.txt"};
  job->RunToEnd();
  EXPECT_EQ(events.lines, (Lines{"SetTrans 0", "SetFiles 0 読み込み: a.txt", "SetTransMax 1",
                                 "SetFiles 0 コンパイル: a.txt", "SetTrans 1", "SetTransMax 1",
                                 "SetTrans 1", "Completed"}));
  EXPECT_FALSE(job->Failed());
  // One assignment of a constant makes these four instructions; the anchor positions expected in
  // later tests count on it.
  EXPECT_EQ(driver::OpcodesOf(Bank()), (std::vector<uint16_t>{0x300F, 0x1010, 0x1011, 0x4000}));
  EXPECT_EQ(MainBank().Anc.at("a.txt@"), 0);
}

TEST_F(ThreadCompileTest, StepReturnsUntilTheFinalEventAndThenStaysDone) {
  Write("a.txt", Tagged("%a = 1; %b = 2\n%c = 3\n"));
  job->Files = {"a.txt"};
  int steps = 0;
  // The call that sends the final event is the one that returns false, so Completed cannot be in
  // the list inside this loop.
  while (job->Step()) {
    ++steps;
    EXPECT_TRUE(events.With("Completed").empty()) << "the final event ends the stepping";
  }
  // The preparation, the file's opening and its three statements; then the final event.
  EXPECT_EQ(steps, 5);
  EXPECT_EQ(events.lines.back(), "Completed");
  EXPECT_FALSE(job->Step());
  EXPECT_EQ(events.With("Completed").size(), 1u);
}

// A text without any tag and a tag with an unknown encoding get different messages. Each case ends
// at the reading step, before any SetTransMax, and the message's second line is the file name.
TEST_F(ThreadCompileTest, FilesThatCannotBeOpenedEndTheRunWithTheirText) {
  struct Case {
    std::string file;
    std::string contents;  // not written when empty
    std::string error;
  };
  const Case cases[] = {
      {"missing.txt", "", "タイプ2のファイルエラーが発生しました\nmissing.txt"},
      {"no/such/dir.txt", "", "タイプ2のファイルエラーが発生しました\nno/such/dir.txt"},
      {"plain.txt", "Hello\n", "シナリオではありません\nplain.txt"},
      {"latin.txt", "VlkrLAT1\nHello\n", "文字コードが解釈できません\nlatin.txt"},
  };
  for (const Case& c : cases) {
    if (!c.contents.empty()) Write(c.file, c.contents);
    events.lines.clear();
    EXPECT_EQ(CompileOne(c.file), c.error) << c.file;
    EXPECT_EQ(events.lines, (Lines{"SetTrans 0", "SetFiles 0 読み込み: " + c.file,
                                   "Error " + c.error}))
        << c.file;
  }
}

// The maximum is the body's line count divided by fifty and rounded up, but at least 1; the tag
// line is not counted. So 50 lines give 1, 51 give 2 and 101 give 3.
TEST_F(ThreadCompileTest, TheLineProgressMovesOncePerFiftyLines) {
  struct Case {
    int lines;
    Lines progress;
  };
  const Case cases[] = {
      {0, {"SetTransMax 1", "SetTransMax 1"}},
      {50, {"SetTransMax 1", "SetTrans 1", "SetTransMax 1"}},
      {51, {"SetTransMax 2", "SetTrans 1", "SetTrans 2", "SetTransMax 1"}},
      {101, {"SetTransMax 3", "SetTrans 1", "SetTrans 2", "SetTrans 3", "SetTransMax 1"}},
  };
  for (const Case& c : cases) {
    std::string body;
    for (int i = 0; i < c.lines; ++i) body += "%v = " + std::to_string(i) + "\n";
    Write("long.txt", Tagged(body));
    events.lines.clear();
    ASSERT_EQ(CompileOne("long.txt"), "") << c.lines;
    // Between the file's opening (SetTrans 0) and its end (SetTrans 1 after SetTransMax 1).
    Lines progress = events.With("SetTrans");
    // The prefix SetTrans also matches SetTransMax, so both are in the list; only the opening and
    // closing entries, the same for every length, are cut off.
    progress.erase(progress.begin());
    progress.pop_back();
    EXPECT_EQ(progress, c.progress) << c.lines;
  }
}

// Without the emptying, a.txt's four instructions would precede b.txt's, and its two anchors,
// a.txt@ and a.txt@x, would make the count 3.
TEST_F(ThreadCompileTest, EachJobStartsFromAnEmptyMainBank) {
  Write("a.txt", Tagged("%a = 1\n@x\n"));
  Write("b.txt", Tagged("%b = 1\n"));
  ASSERT_EQ(CompileOne("a.txt"), "");
  ASSERT_EQ(CompileOne("b.txt"), "");
  EXPECT_EQ(driver::OpcodesOf(Bank()), (std::vector<uint16_t>{0x300F, 0x1010, 0x1011, 0x4000}));
  EXPECT_EQ(MainBank().Anc.size(), 1u);
  EXPECT_EQ(MainBank().Anc.count("b.txt@"), 1u);
}

TEST_F(ThreadCompileTest, APackagingRunScansTheDataFolderDepthFirstInNameOrder) {
  WriteSetting();
  Write("b.txt", Tagged("%b = 1\n"));
  Write("a/2.txt", Tagged("%a2 = 1\n"));
  Write("a/1.scn", "VlkrSJIS\n%a1 = 1\n");   // any name, as long as it is tagged
  Write("a/setting.txt", Tagged("%as = 1\n"));  // only the top one is special
  Write("c.txt", "VlkrPlin\n%c = 1\n");
  Write("notes.txt", "no tag\n");
  Write("VlkrUTF8.txt", "VlkrUTF");  // too short to hold a tag
  Write("z/empty/.keep", "");
  std::unique_ptr<ThreadCompile> run = Package(ThreadCompile::kFullPackage);
  EXPECT_EQ(run->Files, (Lines{"setting.txt", "a/1.scn", "a/2.txt", "a/setting.txt", "b.txt",
                               "c.txt"}));
  EXPECT_EQ(events.With("SetFiles 0 走査中"),
            (Lines{"SetFiles 0 走査中: ", "SetFiles 0 走査中: a/", "SetFiles 0 走査中: z/",
                   "SetFiles 0 走査中: z/empty/"}));
  // The maximum is the last zero-based index: six files give 5, and the single file of the next
  // test gives 0.
  EXPECT_EQ(events.With("SetFilesMax"), Lines{"SetFilesMax 5"});
  EXPECT_EQ(events.With("SetFiles 3 "),
            (Lines{"SetFiles 3 読み込み: a/setting.txt", "SetFiles 3 コンパイル: a/setting.txt"}));
  EXPECT_EQ(events.lines.back(), "CompletedAll");
  // Every file's start is keyed by its path, at the instruction count reached before it.
  const int32_t settingEnd = MainBank().Anc.at("a/1.scn@");
  EXPECT_EQ(MainBank().Anc.at("setting.txt@"), 0);
  EXPECT_EQ(driver::OpcodeOf(Bank()[size_t(settingEnd) - 1]), 0x1000);
  // Each file after setting.txt holds one assignment, four instructions: a/2.txt is the second and
  // starts 4 on, c.txt is the fifth and starts 4 x 4 = 16 on, and the bank ends at 20.
  EXPECT_EQ(MainBank().Anc.at("a/2.txt@"), settingEnd + 4);
  EXPECT_EQ(MainBank().Anc.at("c.txt@"), settingEnd + 16);
  EXPECT_EQ(MainBank().Count(), settingEnd + 20);
}

TEST_F(ThreadCompileTest, ADataFolderWithOnlySettingTxtCompilesOneFile) {
  WriteSetting();
  std::unique_ptr<ThreadCompile> run = Package(ThreadCompile::kScenarioPackage);
  EXPECT_EQ(run->Files, Lines{"setting.txt"});
  EXPECT_EQ(events.With("SetFilesMax"), Lines{"SetFilesMax 0"});
  EXPECT_EQ(events.lines.back(), "CompletedAll");
  EXPECT_EQ(driver::OpcodeOf(Bank().back()), 0x1000);
}

// The scan passes over other untagged files, but setting.txt is listed regardless, so its missing
// tag becomes an error. It is written directly because WriteSetting would add the tag.
TEST_F(ThreadCompileTest, AnUntaggedSettingTxtIsStillCompiledFirst) {
  Write("setting.txt", std::string(kCompleteSetting));
  Write("a.txt", Tagged("%a = 1\n"));
  std::unique_ptr<ThreadCompile> run = Package(ThreadCompile::kFullPackage);
  EXPECT_EQ(run->ErrorText(), "シナリオではありません\nsetting.txt");
  EXPECT_TRUE(events.With("SetFiles 1").empty());
}

// Errors are gathered to the end of a file and only then stop the run: both bad lines of a.txt are
// in one text, each with its line number and source, and index 2, b.txt, never starts.
TEST_F(ThreadCompileTest, AnErrorInTheSecondFileStopsBeforeTheThirdAndWritesNoPackage) {
  WriteSetting();
  Write("a.txt", Tagged("%a = (1\n%ok = 1\n%b = (2\n"));
  Write("b.txt", Tagged("%never = 1\n"));
  RecordingWriter writer;
  std::unique_ptr<ThreadCompile> run = Package(ThreadCompile::kFullPackage, &writer);
  const std::string error =
      "[2行目] 数式の括弧の数が合いません\n%a = (1\n\n[4行目] 数式の括弧の数が合いません\n%b = (2\n\n";
  EXPECT_EQ(run->ErrorText(), error);
  EXPECT_EQ(events.lines.back(), "Error " + error);
  EXPECT_TRUE(events.With("SetFiles 2").empty());
  EXPECT_TRUE(events.With("Completed").empty());
  EXPECT_TRUE(writer.calls.empty());
  // setting.txt and the good line of a.txt are in the bank; b.txt was never read.
  EXPECT_EQ(MainBank().Anc.count("setting.txt@"), 1u);
  EXPECT_EQ(driver::OpcodesOf(Bank()).back(), 0x4000);
  EXPECT_EQ(vm.cV.vIndex("%never", false), -1);
}

// A full package asks for src and then arc; a scenario package asks for src alone but has the
// resource list restored first. A failed src ends the run, so arc is not asked for.
TEST_F(ThreadCompileTest, ThePackageWriterRunsAfterTheLastFileForItsMode) {
  struct Case {
    int32_t mode;
    std::string srcAnswer;
    Lines calls;
    std::string last;
  };
  const Case cases[] = {
      {ThreadCompile::kScenarioPackage, "", {"restore", "src"}, "CompletedAll"},
      {ThreadCompile::kFullPackage, "", {"src", "arc"}, "CompletedAll"},
      {ThreadCompile::kFullPackage, "書込失敗", {"src"}, "Error 書込失敗"},
  };
  WriteSetting();
  for (const Case& c : cases) {
    RecordingWriter writer;
    writer.srcAnswer = c.srcAnswer;
    events.lines.clear();
    Package(c.mode, &writer);
    EXPECT_EQ(writer.calls, c.calls) << c.mode;
    EXPECT_EQ(events.lines.back(), c.last) << c.mode;
  }
}

// The restore comes before even the folder scan: no SetFiles line precedes the error, and src is
// not asked for.
TEST_F(ThreadCompileTest, AResourceListThatCannotBeRestoredStopsBeforeAnyFile) {
  WriteSetting();
  RecordingWriter writer;
  writer.restoreAnswer = "異常なsrc.vkdです";
  Package(ThreadCompile::kScenarioPackage, &writer);
  EXPECT_EQ(writer.calls, Lines{"restore"});
  EXPECT_EQ(events.lines, Lines{"Error 異常なsrc.vkdです"});
}

TEST_F(ThreadCompileTest, ExtensionsSetBySettingTxtStayForLaterOneFileCompiles) {
  // Before any format statement, names are used as written.
  const std::string button = Tagged("*selectbutton.set = pic:%a = 1\n");
  Write("a.txt", button);
  ASSERT_EQ(CompileOne("a.txt"), "");
  EXPECT_EQ(files.Arc.Index("pic"), 1);
  // A packaging compile of setting.txt alone sets the extension ...
  ASSERT_TRUE(std::filesystem::remove(dir.Path() / "data" / "a.txt"));
  WriteSetting("*format.image = png\n");
  ASSERT_EQ(Package(ThreadCompile::kFullPackage)->ErrorText(), "");
  // The index is still 0 because a.txt is gone from the folder and nothing in this run used the
  // picture. The later compile adds pic.png as 2, after pic at 1.
  EXPECT_EQ(files.Arc.Index("pic.png"), 0);
  // ... which a later one-file compile that does not read setting.txt still applies.
  Write("a.txt", button);
  ASSERT_EQ(CompileOne("a.txt"), "");
  EXPECT_EQ(files.Arc.Index("pic.png"), 2);
}

TEST_F(ThreadCompileTest, AJobThatWasNotPreparedEndsWithTheGeneratorText) {
  DevelopMgr packaged;  // a manager without development-mode parts
  ThreadCompile run(packaged, events);
  EXPECT_EQ(run.Init(), "クラス初期化失敗(Compile.New:CodeGenerator)");
  run.Files = {"a.txt"};
  run.RunToEnd();
  EXPECT_EQ(events.lines, Lines{"Error クラス初期化失敗(Compile.New:CodeGenerator)"});
}

// The job is made after the machine is taken away. The check comes before the reading step: no
// SetFiles event is sent and no integer variable is registered.
TEST_F(ThreadCompileTest, WithoutARunningMachineNoFileIsRead) {
  Write("a.txt", Tagged("%a = 1\n"));
  Globals::CPU = nullptr;
  std::unique_ptr<ThreadCompile> run = NewJob();
  run->Files = {"a.txt"};
  run->RunToEnd();
  EXPECT_EQ(events.lines, Lines{"Error クラス初期化失敗(CompileMain:CPU.Ancor)"});
  EXPECT_TRUE(vm.cV.IntKeys().empty());
}

// The position is an instruction number: @there follows one assignment, so it is 4, and a jump
// without an anchor goes to the file's start. When the compile fails, the jump answers just cErr
// and the listener gets the full text.
TEST_F(ThreadCompileTest, ADevelopmentJumpCompilesTheTargetFileFirst) {
  Write("a.txt", Tagged("%a = 1\n@there\n%b = 2\n"));
  Write("bad.txt", Tagged("%c = (1\n"));
  dev.InstallJumpCompiler(vm, events);
  ASSERT_EQ(vm.Jump("a.txt@there"), "");
  EXPECT_EQ(vm.tLine, 4);
  EXPECT_EQ(events.lines.back(), "Completed");
  ASSERT_EQ(vm.Jump("a.txt"), "");
  EXPECT_EQ(vm.tLine, 0);
  EXPECT_EQ(vm.Jump("bad.txt"), "cErr");
  EXPECT_EQ(events.lines.back(), "Error [2行目] 数式の括弧の数が合いません\n%c = (1\n\n");
}

// A load places a save of another file by compiling that file aside: the running bank and
// position stay, and a failure opens no window (no event reaches the development listener).
TEST_F(ThreadCompileTest, AFileCompiledAsideLeavesTheRunningBankAndShowsNothing) {
  Write("a.txt", Tagged("%a = 1\n@there\n%b = 2\n"));
  Write("other.txt", Tagged("%o = 1\n@far\n%p = 2\n%q = 3\n"));
  Write("bad.txt", Tagged("%c = (1\n"));
  dev.InstallJumpCompiler(vm, events);
  ASSERT_EQ(vm.Jump("a.txt@there"), "");
  const ScenBank running = vm.SNA.sMain();
  events.lines.clear();
  ScenBank aside;
  ASSERT_EQ(vm.MeasureFile("other.txt", aside), "");
  int32_t first = -1;
  int32_t end = -1;
  ASSERT_TRUE(aside.FileSpan("other.txt", first, end));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(end, aside.Count());
  EXPECT_TRUE(aside.Anc.contains("other.txt@far"));
  EXPECT_NE(vm.MeasureFile("bad.txt", aside), "");
  EXPECT_NE(vm.MeasureFile("missing.txt", aside), "");
  EXPECT_TRUE(events.lines.empty());
  EXPECT_EQ(vm.SNA.sMain().Anc, running.Anc);
  EXPECT_EQ(vm.SNA.sMain().Dat.Bytes(), running.Dat.Bytes());
  EXPECT_EQ(vm.tLine, 4);
}

// A jump to a file that is not there: the message names the file and the line of the jump,
// counted as the compile errors count them (the tag line is line 1, comments and blank lines
// count), whichever file and statement of a joined line asked for it.
TEST_F(ThreadCompileTest, AJumpToAMissingFileNamesTheFileAndTheLineOfTheJump) {
  struct Case {
    std::string file;
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"a.txt", "%a = 1\n\n# note\n*jmp = nofile\n",
       "タイプ2のファイルエラーが発生しました\nnofile\nジャンプ元: a.txt [5行目]"},
      {"sub/b.txt", "@top\n%a = 1; *jmp = gone/x.txt@far\n",
       "タイプ2のファイルエラーが発生しました\ngone/x.txt\nジャンプ元: sub/b.txt [3行目]"},
  };
  dev.InstallJumpCompiler(vm, events);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Write(c.file, Tagged(c.text));
    // The file with the bad jump compiles and is entered without error; the missing target is
    // found only when the jump statement runs.
    ASSERT_EQ(vm.Jump(c.file), "");
    vm.yErr.clear();
    for (int step = 0; step < 100 && vm.mCore();) ++step;
    EXPECT_EQ(vm.yErr, "cErr");
    EXPECT_EQ(events.lines.back(), "Error " + c.error);
  }
}

}  // namespace threadcompiletest
}  // namespace
