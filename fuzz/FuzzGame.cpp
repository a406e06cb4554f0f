#include "FuzzGame.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "app/App.h"
#include "app/Globals.h"
#include "app/Random.h"
#include "compiler/CompileEvents.h"
#include "compiler/DevelopMgr.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "platform/Application.h"
#include "platform/DialogWindow.h"
#include "platform/FileDialog.h"
#include "platform/Clock.h"
#include "platform/Keyboard.h"
#include "platform/Mixer.h"
#include "platform/MoviePlayback.h"
#include "platform/PopupMenu.h"
#include "player/PresentStatus.h"
#include "player/AudioMgr.h"
#include "player/WinMain.h"
#include "screen/ControlMgr.h"
#include "screen/ScreenMgr.h"
#include "ui/MenuBars.h"
#include "vm/VirtualMachine.h"

namespace fuzz {

namespace {

// The screen until the configuration part sets the game's own size.
constexpr int32_t kFirstWidth = 64;
constexpr int32_t kFirstHeight = 48;
// The random generator's seed: the same input always plays the same game.
constexpr uint32_t kSeed = 7;
// The game's clock at every reset, in microseconds: any fixed time will do.
constexpr double kStartTime = 1e9;
// A timer run's step is at least a tick of the platform timer.
constexpr double kShortestStep = 1000;
constexpr double kMicroSecondsPerSecond = 1e6;

// The window that, while the game is resumed, makes every display command yield: it does the
// display's own work, then leaves the machine waiting for the next resume, whatever that work
// answered. During the start it answers as the player's window does, so the configuration part
// runs to its end as it would.
class YieldingWindow : public WinMain {
 public:
  bool yielding = false;

  bool mMesText() override { return Yield(WinMain::mMesText()); }
  bool mMesHide() override { return Yield(WinMain::mMesHide()); }
  bool mClick(bool cursor) override { return Yield(WinMain::mClick(cursor)); }
  bool mDraw(int32_t effect, int32_t time, bool useQT) override {
    return Yield(WinMain::mDraw(effect, time, useQT));
  }
  bool mWait(int32_t kind, int32_t value) override { return Yield(WinMain::mWait(kind, value)); }

