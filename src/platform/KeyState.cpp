/*
 * Reads Shift from Qt's live modifier query rather than from stored event state.
 */
#include "platform/KeyState.h"

#include <QGuiApplication>

namespace platform {

bool ShiftKeyDown() {
  if (!QGuiApplication::instance()) return false;
  return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

}  // namespace platform
