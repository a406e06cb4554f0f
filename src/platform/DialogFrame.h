#pragma once

#include <QObject>

#include <string>
#include <vector>

class QKeyEvent;
class QMenuBar;
class QWidget;

namespace platform {

class DialogWidget;
class DialogWindow;

// The part of a dialog window that an inspector window adds: it follows the window's size with
// the anchored controls and its menu bar, and reports activation and the keys typed into line
// fields. It lives as a child of the window's widget, made on first use.
class DialogFrame : public QObject {
 public:
  DialogFrame(DialogWindow& owner, DialogWidget& widget);

  // The one frame of that widget, made when missing.
  static DialogFrame& Of(DialogWindow& owner, DialogWidget& widget);

  struct Anchored {
    QWidget* control = nullptr;
    bool left = true, top = true, right = false, bottom = false;
    int leftGap = 0, topGap = 0, rightGap = 0, bottomGap = 0;
  };
  std::vector<Anchored> anchored;
  QMenuBar* menuBar = nullptr;

  void PlaceAll();
  // Takes the distances of the anchored controls to the edges from where they stand now.
  void MeasureGaps();
  void MeasureGaps(Anchored& a) const;
  // Moves every control down by the bar's height; their top distances grow with them.
  void MakeRoomAbove(int height);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool FieldKey(QObject* watched, QEvent* event);
  // The key as its handler sees it: "\r" for Return, "\x03" for Enter, else the typed text.
  static std::string FieldKeyText(const QKeyEvent& key);

  DialogWindow& owner_;
  DialogWidget& widget_;
};

}  // namespace platform
