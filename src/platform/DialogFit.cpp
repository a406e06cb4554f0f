/*
 * Measures how much room each control's text lacks, grows the control and pushes its neighbours
 * aside, then enlarges the tab panel and finally the window. The constructor takes a snapshot of
 * the window's direct children in reading order; Run works through it once, reading live geometry,
 * so a control grows from where earlier moves left it. changed_ collects what was grown or moved
 * and decides whether the window must grow. Run reads the margins before anything moves and has
 * the frame measure its anchors again before the window is resized.
 */
#include "platform/DialogFit.h"

#include <QMenuBar>
#include <QTabWidget>

#include <algorithm>

#include "platform/DialogFrame.h"
#include "platform/DialogTextRoom.h"
#include "platform/DialogWidget.h"

namespace platform {

namespace {

// The gap kept between a grown control and the next one, at most (a narrower gap stays).
constexpr int kMostGap = 8;
constexpr int kLeastGap = 2;
// The margins kept around the controls, within these bounds of what the layout had.
constexpr int kLeastMargin = 4;
constexpr int kMostMargin = 16;

// A gap of 20 becomes 8, one of 5 stays and one of 0 becomes 2.
int Gap(int gap) { return std::clamp(gap, kLeastGap, kMostGap); }

int Margin(int margin) { return std::clamp(margin, kLeastMargin, kMostMargin); }

const std::vector<DialogFrame::Anchored> kNoAnchors;

}  // namespace

DialogFit::DialogFit(DialogWidget& widget)
    : widget_(widget),
      frame_(widget.findChild<DialogFrame*>(QStringLiteral("DialogFrame"),
                                            Qt::FindDirectChildrenOnly)) {
  for (QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Child windows and the menu bar have no place in the layout, so they neither grow nor get
    // pushed.
    if (!child->isWindow() && !qobject_cast<QMenuBar*>(child)) boxes_.push_back(BoxOf(child));
  }
  // Top to bottom, then left to right. The order is fixed here and not renewed after moves;
  // PeersOf hands out pointers into this list, so it must not change during Run.
  std::stable_sort(boxes_.begin(), boxes_.end(), [](const Box& a, const Box& b) {
    const QRect ra = a.control->geometry(), rb = b.control->geometry();
    return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
  });
}

DialogFit::Box DialogFit::BoxOf(QWidget* child) const {
  Box box{child};
  const QRect r = child->geometry();
  // Judged against the window's size before the fit; a control that is pushed past the edge later
  // still counts as inside.
  box.outside = r.left() >= widget_.width() || r.top() >= widget_.height();
  for (const DialogWidget::Control& control : widget_.controls) {
    if (control.widget != child) continue;
    box.page = control.page;
    box.edgeBound = control.right >= 0;
  }
  for (const DialogFrame::Anchored& a : frame_ ? frame_->anchored : kNoAnchors) {
    if (a.control != child) continue;
    box.stretchesAcross = a.left && a.right;
    box.stretchesDown = a.top && a.bottom;
  }
  return box;
}

void DialogFit::Run() {
  // Both margins are read first, because growing controls would use them up.
  const QSize panelMargin = PanelMargin();
  const QSize windowMargin = WindowMargin();
  for (const Box& box : boxes_) {
    const QSize deficit = DeficitOf(box.control);
    if (!deficit.isNull()) Grow(box, deficit);
  }
  // The panel grows before the window is measured, since its new size counts there.
  EncloseInPanel(panelMargin);
  // The controls that follow the edges keep the distances they have now, after the moves.
  if (frame_) frame_->MeasureGaps();
  const QSize needed = EnclosingSize(windowMargin);
  if (needed.width() > widget_.width() || needed.height() > widget_.height()) ResizeWindow(needed);
}

QSize DialogFit::DeficitOf(QWidget* control) {
  QSize deficit(0, 0);
  for (const DialogTextRoom& room : DialogTextRoom::Of(control)) {
    // The larger need wins on each axis separately: (12, 0) and (5, 4) give (12, 4).
    deficit = deficit.expandedTo(room.Deficit());
  }
  return deficit;
}

void DialogFit::Grow(const Box& box, QSize by) {
  const QRect old = box.control->geometry();
  changed_.insert(box.control);
  if (box.edgeBound) {
    // Its right and bottom edges stay put, so the growth goes left and up and nothing is pushed.
    box.control->setGeometry(old.adjusted(-by.width(), -by.height(), 0, 0));
    return;
  }
  box.control->setGeometry(old.adjusted(0, 0, by.width(), by.height()));
  // Both calls get the geometry from before the growth, because a neighbour is found by where the
  // control used to end.
  if (by.width() > 0) MoveAside(box, old, true);
  if (by.height() > 0) MoveAside(box, old, false);
}

std::vector<const DialogFit::Box*> DialogFit::PeersOf(const Box& box, const QRect& old) const {
  std::vector<const Box*> peers;
  for (const Box& other : boxes_) {
    // A control that holds the grown one, such as a strip or a panel, is not in its way.
    if (&other == &box || other.page != box.page || other.edgeBound) continue;
    // Controls on a tab page and the window's own are never peers; growth on a page reaches the
    // latter through EncloseInPanel.
    if (other.control->geometry().contains(old)) continue;
    peers.push_back(&other);
  }
  return peers;
}

void DialogFit::MoveAside(const Box& grown, const QRect& old, bool across) {
  const QRect now = grown.control->geometry();
  const int oldEnd = across ? old.left() + old.width() : old.top() + old.height();
  const int newEnd = across ? now.left() + now.width() : now.top() + now.height();
  const std::vector<const Box*> peers = PeersOf(grown, old);
  auto start = [across](const QRect& r) { return across ? r.left() : r.top(); };
  // The first control in the way: after the old end, on the same row (or column).
  int first = -1;
  for (const Box* peer : peers) {
    const QRect r = peer->control->geometry();
    const bool inLine = across ? r.top() < old.bottom() + 1 && r.bottom() + 1 > old.top()
                               : r.left() < old.right() + 1 && r.right() + 1 > old.left();
    if (inLine && start(r) >= oldEnd && (first < 0 || start(r) < first)) first = start(r);
  }
  if (first < 0) return;
  // With an old end of 100, a neighbour at 105 and a new end of 120, the gap of 5 is kept and the
  // shift is 120 + 5 - 105 = 20. A neighbour at 150 gives 120 + 8 - 150 = -22: there is room, and
  // nothing moves.
  const int shift = newEnd + Gap(first - oldEnd) - first;
  if (shift <= 0) return;
  for (const Box* peer : peers) {
    QWidget* control = peer->control;
    const QRect r = control->geometry();
    // The row served to find the shift; it applies to peers on other rows too, which keeps columns
    // aligned.
    if (start(r) < oldEnd) continue;
    // A control that stretches with the window gives up room at its start; the others move.
    if (across ? peer->stretchesAcross : peer->stretchesDown) {
      // The far edge stays, so this control is not entered in changed_ and does not ask for a
      // wider window.
      control->setGeometry(r.adjusted(across ? shift : 0, across ? 0 : shift, 0, 0));
      continue;
    }
    control->move(control->pos() + (across ? QPoint(shift, 0) : QPoint(0, shift)));
    changed_.insert(control);
  }
}

QSize DialogFit::PanelMargin() const {
  if (!widget_.tabs) return {};
  const QRect panel = widget_.tabs->geometry();
  int right = kMostMargin, bottom = kMostMargin;
  for (const Box& box : boxes_) {
    if (box.page < 0) continue;
    const QRect r = box.control->geometry();
    right = std::min(right, panel.right() - r.right());
    bottom = std::min(bottom, panel.bottom() - r.bottom());
  }
  // The bounds also cover a control that touches or overhangs the panel's edge: 0 or -3 becomes 4.
  return {Margin(right), Margin(bottom)};
}

void DialogFit::EncloseInPanel(QSize margin) {
  if (!widget_.tabs) return;
  const QRect panel = widget_.tabs->geometry();
  int right = panel.right(), bottom = panel.bottom();
  for (const Box& box : boxes_) {
    if (box.page < 0) continue;
    const QRect r = box.control->geometry();
    right = std::max(right, r.right() + margin.width());
    bottom = std::max(bottom, r.bottom() + margin.height());
  }
  const QSize grow(right - panel.right(), bottom - panel.bottom());
  if (grow.isNull()) return;
  for (const Box& box : boxes_) {
    // Going through Grow also pushes the window's own controls beside or below the panel.
    if (box.control == widget_.tabs) Grow(box, grow);
  }
}

QSize DialogFit::WindowMargin() const {
  int right = kMostMargin, bottom = kMostMargin;
  for (const Box& box : boxes_) {
    if (box.outside) continue;
    const QRect r = box.control->geometry();
    right = std::min(right, widget_.width() - 1 - r.right());
    bottom = std::min(bottom, widget_.height() - 1 - r.bottom());
  }
  return {Margin(right), Margin(bottom)};
}

QSize DialogFit::EnclosingSize(QSize margin) const {
  QSize size(0, 0);
  for (const Box& box : boxes_) {
    // Edge-bound controls follow the window, so letting them set its size would be circular.
    if (box.edgeBound || box.outside || !changed_.count(box.control)) continue;
    const QRect r = box.control->geometry();
    size = size.expandedTo(QSize(r.right() + 1 + margin.width(), r.bottom() + 1 + margin.height()));
  }
  return size;
}

void DialogFit::ResizeWindow(QSize needed) {
  const QSize size = needed.expandedTo(widget_.size());
  // Equal limits mean a fixed size, where a plain resize would be held to the old one.
  if (widget_.minimumSize() == widget_.maximumSize()) {
    widget_.setFixedSize(size);
  } else {
    // The window may not be made smaller than its texts need in the direction they grew it.
    QSize least = widget_.minimumSize();
    if (needed.width() > widget_.width()) least.setWidth(std::max(least.width(), needed.width()));
    if (needed.height() > widget_.height()) {
      least.setHeight(std::max(least.height(), needed.height()));
    }
    // The Resize event that follows makes DialogFrame place its anchored controls by the gaps
    // measured in Run.
    widget_.setMinimumSize(least);
    widget_.resize(size);
  }
}

}  // namespace platform
