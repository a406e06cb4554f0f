// Where a loaded save resumes: each mark's rule for placing the saved point in the bank that
// the load resumes in, checked before the load leaves the scene.

#include "files/SaveLocal.h"

#include "app/Globals.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "files/SrcVkdSub.h"
#include "vm/VirtualMachine.h"

namespace {

// The span of `file` in `bank`; false when the bank holds no such file.
bool SpanOf(const ScenBank& bank, const std::string& file, int32_t& first, int32_t& end) {
  return !file.empty() && bank.FileSpan(file, first, end);
}

bool SpanOf(const ScenBank& bank, const std::string& file) {
  int32_t first = 0;
  int32_t end = 0;
  return SpanOf(bank, file, first, end);
}

// The bank the play ran in before the game's own save or load screen replaced it: set aside
// while the screen runs (decoded into `aside`), or the running one.
const ScenBank& PlayedBank(VirtualMachine& vm, ScenBank& aside) {
  const ScenBank& stash = vm.SNA.sTemp();
  if (!stash.Dat || stash.AncBlock.empty()) return vm.SNA.sMain();
  aside.Dat = stash.Dat;
  aside.Idx = stash.Idx;
  aside.Anc = SrcVkdSub().AncDecode(stash.AncBlock);
  return aside;
}

}  // namespace

const ScenBank* SaveLocal::ResumeBank(const std::string& file, bool restore, ScenBank& aside) {
  VirtualMachine& vm = *Globals::CPU;
  // The packaged bank holds every file.
  if (FileMgr::Packaged()) return &vm.SNA.sMain();
  // The held play goes back to the compile its point was made in: kept when the play jumped
  // out of it, or set aside for the screen.
  if (restore) return SpanOf(left_, file) ? &left_ : &PlayedBank(vm, aside);
  // Any other development load enters the file as the author left it on disk, whatever bank
  // runs now: compiled once, for the check and for the load.
  if (freshFile_ == file && fresh_.Dat) return &fresh_;
  fresh_.Clear();
  freshFile_.clear();
  if (!vm.MeasureFile || !vm.MeasureFile(file, fresh_).empty()) return nullptr;
  freshFile_ = file;
  return &fresh_;
}

void SaveLocal::GiveBankBack(VirtualMachine& vm) {
  if (placeAt_ >= 0 && SpanOf(left_, place_.file)) {
    // The play resumes in the file it had left: the screen's stash holds the one it ran in
    // since, which it enters again by its own jump.
    vm.SNA.sMain() = std::move(left_);
    vm.SNA.sTemp().Clear();
  } else {
    vm.SNA.SwapTempToMain(Globals::DSK ? Globals::DSK->Src : SrcVkdSub());
  }
  left_.Clear();
}

std::string SaveLocal::PlaceInFile(const SavedPoint& saved, SavePlace& place, bool restore) {
  // A point counted from its file with a digest that cannot be placed there was made with
  // another shape of the scenario; an older save's point is merely outside.
  const bool opcodesOnly = saved.form == SaveForm::kFromFileOpcodes;
  const bool digested = opcodesOnly || saved.form == SaveForm::kFromFile;
  const std::string misplaced(digested ? kChangedReason : kOutsideReason);
  if (place.file.empty()) return misplaced;
  ScenBank aside;
  const ScenBank* bank = ResumeBank(place.file, restore, aside);
  if (!bank) return std::string(kUnmeasuredReason);
  if (!SavePlace::Holds(*bank, place.file, saved.line, place.first)) return misplaced;
  place.line = saved.line;
  place.digest = SavePlace::DigestAt(*bank, place.first, place.line);
  const uint16_t digest =
      opcodesOnly ? SavePlace::OpDigestAt(*bank, place.first, place.line) : place.digest;
  if (digested && digest != saved.digest) return misplaced;
  return "";
}

std::string SaveLocal::PlaceInBank(const SavedPoint& saved, SavePlace& place) const {
  // Counted over the whole compiled scenario, it must lie inside the file it names too: a
  // development save without its mark counted from its file and would land on another page.
  const ScenBank& bank = Globals::CPU->SNA.sMain();
  int32_t end = 0;
  if (!SpanOf(bank, place.file, place.first, end) || saved.line < place.first ||
      saved.line >= end) {
    return std::string(kOutsideReason);
  }
  place.line = saved.line - place.first;
  place.digest = SavePlace::DigestAt(bank, place.first, place.line);
  return "";
}

std::string SaveLocal::PlaceAtStart(SavePlace& place, bool restore) {
  // The configuration part has run before any save could be made and is not run again: the
  // game goes on where the configuration part left it, at the start file's entry, as saves
  // made before the start file's first page now resume.
  const std::string key =
      VirtualMachine::AnchorKey(Globals::RAM ? Globals::RAM->FILE->Start : std::string());
  place.file = key.substr(0, key.find('@'));
  ScenBank aside;
  const ScenBank* bank = ResumeBank(place.file, restore, aside);
  if (!bank) return std::string(kUnmeasuredReason);
  int32_t end = 0;
  const auto entry = bank->Anc.find(key);
  if (!SpanOf(*bank, place.file, place.first, end) || entry == bank->Anc.end() ||
      entry->second < place.first || entry->second >= end) {
    return std::string(kChangedReason);
  }
  place.line = entry->second - place.first;
  place.digest = SavePlace::DigestAt(*bank, place.first, place.line);
  return "";
}
