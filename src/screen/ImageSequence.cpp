/*
 * Keeps a layer's frames and picks the one to draw. OffScreenLib builds a new frame, Append has it
 * refreshed, and AddMade stores it and moves Idx to it. A failed build returns its message before
 * Pct or Idx is touched. Drawing goes through Current, which checks Idx because it is public and
 * can be set apart from the frames.
 */
#include "screen/ImageSequence.h"

#include <optional>
#include <utility>

#include "screen/OffScreenLib.h"

void ImageSequence::Clear() {
  Pct.clear();
  Idx = -1;
}

// The size is made signed before the subtraction, so an empty list gives -1.
int32_t ImageSequence::iMax() const { return int32_t(Pct.size()) - 1; }

int32_t ImageSequence::Width() const { return Pct.empty() ? 0 : Pct[0].pRaw.Width(); }

int32_t ImageSequence::Height() const { return Pct.empty() ? 0 : Pct[0].pRaw.Height(); }

std::string ImageSequence::AddImg(const platform::Picture& picture, std::string_view name,
                                  bool masked) {
  std::optional<PictureEx> frame = OffScreenLib::EPLoad(picture, name, masked);
  if (!frame) return "画像メモリ確保失敗(ImageSeq.AddImage:" + std::string(name) + ")";
  return Append(std::move(*frame));
}

std::string ImageSequence::AddRect(int32_t w, int32_t h, bool masked) {
  return AddRect(w, h, masked, Opa);
}

std::string ImageSequence::AddRect(int32_t w, int32_t h, bool masked, int32_t grey) {
  std::optional<PictureEx> frame = OffScreenLib::EPRect(w, h, masked, grey);
  if (!frame) {
    return "画像メモリ確保失敗(ImageSeq.AddRect:" + std::to_string(w) + "x" + std::to_string(h) +
           ")";
  }
  return Append(std::move(*frame));
}

std::string ImageSequence::Append(PictureEx frame) {
  OffScreenLib::EPRefresh(frame);
  AddMade(std::move(frame));
  return "";
}

void ImageSequence::AddMade(PictureEx frame) {
  Pct.push_back(std::move(frame));
  Idx = iMax();
}

void ImageSequence::FillRect(platform::Color colour, int32_t i) {
  if (i < 0 || i > iMax() || Pct[size_t(i)].pRaw.IsNull()) return;
  OffScreenLib::EPFill(Pct[size_t(i)], colour);
}

const PictureEx* ImageSequence::FileFrame(std::string_view source, std::string_view file) const {
  for (const PictureEx& frame : Pct) {
    if (!frame.IsFileFrame()) continue;
    if (frame.fRaw == source) return &frame;
    // The two leading characters must agree, so an "m:" source never takes an "n:" frame of the
    // same file. Both tests run frame by frame: an earlier match by file wins over a later one by
    // name.
    if (!file.empty() && frame.fFile == file && frame.fRaw.starts_with(source.substr(0, 2))) {
      return &frame;
    }
  }
  return nullptr;
}

const PictureEx* ImageSequence::Current() const {
  if (Idx < 0 || Idx > iMax()) return nullptr;
  return &Pct[size_t(Idx)];
}

const platform::Picture* ImageSequence::GetPic() const {
  const PictureEx* frame = Current();
  if (!frame) return nullptr;
  // The pointer leads into Pct, so it must not be kept across a call that adds or clears frames.
  return frame->pAll.IsNull() ? &frame->pRaw : &frame->pAll;
}
