#include "compiler/ThreadCompile.h"

#include "app/Globals.h"
#include "compiler/CompileEvents.h"
#include "compiler/DevelopMgr.h"
#include "compiler/IntlCompile.h"
#include "compiler/NewOrNull.h"
#include "compiler/PackageWriter.h"
#include "files/FileMgr.h"
#include "lib/FileLib.h"
#include "lib/StringLib.h"
#include "vm/VirtualMachine.h"

namespace {

constexpr std::string_view kNoGenerator = "クラス初期化失敗(Compile.New:CodeGenerator)";
constexpr std::string_view kNoMainBank = "クラス初期化失敗(CompileMain:CPU.Ancor)";
constexpr std::string_view kReading = "読み込み: ";
constexpr std::string_view kCompiling = "コンパイル: ";
constexpr std::string_view kSettingFile = "setting.txt";
constexpr std::string_view kJumpedFrom = "ジャンプ元: ";

// The file manager's reading of a scenario; a run without a file manager has no data folder.
std::optional<TextFile> OpenText(std::string_view path) {
  if (Globals::DSK == nullptr) {
    FileLib::LastErrorCode = 1;
    return std::nullopt;
  }
  return Globals::DSK->OpenTxt(path);
}

platform::FolderItem DataFolder() {
  return Globals::DSK != nullptr ? Globals::DSK->rArc : platform::FolderItem();
}

// The maximum of a file's line progress: one step per started block of lines, at least one.
int32_t ProgressSteps(const TextFile& file) {
  return int32_t((int64_t(file.Line.size()) - 1) / CplFile::kLinesPerProgress) + 1;
}

}  // namespace

ThreadCompile::ThreadCompile(DevelopMgr& dev, CompileEvents& events)
    : dev_(dev), events_(events) {}

std::string ThreadCompile::Init() {
  if (dev_.Cpl == nullptr || !NewOrNull(dev_.Cpl->xGen)) return std::string(kNoGenerator);
  VirtualMachine* vm = Globals::CPU;
  main_ = vm != nullptr ? &vm->SNA.sMain() : nullptr;
  CplCmd& gen = Gen();
  gen.Variants = &dev_;
  gen.Arc = Globals::DSK != nullptr ? &Globals::DSK->Arc : nullptr;
  gen.MainBank = main_;
  gen.Ext = dev_.Ext.get();
  Tfile.emplace();
  return "";
}

CplCmd& ThreadCompile::Gen() { return dev_.Cpl->Gen(); }

bool ThreadCompile::Step() {
  switch (phase_) {
    case Phase::kStart: Start(); return true;
    case Phase::kScan: Scan(); return true;
    case Phase::kOpen: Open(); return true;
    case Phase::kLines: Lines(); return true;
    case Phase::kPackage: WritePackage(); return true;
    case Phase::kFinish: Finish(); return false;
    case Phase::kDone: break;
  }
  return false;
}

void ThreadCompile::RunToEnd() {
  while (Step()) {
  }
}

void ThreadCompile::Next(Phase phase) { phase_ = err_.empty() ? phase : Phase::kFinish; }

void ThreadCompile::Start() {
  // A job that was never prepared has no generator to compile with.
  const bool prepared = dev_.Cpl != nullptr && dev_.Cpl->xGen != nullptr;
  // Asked before the bank, and with it the lines of its instructions, is emptied.
  if (RunMode == kOneFile && Globals::CPU != nullptr) jumpPlace_ = Globals::CPU->JumpPlace();
  err_ = prepared ? ResetMainBank() : std::string(kNoGenerator);
  if (err_.empty() && RunMode == kScenarioPackage && Package != nullptr) {
    err_ = Package->RestoreResourceList();
  }
  if (err_.empty() && Packaging()) {
    Files.assign(1, std::string(kSettingFile));
    cue_.Start(DataFolder(), events_);
    Next(Phase::kScan);
    return;
  }
  Next(Phase::kOpen);
}

// Each job starts from an empty main bank and then only appends, so no instruction or anchor
// index changes while it runs. Without a running machine there is no bank and no anchor
// table to start from.
std::string ThreadCompile::ResetMainBank() {
  if (main_ == nullptr) return std::string(kNoMainBank);
  main_->Dat = {};
  main_->Idx = {};
  main_->Lines.clear();
  main_->Anc = {};
  return "";
}

void ThreadCompile::Scan() {
  if (cue_.Step(Files, events_)) return;
  events_.SetFilesMax(int32_t(Files.size()) - 1);
  Next(Phase::kOpen);
}

void ThreadCompile::Open() {
  if (file_ >= Files.size()) {
    Next(AfterFiles());
    return;
  }
  OpenFile(Files[file_]);
  Next(Phase::kLines);
}

ThreadCompile::Phase ThreadCompile::AfterFiles() const {
  return Packaging() && Package != nullptr ? Phase::kPackage : Phase::kFinish;
}

void ThreadCompile::OpenFile(const std::string& path) {
  CplCmd& gen = Gen();
  gen.CSc = NewScenario(path);
  events_.SetTrans(0);
  events_.SetFiles(int32_t(file_), std::string(kReading) + path);
  cpl_.reset();
  Tfile = OpenText(path);
  if (!Tfile) {
    err_ = OpenError(path, FileLib::LastErrorCode);
    if (!jumpPlace_.empty()) {
      err_.append(IntlCompile::kLineEnd).append(kJumpedFrom).append(jumpPlace_);
    }
    return;
  }
  gen.IsSettingTxt = Tfile->IsSetting;
  events_.SetTransMax(ProgressSteps(*Tfile));
  events_.SetFiles(int32_t(file_), std::string(kCompiling) + path);
  cpl_.emplace(*dev_.Cpl, *main_, *Tfile, events_);
  err_ = cpl_->Begin();
}

void ThreadCompile::Lines() {
  if (cpl_->Step()) return;
  err_ = cpl_->End();
  ++file_;
  Next(file_ < Files.size() ? Phase::kOpen : AfterFiles());
}

void ThreadCompile::WritePackage() {
  err_ = Package->SaveSRCD(events_);
  if (err_.empty() && RunMode == kFullPackage) err_ = Package->SaveARCD(events_);
  phase_ = Phase::kFinish;
}

void ThreadCompile::Finish() {
  phase_ = Phase::kDone;
  if (!err_.empty()) {
    events_.Error(err_);
  } else if (RunMode <= kOneFile) {
    events_.Completed();
  } else {
    events_.CompletedAll();
  }
}

ScenBank ThreadCompile::NewScenario(std::string_view path) {
  ScenBank bank;
  bank.Posix = std::string(path);
  return bank;
}

std::string ThreadCompile::OpenError(std::string_view path, int32_t code) {
  // The file's path goes on a line of its own below the reason.
  const auto withPath = [path](std::string_view reason) {
    return std::string(reason).append(IntlCompile::kLineEnd).append(path);
  };
  switch (code) {
    case TextFile::kCannotOpen: return IntlCompile::FileNotOpen(path);
    case TextFile::kNotScenario: return withPath("シナリオではありません");
    case TextFile::kUnknownEncoding: return withPath("文字コードが解釈できません");
    default: return withPath("タイプ" + StringLib::StrInt(code) + "のファイルエラーが発生しました");
  }
}
