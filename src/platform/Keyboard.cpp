#include "platform/Keyboard.h"

#include <QGuiApplication>

namespace platform {

namespace {

bool ModifierDown(Qt::KeyboardModifier key) {
  if (!QGuiApplication::instance()) return false;
  return QGuiApplication::queryKeyboardModifiers().testFlag(key);
}

}  // namespace

bool Keyboard::AltDown() {
  if (AltForTest) return AltForTest();
  return ModifierDown(Qt::AltModifier);
}

bool Keyboard::ShiftDownAtLastEvent() {
  if (ShiftForTest) return ShiftForTest();
  if (!QGuiApplication::instance()) return false;
  return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool Keyboard::ShiftDown() {
  if (ShiftForTest) return ShiftForTest();
  return ModifierDown(Qt::ShiftModifier);
}

}  // namespace platform
