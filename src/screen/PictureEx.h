#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Picture.h"

// One frame of a layer, a message-window frame or a button state: the picture, its optional
// grey mask (black opaque, white transparent), the source texts that say how they were made,
// and the composite that the compositor draws when the frame has a mask.
//
// A source text is a two-character prefix and a value: "n:" + resource name (the
// whole picture, no mask), "m:" + resource name (picture in the left half, mask in the right
// half) and "f:" + RRGGBB (a plain rectangle of that colour, never a file). Layers save them so
// that their frames can be rebuilt from the resources when a game is loaded.
class PictureEx {
 public:
  // What one saved frame asks of the layer that is being rebuilt.
  struct Source {
    enum class Kind { Fill, Load };
    Kind What = Kind::Load;
    // The frame to fill or to load again.
    int Frame = 0;
    // Fill: the colour.
    platform::Color Colour;
    // Load: the resource name.
    std::string Name;

    friend bool operator==(const Source&, const Source&) = default;
  };

  // The frame's picture, without transparency.
  platform::Picture pRaw;
  // The grey mask of pRaw's size; null when the frame has no mask.
  platform::Picture pAch;
  // How pRaw was made.
  std::string fRaw;
  // How pAch was made; empty when there is no mask or it is not from a file.
  std::string fAch;
  // The file pRaw was loaded from (FileMgr::ResourceIdentity), which frames loaded from
  // other spellings of its name share; empty when not loaded from a file. Not saved.
  std::string fFile;
  // For a frame that flattened the layers ("c:", CombinedLayers): the layers it was composed
  // of, as a save keeps them, so that a load composes it again; empty for every other frame,
  // and for a flattening nested too deep to be kept.
  std::string fLayers;
  // pRaw carrying the mask, sharing pRaw's pixels; null when pRaw is drawn alone. It holds no
  // opacity: a layer's is folded in as the frame is drawn, so one composite serves them all.
  platform::Picture pAll;

  // Lets go of the three pictures and empties the source texts.
  void Clear();
  // Whether the frame was made by loading a file: a named source, and a mask from the same
  // file exactly when the source is masked.
  bool IsFileFrame() const;
};
