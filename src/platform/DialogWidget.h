#pragma once

#include <QDialog>
#include <QMargins>

#include <QImage>

#include <functional>
#include <utility>
#include <vector>

class QEventLoop;
class QTabWidget;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {

// The property of a label that names the widest text it must have room for (a value label
// whose text changes), and that of a label showing a path elided in the middle: the lead
// text and the whole path.
inline constexpr const char* kWidestText = "velkorWidestText";
inline constexpr const char* kPathLead = "velkorPathLead";
inline constexpr const char* kPathWhole = "velkorPathWhole";
inline constexpr const char* kDataText = "velkorDataText";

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
  // Escape closes a document window as its close box does.
  bool escapeCloses = false;
  QLineEdit* edit = nullptr;
  QPlainTextEdit* view = nullptr;
  // The view's distances to the left, top, right and bottom edges; negative is outside.
  QMargins viewMargins;
  // Runs while a modal wait is under way; hiding the window quits it.
  QEventLoop* modalLoop = nullptr;
  // A document window's close box: called from the event loop once the close is over, so
  // that the owner may delete the window.
  std::function<void()> onClosed;

  // The further controls by id: the page each shows on (-1 every page), hidden by the
  // program, and the distances kept to the right and bottom edges (-1 none).
  struct Control {
    QWidget* widget = nullptr;
    int page = -1;
    bool hidden = false;
    int right = -1;
    int bottom = -1;
  };
  std::vector<Control> controls;
  QTabWidget* tabs = nullptr;
  std::vector<std::pair<QImage, QPoint>> pictures;
  std::function<void()> onMousePress;

  // Adds a made control under the next id, placed in window pixels and shown by its page.
  int AddControl(QWidget* control, const QRect& place, int page);

  // Shows the controls of the page shown and hides the others.
  void ShowPage();
  void PlaceAnchored();

  // Escape, and the platform's other ways of dismissing a dialog.
  void reject() override;
  // Puts the view where its distances to the edges say.
  void PlaceView();
  // Grows the controls whose texts are cut, and the window with them (DialogFit).
  void FitTexts();
  // Lays the elided paths out anew for their labels' widths.
  void ElidePaths();
  // A path label's lead (when it has one), a line end and that form of its path.
  static QString LeadAndPath(const QLabel& label, const QString& path);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  bool document_;
};

}  // namespace platform
