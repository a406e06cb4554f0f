#include "platform/Keyboard.h"

#include <QGuiApplication>

namespace platform {

bool Keyboard::AltDown() {
  if (AltForTest) return AltForTest();
  return (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier) != 0;
}

}  // namespace platform
