// Where a loaded save resumes: each mark's rule for placing the saved point in the bank that
// the load resumes in, checked before the load leaves the scene.

#include "files/SaveLocal.h"

#include "app/Globals.h"
#include "files/FileMgr.h"
#include "files/SrcVkdSub.h"
#include "vm/VirtualMachine.h"

namespace {

// The span of `file` in `bank`; false when the bank holds no such file.
bool SpanOf(const ScenBank& bank, const std::string& file, int32_t& first, int32_t& end) {
  return !file.empty() && bank.FileSpan(file, first, end);
}

// A development run holds one file at a time: the saved file is found in the running bank,
// in the game's bank stashed while a custom load or save screen runs, or else compiled aside
// into `aside`. nullptr when it cannot be compiled.
const ScenBank* DevelopmentBank(VirtualMachine& vm, const std::string& file, ScenBank& aside) {
  int32_t first = 0;
  int32_t end = 0;
  if (SpanOf(vm.SNA.sMain(), file, first, end)) return &vm.SNA.sMain();
  const ScenBank& stash = vm.SNA.sTemp();
  if (stash.Dat && !stash.AncBlock.empty()) {
    aside.Dat = stash.Dat;
    aside.Idx = stash.Idx;
    aside.Anc = SrcVkdSub().AncDecode(stash.AncBlock);
    if (SpanOf(aside, file, first, end)) return &aside;
  }
  aside.Clear();
  if (!vm.MeasureFile || !vm.MeasureFile(file, aside).empty()) return nullptr;
  return &aside;
}

}  // namespace

std::string SaveLocal::PlaceInFile(const SavedPoint& saved, SavePlace& place) const {
  // A point counted from its file with a digest that cannot be placed there was made with
  // another shape of the scenario; an older save's point is merely outside.
  const bool digested = saved.form == SaveForm::kFromFile;
  const std::string misplaced(digested ? kChangedReason : kOutsideReason);
  if (place.file.empty()) return misplaced;
  VirtualMachine& vm = *Globals::CPU;
  ScenBank aside;
  const ScenBank* bank = &vm.SNA.sMain();
  if (!FileMgr::Packaged()) {
    bank = DevelopmentBank(vm, place.file, aside);
    if (!bank) return std::string(kUnmeasuredReason);
  }
  int32_t end = 0;
  if (!SpanOf(*bank, place.file, place.first, end)) return misplaced;
  if (saved.line < 0 || int64_t(place.first) + saved.line >= end) return misplaced;
  place.line = saved.line;
  place.digest = SavePlace::DigestAt(*bank, place.first, place.line);
  if (digested && place.digest != saved.digest) return misplaced;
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
