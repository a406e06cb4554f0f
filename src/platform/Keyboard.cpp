#include "platform/Keyboard.h"

#include <QGuiApplication>

namespace platform {

bool ShiftKeyDown() {
  if (QGuiApplication::instance() == nullptr) return false;
  return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

}  // namespace platform
