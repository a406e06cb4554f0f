#include "platform/Picture.h"

#include <QImage>

namespace platform {

// The image's own key changes at every writing access to its pixels (each such access
// detaches it first), and a new image gets a key no other has had; a changed mask is a new
// image.
Picture::ContentKey Picture::Key() const {
  ContentKey key;
  if (image_) key.Pixels = image_->cacheKey();
  if (mask_) key.Mask = mask_->cacheKey();
  return key;
}

}  // namespace platform
