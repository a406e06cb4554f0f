#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/SuperAnime.h"

// A layer's frame animation, which may also start its cycles at random or with the voice.
class LpAnimation : public SuperAnime {
 public:
  int32_t NextRate = 0;   // chance in percent per step that an idle animation starts a cycle
  bool EnaVoice = false;  // the voice is playing
  bool VoiceSync = false; // cycles start only while the voice plays
  int32_t CountLast = -1; // the frame of the previous step
  int32_t Steps = 0;      // 1 forward, -1 backward, 0 idle

  // One step after the frame Idx was shown: an idle animation may start a cycle (by chance,
  // and only while the voice plays when it follows the voice), then Idx moves on; past the
  // last frame a reversing cycle turns, any other ends, and so does a cycle back below frame 0.
  // At the end of a cycle the animation stays enabled only when it loops.
  void NextValue();
  // Lip sync on or off; only an animation that follows the voice reacts, and switching it on
  // starts a forward cycle at the next step.
  void StartLipSync(bool on);

  // The last frame (iMx) as the animation record keeps it: the -1 of a reset on a layer
  // without frames comes back as the highest.
  static constexpr RecordFields::Range kLastFrameRange = RecordFields::kUInt16Range;

  // The 13-byte state record of a save: the settings and the running flags. The position in
  // a cycle and the step clock go into the layer record beside it (LayerMotion).
  static constexpr size_t kRecordSize = 13;
  std::string StEncode() const;
  // Reads such a record into the fields; a shorter one reads as if padded with zeros and
  // bytes beyond the record are ignored.
  void StDecode(std::string_view record);
  // The development window's lines, each ended by a line break.
  std::string Profile() const;

 private:
  void EndCycle();
};
