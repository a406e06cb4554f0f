#pragma once

#include <QDialog>
#include <QMargins>

#include <functional>
#include <vector>

class QEventLoop;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {

// The Qt dialog behind DialogWindow. It holds the controls and turns the window's own events
// into the program's rules: Escape and the close box of a modal dialog press its cancel button
// (nothing without one), the close box of a document window hides it and reports, the text
// view keeps its distances to the edges, and hiding ends the modal wait.
class DialogWidget : public QDialog {
 public:
  explicit DialogWidget(bool document);

  QLabel* icon = nullptr;
  QLabel* staticText = nullptr;
  std::vector<QPushButton*> buttons;
  int cancelButton = -1;
  QLineEdit* edit = nullptr;
  QPlainTextEdit* view = nullptr;
  // The view's distances to the left, top, right and bottom edges; negative is outside.
  QMargins viewMargins;
  // Runs while a modal wait is under way; hiding the window quits it.
  QEventLoop* modalLoop = nullptr;
  // A document window's close box: called from the event loop once the close is over, so
  // that the owner may delete the window.
  std::function<void()> onClosed;

  // Escape, and the platform's other ways of dismissing a dialog.
  void reject() override;
  // Puts the view where its distances to the edges say.
  void PlaceView();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  bool document_;
};

}  // namespace platform
