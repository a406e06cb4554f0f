#pragma once

#include <QImage>
#include <QWidget>

namespace platform {

class PictureCanvas;

// The Qt side of PictureCanvas: shows the owner's last painting and asks for a new one when
// its size changes.
class PictureCanvasWidget : public QWidget {
 public:
  explicit PictureCanvasWidget(PictureCanvas& owner);
  ~PictureCanvasWidget() override;

  void Forget() { owner_ = nullptr; }
  QImage Image;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  PictureCanvas* owner_;
};

}  // namespace platform
