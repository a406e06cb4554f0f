#pragma once

#include <memory>
#include <string_view>

#include "platform/FolderItem.h"

class QImage;

namespace platform {

// A decoded picture in 32-bit premultiplied ARGB, the form the screen composes with. A
// default-made picture is null: what the openers give when a file is not a picture they read.
// The image itself stays inside the platform layer; the rest of the program sees only this.
class Picture {
 public:
  Picture();
  ~Picture();
  Picture(const Picture& other);
  Picture& operator=(const Picture& other);
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&& other) noexcept;

  // The picture in the file, its format told by its contents and its name's extension.
  static Picture Open(const FolderItem& file);
  // The picture encoded in these bytes, its format told by the contents alone.
  static Picture Load(std::string_view bytes);

  bool IsNull() const;
  int Width() const;
  int Height() const;

 private:
  explicit Picture(const QImage& image);

  // None for a null picture, so that making and moving null pictures allocates nothing.
  std::unique_ptr<QImage> image_;
};

}  // namespace platform
