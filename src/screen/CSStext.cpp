#include "screen/CSStext.h"

#include "files/RecordBlock.h"

std::string CSStext::SaveEnc() const {
  RecordBlock b;
  b.PutUInt16(fSize);
  b.PutZeros(2);
  b.PutUInt16(fSpacing);
  b.PutUInt16(lHeight);
  b.PutColor(fColor);
  b.PutColor(fShadow);
  b.PutUInt8(fStyle);
  b.PutZeros(1);
  b.PutUInt8(Dir);
  b.PutUInt8(AlignH);
  b.PutUInt8(AlignV);
  b.PutUInt8(lBreak);
  b.PutUInt16(pLeft);
  b.PutUInt16(pTop);
  b.PutUInt16(pRight);
  b.PutUInt16(pBottom);
  return b.Wrap();
}

std::string CSStext::SaveDec(std::string_view block) {
  RecordBlock b = RecordBlock::Unwrap(block);
  CSStext r;
  r.fSize = b.ReadUInt16();
  b.Skip(2);
  r.fSpacing = b.ReadInt16();
  r.lHeight = b.ReadUInt16();
  r.fColor = b.ReadColor();
  r.fShadow = b.ReadColor();
  r.fStyle = b.ReadUInt8();
  b.Skip(1);
  r.Dir = b.ReadUInt8();
  r.AlignH = b.ReadUInt8();
  r.AlignV = b.ReadUInt8();
  r.lBreak = b.ReadUInt8();
  r.pLeft = b.ReadInt16();
  r.pTop = b.ReadInt16();
  r.pRight = b.ReadInt16();
  r.pBottom = b.ReadInt16();
  // A short payload would otherwise leave zeros in the fields it lacks.
  if (!b.Ok()) return std::string(RecordBlock::kDamaged);
  *this = r;
  return "";
}
