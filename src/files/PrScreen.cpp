#include "files/PrScreen.h"

#include <algorithm>
#include <cstdint>

#include "files/RecordBlock.h"

int32_t PrScreen::GetSFXOffset(int32_t n) const {
  if (n < 0) return 0;  // no step comes before the first
  // In 64 bits, so that doubling a huge shake cannot overflow; the first swing of such a shake
  // is held at the widest displacement there is.
  const int64_t d = 2 * int64_t(SFXShake) / (int64_t(n) + 1);
  return int32_t(std::clamp<int64_t>(n % 2 == 1 ? d : -d, INT32_MIN, INT32_MAX));
}

std::string PrScreen::SaveEnc() const {
  RecordBlock b;
  b.PutUInt8(DrawEffRate);
  b.PutBoolean(BackMask);
  b.PutUInt16(SFXShake);
  b.PutBoolean(SFXDirection);
  b.PutZeros(1);
  b.PutUInt16(SFXFlash);
  b.PutColor(SFXColor);
  for (int32_t o : SelOpacity) b.PutUInt8(o);
  b.PutColor(SelHighLight);
  b.PutColor(SelDisabled);
  b.PutZeros(1);
  b.PutUInt8(SelBlink);
  return b.Wrap();
}

std::string PrScreen::SaveDec(std::string_view block) {
  RecordBlock b = RecordBlock::Unwrap(block);
  PrScreen r = *this;
  r.DrawEffRate = b.ReadUInt8();
  r.BackMask = b.ReadBoolean();
  r.SFXShake = KeptShake(b.ReadInt16());
  r.SFXDirection = b.ReadBoolean();
  b.Skip(1);
  r.SFXFlash = KeptFlash(b.ReadInt16());
  r.SFXColor = b.ReadColor();
  for (int32_t& o : r.SelOpacity) o = b.ReadUInt8();
  r.SelHighLight = b.ReadColor();
  r.SelDisabled = b.ReadColor();
  b.Skip(1);
  r.SelBlink = b.ReadUInt8();
  if (!b.Ok()) return std::string(RecordBlock::kDamaged);
  *this = r;
  return "";
}
