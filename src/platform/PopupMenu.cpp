#include "platform/PopupMenu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include "platform/ModalWait.h"

namespace platform {

std::string PopupMenu::Popup() const {
  if (WhenPopup) return WhenPopup(rows_);
  if (ModalWait::Refused()) return std::string();
  QMenu menu;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const std::string& row = rows_[i];
    if (row == kSeparator) {
      menu.addSeparator();
      continue;
    }
    // The row is told by its index: a style may add accelerator marks to the shown text.
    QAction* action = menu.addAction(QString::fromUtf8(row.data(), qsizetype(row.size())));
    action->setData(qulonglong(i));
    action->setCheckable(checks_[i] != Check::None);
    action->setChecked(checks_[i] == Check::On);
  }
  const ModalWait wait([&menu] { menu.close(); });
  const QAction* chosen = menu.exec(QCursor::pos());
  if (!chosen) return std::string();
  return rows_[size_t(chosen->data().toULongLong())];
}

}  // namespace platform
