/*
 * Holds the scenario banks by slot and works on them: it splits opcodes, counts jumps to spot
 * endless loops, scrambles the index, and restores the stashed scenario. Named banks are found in
 * two steps, from the name to a slot number in sList and from there to the bank in Item, so a bank
 * must keep its slot once registered.
 */
#include "vm/ScenarioMgr.h"

#include <charconv>
#include <utility>

#include "files/SrcVkdSub.h"
#include "lib/KernelLib.h"
#include "platform/Md5.h"

namespace {

constexpr size_t kSlotCount = 11;
constexpr size_t kWordSize = 4;

// Wide enough for any offset of the loop, so that an index of 4 GiB or more cannot wrap.
uint32_t KeyWordFor(uint64_t offset) {
  // The longest 64-bit number has 20 digits; to_chars writes no terminator, so the end pointer
  // gives the length.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, offset).ptr;
  const auto digest = platform::Md5Digest(std::string_view(digits, size_t(end - digits)));
  uint32_t word = 0;
  for (size_t j = 0; j < kWordSize; ++j) word |= uint32_t(digest[j]) << (8 * j);
  return word;
}

// The bank in a slot; nullptr for a slot that does not exist or is empty.
ScenBank* SlotBank(const std::vector<std::unique_ptr<ScenBank>>& item, int32_t slot) {
  if (slot < 0 || size_t(slot) >= item.size()) return nullptr;
  return item[size_t(slot)].get();
}

}  // namespace

ScenarioMgr::ScenarioMgr() : Item(kSlotCount) {
  // sMain and sTemp dereference their slots unchecked, so these banks must exist from the start.
  for (size_t slot = 1; slot <= 4; ++slot) Item[slot] = std::make_unique<ScenBank>();
}

void ScenarioMgr::GetCmd(const ScenBank& bank, int32_t i, uint8_t& group, uint8_t& sub) const {
  const uint16_t op = bank.Opcode(i);
  sub = uint8_t(op);
  group = uint8_t(op >> 8);
}

uint16_t ScenarioMgr::GetOp(const ScenBank& bank, int32_t i) const { return bank.Opcode(i); }

uint8_t ScenarioMgr::GetByte(const ScenBank& bank, int32_t i, int32_t off) const {
  return bank.Byte(i, off);
}

bool ScenarioMgr::InfJmp(std::string_view target, int32_t jumps) {
  const bool often = jumpsSinceWait_.Count(target, jumps) > kMaxJumpsBetweenWaits;
  // The sum stands before the "||" so that it advances even when `often` is true. A new target
  // starts at 0, so its 65th single jump in a row makes 64, over the limit of 63.
  if (target == InfJmpAnc) return (InfJmpCnt += jumps) > kMaxRepeatedJumps || often;
  InfJmpCnt = jumps - 1;
  InfJmpAnc = target;
  return often;
}

uint32_t ScenarioMgr::IdxKeyWord(uint32_t offset) { return KeyWordFor(offset); }

std::string ScenarioMgr::EncodeIdx(std::string_view index) {
  std::string out(index);
  for (size_t k = 0; k < out.size(); k += kWordSize) {
    // The key depends on the byte offset alone, never on the data, which is why a second pass
    // restores the input. Six bytes use the keys of 0 and 4, the latter for two bytes.
    const uint32_t key = KeyWordFor(k);
    // A trailing partial word takes only the first bytes of its key.
    for (size_t j = 0; j < kWordSize && k + j < out.size(); ++j) {
      out[k + j] = char(uint8_t(out[k + j]) ^ uint8_t(key >> (8 * j)));
    }
  }
  return out;
}

void ScenarioMgr::SwapTempToMain(const SrcVkdSub& src) {
  ScenBank& main = sMain();
  ScenBank& stash = sTemp();
  main.Dat = KernelLib::MemCopy(stash.Dat);
  main.Idx = KernelLib::MemCopy(stash.Idx);
  main.Lines = std::move(stash.Lines);
  // The labels are decoded from AncBlock, so this must come before the stash is cleared.
  main.Anc = src.AncDecode(stash.AncBlock);
  stash.Dat = {};
  stash.Idx = {};
  stash.AncBlock.clear();
}

void ScenarioMgr::AppendScen(std::unique_ptr<ScenBank> bank) {
  if (!bank || sList.contains(bank->Posix)) return;
  // The size before the push is the new bank's slot, 11 for the first; Posix must be read before
  // the move.
  sList[bank->Posix] = int32_t(Item.size());
  Item.push_back(std::move(bank));
}

ScenBank* ScenarioMgr::GetScen(std::string_view name, std::string& error) {
  const auto found = sList.find(std::string(name));
  ScenBank* bank = found == sList.end() ? nullptr : SlotBank(Item, found->second);
  error = bank ? "" : std::string(name) + "というシナリオがわかりません";
  return bank;
}
