#pragma once

#include <QTreeView>

namespace platform {

class TreeList;
class TreeListModel;

// The Qt side of TreeList: a view of its flat model that tells its owner about focus, clicks
// on disclosure triangles, double clicks and its width, and lets its owner know when Qt
// deletes it with its window.
class TreeListWidget : public QTreeView {
 public:
  explicit TreeListWidget(TreeList& owner);
  ~TreeListWidget() override;

  // The owner is gone first: nothing more is told.
  void Forget();
  TreeList* Owner() const { return owner_; }
  TreeListModel& Model() const { return *model_; }

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TreeList* owner_;
  TreeListModel* model_;
};

}  // namespace platform
