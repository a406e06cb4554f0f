#include "player/VKEffectSequence.h"

std::string VKEffectSequence::Init(int32_t width, int32_t height) {
  if (width < 1 || height < 1) return "画像メモリ確保失敗(EffectSeq.Init)";
  Efx = 0;
  return "";
}

void VKEffectSequence::Draw(int32_t n, platform::Picture& target) {
  (void)n;
  if (pEn.IsNull()) return;
  target.Put(pEn, 0, 0, pEn.Width(), pEn.Height(), 0, 0);
}
