/*
 * Converts Qt's directory of the executable to a FolderItem, once an application object exists.
 */
#include "platform/ApplicationFolder.h"

#include <QCoreApplication>

namespace platform {

FolderItem ApplicationFolder() {
  if (!QCoreApplication::instance()) return FolderItem();
  return FolderItem(QCoreApplication::applicationDirPath().toStdString());
}

}  // namespace platform
