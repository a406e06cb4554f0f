#include "codegen/CplCmd.h"

#include "compiler/LexerCmd.h"

namespace {

constexpr std::string_view kMemberError = "文法エラー（ドット以降）";
constexpr std::string_view kClassError = "文法エラー";

enum class Operand { None, Int, Bool, Item };

// One member of the audio classes. Every opcode is that of track 0; a track adds its
// number, so one record kind serves music, sound effects and sounds alike. A member with a
// `bare` opcode writes that record instead when the line has no attribute at all.
struct Member {
  std::string_view name;
  int32_t op;
  Operand operand;
  int32_t bare;
};

constexpr Member kMembers[] = {
    {"load", Opcodes::kBgmLoad, Operand::Item, Opcodes::kAudioClear},
    {"play", Opcodes::kBgmPlay, Operand::None, 0},
    {"stop", Opcodes::kBgmFadeOut, Operand::Int, Opcodes::kBgmStop},
    {"clear", Opcodes::kAudioClear, Operand::None, 0},
    {"volume", Opcodes::kAudioVolume, Operand::Int, 0},
    {"looping", Opcodes::kAudioLooping, Operand::Bool, 0},
    {"stop.fade", Opcodes::kAudioStopFade, Operand::Int, 0},
    {"play.fade", Opcodes::kAudioPlayFade, Operand::Int, 0},
};

constexpr int32_t kMusic = 0;
constexpr int32_t kLastTrack = 2;  // the voice track has no class of its own

std::string Term(CplCmd& gen, Operand operand, std::string_view attr, int32_t track) {
  switch (operand) {
    case Operand::Int: return gen.tInt(attr);
    case Operand::Bool: return gen.tBol(attr);
    case Operand::Item: {
      const FileExtention& ext = gen.Exts();
      return gen.tItm(attr, track == kMusic ? ext.BGM : ext.SND);
    }
    case Operand::None: break;
  }
  return gen.tNil(attr);
}

}  // namespace

std::string CplCmd::mAudio(const LexerCmd& lx, std::string_view statement, int32_t track) {
  // The track becomes part of the opcode: any other number would name another record.
  if (track < kMusic || track > kLastTrack) return std::string(kClassError).append(statement);
  for (const Member& m : kMembers) {
    if (lx.Mtd != m.name) continue;
    if (m.bare != 0 && lx.AtrCnt() < 0) return Block(m.bare + track, tNil(""), true);
    return Block(m.op + track, Term(*this, m.operand, lx.Atr(0), track), true);
  }
  return std::string(kMemberError).append(statement);
}
