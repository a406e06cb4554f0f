#pragma once

#include <QRect>
#include <QSize>

#include <set>
#include <vector>

class QWidget;

namespace platform {

class DialogFrame;
class DialogWidget;

// Fits a dialog to the toolkit's font metrics. The places the program gives are those of
// another platform's fonts; where a text does not fit its control, the control grows to the
// right (a wrapping label downwards, a control kept at the right edge to the left), the
// controls after it on its row or below it on its page move aside as one column or one row,
// so that the order and the alignment of the layout stay; the tab panel and the window then
// grow to hold everything with the margins they had.
class DialogFit {
 public:
  explicit DialogFit(DialogWidget& widget);
  void Run();

 private:
  struct Box {
    QWidget* control = nullptr;
    int page = -1;          // -1: the window's own, on every page
    bool edgeBound = false;  // keeps its distances to the right and bottom edges
    bool outside = false;    // beyond the window's edges: a part the window shows later
    bool stretchesAcross = false;  // follows the left and the right edge
    bool stretchesDown = false;    // follows the top and the bottom edge
  };

  Box BoxOf(QWidget* child) const;
  static QSize DeficitOf(QWidget* control);
  void Grow(const Box& box, QSize by);
  // The controls of the same page that come after `old` across (or down): when the grown
  // control would now reach the first of them, all of them move by the same amount.
  void MoveAside(const Box& grown, const QRect& old, bool across);
  std::vector<const Box*> PeersOf(const Box& box, const QRect& old) const;
  void EncloseInPanel(QSize margin);
  QSize EnclosingSize(QSize margin) const;
  QSize PanelMargin() const;
  QSize WindowMargin() const;
  void ResizeWindow(QSize needed);

  DialogWidget& widget_;
  DialogFrame* frame_ = nullptr;  // the anchors of an inspector window; none in a plain dialog
  std::vector<Box> boxes_;
  // The controls the fit grew or moved: only they may make the window grow.
  std::set<const QWidget*> changed_;
};

}  // namespace platform
