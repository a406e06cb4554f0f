/*
 * Prepares a compile job and the window that follows it, for one scenario file or for a whole
 * package. Both ways build the job through PrepareJob, set the file bar, mark the job as running
 * and show the window; the steps themselves are left to RunModal. A packaging compile also copies
 * the running machine's scenario aside first, and RestoreRunningScenario moves it back.
 */
#include "ui/WinCompile.h"

#include "app/App.h"
#include "app/Globals.h"
#include "compiler/DevelopMgr.h"
#include "compiler/PackageFiles.h"
#include "compiler/ThreadCompile.h"
#include "compiler/WholePackage.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "files/PrGameGlobal.h"
#include "vm/VirtualMachine.h"

namespace {

using Place = platform::DialogWindow::Place;

constexpr std::string_view kNoJob = "クラス初期化失敗(Compile.New:CodeGenerator)";
constexpr std::string_view kArcExists = "arc.vkdという名前のファイルが書き出し先に存在します";
constexpr uint32_t kErrorTextRgb = 0xD8D8D8;
constexpr uint32_t kErrorBackRgb = 0x000000;
constexpr uint32_t kCaptionRgb = 0xFF0000;

std::string GameTitle() {
  const MemoryMgr* ram = Globals::RAM;
  return ram != nullptr && ram->GLBL ? ram->GLBL->Title : std::string();
}

}  // namespace

WinCompile::WinCompile() : WinTemplate(platform::DialogWindow::Kind::Modal) {
  CreateControls();
  Open();
}

// Defined here because the header only forward-declares the types its unique_ptr members own, and
// destroying them needs the complete types.
WinCompile::~WinCompile() = default;

void WinCompile::CreateControls() {
  platform::DialogWindow& window = Window();
  window.SetTitle("Velkor: コンパイラ");
  // The full window is square, so the height serves as the width as well.
  window.SetSize(kHeight, kHeight);
  StaticText1 = window.AddLabel(Place{7, 5, 346, 20}, "Status:");
  // The order gives the indexes: this button is kQuit (0), the next kSaveAndQuit (1).
  window.AddButton(Place{80, 370, 100, 20}, "終了");
  window.AddButton(Place{210, 370, 100, 20}, "保存して終了");
  window.SetCancelButton(kQuit);
  window.SetDefaultButton(kSaveAndQuit);
  window.ButtonAction = [this](int index) { PushButton1_Action(index); };
  EditField1 = window.AddTextArea(Place{7, 100, 386, 260}, kErrorTextRgb, kErrorBackRgb);
  Separator1 = window.AddSeparator(Place{0, 72, 400, 4});
  PBarTrans = window.AddProgressBar(Place{90, 50, 303, 12}, 100);
  PBarFiles = window.AddProgressBar(Place{90, 30, 303, 12}, 100);
  platform::DialogTextStyle caption;
  caption.points = 14;
  caption.bold = true;
  caption.align = platform::DialogTextStyle::Align::Center;
  caption.rgb = kCaptionRgb;
  StaticText2 = window.AddLabel(Place{7, 78, 386, 20}, "コンパイルエラー", caption);
}

void WinCompile::Opening() {
  platform::DialogWindow& window = Window();
  window.SetButtonEnabled(kQuit, false);
  // Both buttons stay disabled while the job works, as they also serve as the cancel and default
  // buttons.
  window.SetButtonEnabled(kSaveAndQuit, false);
  // Only the status line and the bars show until an error needs the rest.
  window.SetSize(kHeight, kWorkingHeight);
}

std::string WinCompile::PrepareJob() {
  if (Globals::DEV == nullptr) return std::string(kNoJob);
  // CompileEvents is a private base, so the conversion must happen here inside the class;
  // make_unique could not do it from this object.
  CompileEvents& events = *this;
  Thread1 = std::make_unique<ThreadCompile>(*Globals::DEV, events);
  return Thread1->Init();
}

bool WinCompile::Logged() const {
  return Globals::DEV != nullptr && Globals::DEV->pVKD && Globals::DEV->pVKD->Logged;
}

std::string WinCompile::Compile(const std::string& file) {
  const std::string error = PrepareJob();
  if (!error.empty()) return error;
  Thread1->Files.assign(1, file);
  Window().SetMaximum(PBarFiles, 0);
  Window().SetValue(PBarFiles, 0);
  running_ = true;
  Window().ShowWorking();
  return "";
}

std::string WinCompile::CompileAll(int32_t mode) {
  std::string error = PrepareJob();
  if (!error.empty()) return error;
  // An archive in the way is never replaced: the author removes it knowingly.
  if (App::RootItem("arc.vkd").Exists()) return std::string(kArcExists);
  // The copy has to be taken before tLine is zeroed and the job starts replacing the bank.
  KeepRunningScenario();
  if (Logged()) {
    error = log_.Create(*Globals::DEV->pVKD, GameTitle());
    if (!error.empty()) {
      // Nothing in the machine has changed yet, so dropping the copy is enough and no restore is
      // needed.
      AppScn.reset();
      return error;
    }
  }
  if (Globals::CPU != nullptr) Globals::CPU->tLine = 0;
  // Mode 0 runs as RunMode 1, mode 1 as RunMode 2.
  Thread1->RunMode = mode + 1;
  package_ = std::make_unique<PackageFiles>(*Globals::DEV->pVKD);
  whole_ = std::make_unique<WholePackage>(*package_);
  // The job gets a bare pointer, so whole_ and package_ are members that outlast this call.
  Thread1->Package = whole_.get();
  Window().SetMaximum(PBarFiles, -1);
  running_ = true;
  Window().ShowWorking();
  return "";
}

// Everything the packaging compile replaces in the running machine: the main bank (its
// code, index and anchors), the line counter and the resource list whose numbers the
// running code uses. Without a machine there is nothing to keep.
void WinCompile::KeepRunningScenario() {
  VirtualMachine* vm = Globals::CPU;
  if (vm == nullptr) return;
  AppLin = vm->tLine;
  AppScn.emplace();
  // This is a copy, not a move: the machine keeps its bank until the job replaces it.
  AppScn->bank = vm->SNA.sMain();
  if (Globals::DSK != nullptr) AppScn->resources = Globals::DSK->Arc;
}

void WinCompile::RestoreRunningScenario() {
  VirtualMachine* vm = Globals::CPU;
  // An empty AppScn means nothing was kept or it was already put back, so a second call does
  // nothing.
  if (!AppScn || vm == nullptr) return;
  vm->SNA.sMain() = std::move(AppScn->bank);
  if (Globals::DSK != nullptr) Globals::DSK->Arc = std::move(AppScn->resources);
  AppScn.reset();
  // If the counter stood at 120 when kept, it is 120 again here, although CompileAll had set it to
  // 0.
  vm->tLine = AppLin;
}
