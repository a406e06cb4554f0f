/*
 * Pairs a painted picture with the Qt widget that displays it, each holding a raw pointer to the
 * other. Whichever is destroyed first clears the other's pointer, so either may outlive its
 * partner. Refresh runs Paint on a clear picture, then hands the widget a copy.
 */
#include "platform/PictureCanvas.h"

#include <vector>

#include "platform/PictureCanvasWidget.h"

namespace platform {

PictureCanvas::PictureCanvas(int width, int height)
    : widget_(nullptr), width_(width), height_(height) {
  widget_ = new PictureCanvasWidget(*this);
  // Qt holds back a hidden widget's resize event until it is shown, so this does not reach Paint
  // during construction.
  widget_->resize(width, height);
}

PictureCanvas::~PictureCanvas() {
  if (!widget_) return;
  // Must come before the delete, whose destructor would otherwise call WidgetGone on this canvas.
  widget_->Forget();
  if (!widget_->parentWidget()) {
    delete widget_;
    return;
  }
  // The window that holds the view deletes it; until then it stands there empty.
  widget_->Image = QImage();
  widget_->hide();
}

void PictureCanvas::WidgetGone() {
  width_ = widget_->width();
  height_ = widget_->height();
  widget_ = nullptr;
}

int PictureCanvas::Width() const { return widget_ ? widget_->width() : width_; }

int PictureCanvas::Height() const { return widget_ ? widget_->height() : height_; }

void PictureCanvas::Refresh() {
  if (widget_) widget_->Image = QImage();
  const int width = Width(), height = Height();
  if (width < 1 || height < 1) {
    shown_ = Picture();
  } else {
    const std::vector<uint8_t> clear(size_t(width) * size_t(height) * 4, 0);
    shown_ = Picture::FromArgb32(width, height, clear.data(), width * 4);
    Paint(shown_);
  }
  if (!widget_) return;
  // This QImage only borrows the pixels of shown_; the copy stays valid when shown_ is replaced.
  widget_->Image = shown_.IsNull() ? QImage()
                                   : QImage(shown_.Bits(), shown_.Width(), shown_.Height(),
                                            shown_.BytesPerLine(),
                                            QImage::Format_ARGB32_Premultiplied)
                                         .copy();
  widget_->update();
}

void PictureCanvas::Paint(Picture&) {}

}  // namespace platform
