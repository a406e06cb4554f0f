/*
 * Packs a track's settings and sound name into a save record, reads them back, and prints them as
 * text. The record is a fixed part of kRecordHead bytes followed by the name, which runs to the
 * record's end and so needs no length field. RecordIsWhole guards both readers, SavedPath and
 * SaveDecode.
 */
#include "player/AudioTrack.h"

#include "lib/EncodingLib.h"
#include "lib/KernelLib.h"
#include "lib/MemoryBlock.h"

namespace {

constexpr const char* kAudioTrackBrokenSave = "整合性のないセーブファイルです";

}  // namespace

std::string AudioTrack::SaveEncode() const {
  MemoryBlock record(kRecordHead + Snd->path.size());
  // SaveDecode reads these same offsets, so the two lists must change together, or existing saves
  // load wrong values.
  record.SetBoolean(0, cMute);
  record.SetUInt8(1, uint8_t(cFader));
  record.SetInt32(4, cFOut);
  record.SetInt32(8, cFIn);
  record.SetBoolean(12, cLoop);
  record.SetBoolean(16, fPlay);
  record.SetUInt8(17, uint8_t(fGain));
  record.SetString(kRecordHead, Snd->path);
  return EncodingLib::EnSave(record);
}

std::string AudioTrack::PathOf(const MemoryBlock& record) {
  // A record of 30 bytes leaves 30 - 24 = 6 for the name. The record must hold the fixed part,
  // which the callers check first.
  return record.StringValue(kRecordHead, record.Size() - kRecordHead);
}

std::string AudioTrack::SavedPath(std::string_view container) {
  return RecordIsWhole(container) ? PathOf(EncodingLib::EnLoad(container)) : "";
}

bool AudioTrack::RecordIsWhole(std::string_view container) {
  // A record too short for its fixed part is refused like one that fails its sum.
  const MemoryBlock record = EncodingLib::EnLoad(container);
  return record && record.Has(0, kRecordHead);
}

std::string AudioTrack::SaveDecode(std::string_view container) {
  if (!RecordIsWhole(container)) return kAudioTrackBrokenSave;
  const MemoryBlock record = EncodingLib::EnLoad(container);
  // The name goes into the AudioFile the track already holds, so whoever shares that pointer sees
  // it change too.
  Snd->path = PathOf(record);
  cMute = record.BooleanValue(0);
  cFader = record.UInt8Value(1);
  cFOut = record.Int32Value(4);
  cFIn = record.Int32Value(8);
  cLoop = record.BooleanValue(12);
  fPlay = record.BooleanValue(16);
  fGain = record.UInt8Value(17);
  return "";
}

void AudioTrack::Destructor() {
  Snd->Close();
  // An empty record instead of null, because SaveEncode and Profile use Snd without a check.
  Snd = std::make_shared<AudioFile>();
}

std::string AudioTrack::Profile() const {
  const char* eol = "\n";
  std::string text;
  // Appended piece by piece: GCC 12 misreads a literal joined to a std::string here.
  const auto line = [&text, eol](const char* label, const std::string& value) {
    text += label;
    text += value;
    text += eol;
  };
  text += "【トラック設定】";
  text += eol;
  line("Looping  : ", KernelLib::BtoS(cLoop));
  line("Stop.Fade: ", std::to_string(cFOut));
  line("Play.Fade: ", std::to_string(cFIn));
  line("音量　　 : ", std::to_string(cFader));
  line("ミュート : ", KernelLib::BtoS(cMute));
  text += eol;
  text += "【再生状態】";
  text += eol;
  line("ファイル: ", Snd->path);
  line("再生中　: ", KernelLib::BtoS(fPlay));
  line("IDv1    : ", Snd->IDv1);
  text += eol;
  return text;
}
