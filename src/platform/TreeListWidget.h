#pragma once

#include <QTreeWidget>

namespace platform {

class TreeList;

// The Qt side of TreeList: a tree view that tells its owner about focus, double clicks and
// its width, and lets its owner know when Qt deletes it with its window.
class TreeListWidget : public QTreeWidget {
 public:
  explicit TreeListWidget(TreeList& owner);
  ~TreeListWidget() override;

  // The owner is gone first: nothing more is told.
  void Forget() { owner_ = nullptr; }
  TreeList* Owner() const { return owner_; }

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TreeList* owner_;
};

}  // namespace platform
