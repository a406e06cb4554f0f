#include "platform/Keyboard.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputEvent>
#include <QKeyEvent>
#include <QPointer>

namespace platform {

namespace {

bool ModifierDown(Qt::KeyboardModifier key) {
  if (!QGuiApplication::instance()) return false;
  return QGuiApplication::queryKeyboardModifiers().testFlag(key);
}

// Follows Shift through the application's input events. Its state is unknown after a key
// event of Shift itself (X reports the state before the key, and a second Shift key may still
// be held) and after the application became active or inactive (Shift may have changed while
// another program had the keyboard); the other key and pointer events carry the state as it
// is.
class ShiftWatch : public QObject {
 public:
  explicit ShiftWatch(QObject* application) : QObject(application) {
    active_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
    application->installEventFilter(this);
  }

  bool Down() {
    if (!active_ || known_ != Known::Up) return Ask();
    return false;
  }

  bool AsKnown() {
    if (known_ == Known::Unknown) return Ask();
    return known_ == Known::Down;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ApplicationStateChange:
        active_ = static_cast<QApplicationStateChangeEvent*>(event)->applicationState() ==
                  Qt::ApplicationActive;
        known_ = Known::Unknown;
        break;
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift) {
          known_ = Known::Unknown;
          break;
        }
        [[fallthrough]];
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseMove:
      case QEvent::Wheel:
        Take(static_cast<QInputEvent*>(event)->modifiers().testFlag(Qt::ShiftModifier));
        break;
      default: break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  enum class Known { Unknown, Up, Down };

  void Take(bool down) { known_ = down ? Known::Down : Known::Up; }

  bool Ask() {
    const bool down = Keyboard::ShiftQueryForTest ? Keyboard::ShiftQueryForTest()
                                                  : ModifierDown(Qt::ShiftModifier);
    Take(down);
    return down;
  }

  bool active_ = false;
  Known known_ = Known::Unknown;
};

// The watch of the running application, made on first use; it goes with the application.
ShiftWatch* Watch() {
  static QPointer<ShiftWatch> watch;
  QCoreApplication* application = QGuiApplication::instance();
  if (!application) return nullptr;
  if (!watch || watch->parent() != application) watch = new ShiftWatch(application);
  return watch;
}

}  // namespace

bool Keyboard::AltDown() {
  if (AltForTest) return AltForTest();
  return ModifierDown(Qt::AltModifier);
}

bool Keyboard::ShiftDownAtLastEvent() {
  if (ShiftForTest) return ShiftForTest();
  ShiftWatch* watch = Watch();
  return watch && watch->AsKnown();
}

bool Keyboard::ShiftDown() {
  if (ShiftForTest) return ShiftForTest();
  ShiftWatch* watch = Watch();
  return watch && watch->Down();
}

}  // namespace platform