 private:
  bool Yield(bool done) const { return done && !yielding; }
};

}  // namespace

// Never destroyed: its window must not outlive the application object, which a test program
// owns in its main and destroys before the statics.
FuzzGame& FuzzGame::Get() {
  static FuzzGame* const game = new FuzzGame();
  return *game;
}

FuzzGame::FuzzGame() {
  platform::Mixer::Shared().StopWorker();
  platform::MoviePlayback::Settling = true;
  AnswerEveryDialogByCancel();
  Reset();
  window_ = std::make_unique<YieldingWindow>();
  window_->Width = kFirstWidth;
  window_->Height = kFirstHeight;
  window_->Layout();
  window_->CreateControls();
  Globals::WND = window_.get();
  window_->InstallMenuBar(MenuMain());
  (void)window_->Init();
  window_->SetScreenSize(kFirstWidth, kFirstHeight);
}

// Cancel is the answer that asks nothing more of the game: the dialog is closed by its
// Escape key, its close box, or at last hidden, whichever works first. It is given in place,
// before any event loop runs: a loop would fire the game's own timers and the platform's
// window events after however much time had passed, and the input would play differently
// from one run to the next.
void FuzzGame::AnswerEveryDialogByCancel() {
  platform::DialogWindow::AnswerInPlace = true;
  platform::DialogWindow::WhenModal = [](platform::DialogWindow& window) {
    window.PressKey(platform::DialogWindow::Key::Escape);
    if (window.Visible()) window.PressCloseBox();
    if (window.Visible()) window.Hide();
  };
  platform::DialogWindow::WhenBeep = [] {};
  platform::FileDialog::WhenShown = [](const platform::FileDialog::Request&) {
    return platform::FolderItem();
  };
  platform::PopupMenu::WhenPopup = [](const std::vector<std::string>&) { return std::string(); };
  platform::Keyboard::ShiftForTest = [] { return false; };
  platform::Keyboard::AltForTest = [] { return false; };
  App::ErrorWindow = [this](const std::string& text) { messages_.push_back(text); };
  App::CautionWindow = [this](const std::string& text) { messages_.push_back(text); };
}

void FuzzGame::Reset() {
  Unwire();
  // The players let go of the sounds of the managers about to go.
  if (window_) window_->CloseAll();
  audio_.reset();
  controls_.reset();
  screen_.reset();
  dev_.reset();
  files_.reset();
  ram_.reset();
  vm_.reset();
  App::Qing = false;
  App::GameID = {};
  App::Root = {};
  WinMain::PendingTitle.clear();
  messages_.clear();
  platform::TestClock::Set(kStartTime);
  vm_ = std::make_unique<VirtualMachine>();
  ram_ = std::make_unique<MemoryMgr>();
  files_ = std::make_unique<FileMgr>();
  dev_ = std::make_unique<DevelopMgr>();
  screen_ = std::make_unique<ScreenMgr>();
  controls_ = std::make_unique<ControlMgr>();
  audio_ = std::make_unique<AudioMgr>();
  random_ = std::make_unique<Random>(kSeed);
  ++games_;
  Wire();
  (void)screen_->Init(kFirstWidth, kFirstHeight);
  if (window_) {
    window_->zSeenStared = false;
    // What the window keeps of a game, as a window made anew has it: a start sets the title
    // only where none is, and a load must be seen to give back the title and the panorama's
    // view that a save holds, not find the last game's still there.
    window_->SetTitle("");
    window_->Video1.VRpan = -1;
    window_->Video1.VRTilt = -1;
    // A window made anew is not full screen, and is the active one, taking input: the last
    // game's full screen, or a dialog of it that took the activation along, must not carry
    // over to the next.
    if (window_->FullScr) window_->FullScreenWindow();
    window_->WindowActivate(true);
    window_->SetScreenSize(kFirstWidth, kFirstHeight);
    // The window starts again: a transition engine for the first screen, the status Idle.
    (void)window_->Init();
    // The run of the game that is gone ends without its end, which would act on the new one.
    window_->TIME.Forget();
    ForgetFonts();
  }
}

void FuzzGame::Unwire() {
  Globals::CPU = nullptr;
  Globals::RAM = nullptr;
  Globals::DSK = nullptr;
  Globals::DEV = nullptr;
  Globals::SCR = nullptr;
  Globals::CTL = nullptr;
  Globals::AUD = nullptr;
  Globals::Rndm = nullptr;
}

void FuzzGame::Wire() {
  Globals::CPU = vm_.get();
  Globals::RAM = ram_.get();
  Globals::DSK = files_.get();
  Globals::DEV = dev_.get();
  Globals::SCR = screen_.get();
  Globals::CTL = controls_.get();
  Globals::AUD = audio_.get();
  Globals::Rndm = random_.get();
  Globals::WND = window_.get();
}

std::string FuzzGame::StartPackaged(const std::filesystem::path& root) {
  App::Root = platform::FolderItem(root);
  std::string error = files_->Init(App::Root);
  if (error.empty() && !files_->IsVKD) error = "not a packaged game";
  if (error.empty()) error = files_->LoadSRC();
  return error.empty() ? RunSetting() : error;
}

std::string FuzzGame::StartDevelopment(const std::filesystem::path& root) {
  App::Root = platform::FolderItem(root);
  std::string error = files_->Init(App::Root);
  if (error.empty() && files_->IsVKD) error = "not a development game";
  return error.empty() ? dev_->InitDevMode() : error;
}

std::string FuzzGame::StartInMaking(const std::filesystem::path& root) {
  std::string error = StartDevelopment(root);
  if (!error.empty()) return error;
  if (!compileEvents_) compileEvents_ = std::make_unique<CompileEvents>();
  // Every file is compiled when the play first jumps into it, as the player's start has it.
  dev_->InstallJumpCompiler(*vm_, *compileEvents_);
  error = vm_->Jump("setting.txt");
  return error.empty() ? RunSetting() : error;
}

std::string FuzzGame::RunSetting() {
  vm_->Main();
  if (App::Qing) return "quit in the configuration part";
  vm_->Ini.Load();
  window_->zSeenStared = true;
  return "";
}

void FuzzGame::Resume(int turns, int frames) {
  auto& window = static_cast<YieldingWindow&>(*window_);
  window.yielding = true;
  for (int turn = 0; turn < turns && !App::Qing; ++turn) {
    PlayFrames(frames);
    if (App::Qing) break;
    window.TimerStop();
    window.Status = PresentStatus::Idle;
    vm_->Main();
  }
  window.yielding = false;
}

void FuzzGame::PlayFrames(int frames) {
  SuperTimer& timer = window_->TIME;
  for (int frame = 0; frame < frames && timer.mRunning && !App::Qing; ++frame) Tick();
}

void FuzzGame::Tick() {
  SuperTimer& timer = window_->TIME;
  const double step = timer.mRunning ? std::max(timer.mTickRate, kShortestStep) : kShortestStep;
  platform::TestClock::Advance(step);
  timer.Action();
  StepSounds(step);
}

void FuzzGame::StepSounds(double microSeconds) {
  const double frames = microSeconds * platform::Mixer::kRate / kMicroSecondsPerSecond;
  platform::Mixer::Shared().Step(
      size_t(std::clamp(frames, 1.0, double(platform::Mixer::kDeviceFrames))));
}

void FuzzGame::EndInput() {
  StepSounds(kMicroSecondsPerSecond);
  // A sound that the next input keeps playing starts there from its beginning again, as it
  // would after this input alone: how far it got, and whether it went round, never depends on
  // how many inputs came before.
  if (window_) {
    for (SuparMovPlayer& player : window_->MP1) player.Rewind();
  }
  EndSilentInput();
}

void FuzzGame::EndSilentInput() {
  if (files_) files_->DelTmp();
  ForgetFonts();
  messages_.clear();
  // A dialog shown and hidden, a window resized, leaves window events queued for a loop that
  // never runs here: each input's would pile up for the rest of the run.
  platform::Application::DeliverQueued();
}

void FuzzGame::ForgetFonts() {
  if (window_) window_->ScreenGraphics().ForgetFonts();
}

void FuzzGame::LetGoOfFiles() {
  if (window_) window_->CloseAll();
  if (files_) files_->rTmp.reset();
}

const std::filesystem::path& FuzzGame::Scratch() {
  // Removed with everything in it when the process ends normally.
  struct Folder {
    Folder() {
      std::error_code ec;
      std::string pattern =
          (std::filesystem::temp_directory_path(ec) / "velkor-fuzz-XXXXXX").string();
      if (mkdtemp(pattern.data())) path = pattern;
    }
    ~Folder() {
      std::error_code ec;
      if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
  };
  static const Folder folder;
  return folder.path;
}

bool FuzzGame::WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out);
}

std::string FuzzGame::ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace fuzz
