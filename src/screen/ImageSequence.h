#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Picture.h"
#include "screen/PictureEx.h"

// A layer's frames and the one shown. A frame's composite carries its mask only; the opacity
// is folded in as the frame is drawn, which gives the very pixels of a composite that held it,
// so that one picture shown at any number of opacities is held once.
class ImageSequence {
 public:
  int32_t Opa = 0;  // 0 opaque, 255 invisible
  std::vector<PictureEx> Pct;
  int32_t Idx = -1;  // the shown frame; -1 none

  // Drops every frame; the opacity stays.
  void Clear();
  // The index of the last frame; -1 without frames.
  int32_t iMax() const;
  // The size of frame 0's picture; 0 without one.
  int32_t Width() const;
  int32_t Height() const;
  // Appends a frame made from the picture (split into image and mask halves when masked) and
  // shows it. "" or "画像メモリ確保失敗(ImageSeq.AddImage:" + name + ")", frames unchanged.
  std::string AddImg(const platform::Picture& picture, std::string_view name, bool masked);
  // Appends a black w by h frame, masked with the grey of the opacity when asked, and shows it.
  // "" or "画像メモリ確保失敗(ImageSeq.AddRect:" + w + "x" + h + ")", frames unchanged.
  std::string AddRect(int32_t w, int32_t h, bool masked);
  // The same with a mask of the grey level given, not that of the opacity.
  std::string AddRect(int32_t w, int32_t h, bool masked, int32_t grey);
  // Appends a frame whose composite is made, and shows it.
  void AddMade(PictureEx frame);
  // Frame i becomes a plain picture of the colour and its own size, keeping its mask; nothing
  // for a frame that does not exist, and the old picture stays when no new one can be made.
  void FillRect(platform::Color colour, int32_t i);
  // What to draw for the shown frame, at the opacity Opa: its composite, else its picture;
  // none without a shown frame (also when an animation restored onto fewer frames points past
  // the last).
  const platform::Picture* GetPic() const;
  // The first frame loaded as the source text says ("m:" or "n:" and the name): by that very
  // name, or masked or not alike from `file` (PictureEx::fFile) by any other; none when no
  // frame was.
  const PictureEx* FileFrame(std::string_view source, std::string_view file) const;
  // The shown frame; none when Idx names no frame.
  const PictureEx* Current() const;
  // The frames' sources as a save keeps them: each frame's fRaw and fAch, all joined by the
  // character 30; "" without frames (ImageSequenceSave.cpp).
  std::string SaveEncFiles() const;

 private:
  std::string Append(PictureEx frame);
};
