#include "platform/FileDialog.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QTreeView>

#include "platform/Application.h"
#include "platform/ModalWait.h"

namespace platform {

namespace {

QString ToQt(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

void Prepare(QFileDialog& dialog, const FileDialog::Request& request) {
  dialog.setWindowTitle(ToQt(request.Title));
  dialog.setDirectory(ToQt(request.Folder.AbsolutePath()));
  dialog.setLabelText(QFileDialog::FileName, ToQt(request.Prompt));
  dialog.setNameFilter(ToQt("*." + request.Extension));
  if (request.What == FileDialog::Mode::Save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(ToQt(request.Extension));
    dialog.selectFile(ToQt(request.Suggested));
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
}

// The detail view's columns after the name (size, type, date) take the room their header and
// their entries need: the toolkit sizes them for short English samples, which cuts the
// program's language and its dates. The name column keeps its width.
void FitColumns(QFileDialog& dialog) {
  for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
    QHeaderView* header = view->header();
    for (int column = 1; column < header->count(); ++column) {
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
  }
}

// The folder is read in the background; its entries come in through the event loop. A folder
// that is still not read at the limit leaves the columns as they stand.
void WaitForEntries(const QFileDialog& dialog, const FolderItem& folder) {
  constexpr int kReadLimitMs = 30000;
  constexpr int kPollMs = 10;
  const auto* model = dialog.findChild<QFileSystemModel*>();
  if (!model) return;
  const QModelIndex index = model->index(ToQt(folder.AbsolutePath()));
  QElapsedTimer waited;
  waited.start();
  while (model->rowCount(index) == 0 && waited.elapsed() < kReadLimitMs) {
    Application::RunEventsFor(kPollMs);
  }
  // The views lay the entries out on the next passes of the loop.
  Application::RunEventsFor(5 * kPollMs);
}

}  // namespace

FolderItem FileDialog::Show(const Request& request) {
  if (WhenShown) return WhenShown(request);
  if (ModalWait::Refused()) return {};
  QFileDialog dialog;
  Prepare(dialog, request);
  // The toolkit's own dialog makes its views only on the way to the screen.
  QTimer::singleShot(0, &dialog, [&dialog] { FitColumns(dialog); });
  const ModalWait wait([&dialog] { dialog.reject(); });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QByteArray path = dialog.selectedFiles().front().toUtf8();
  return FolderItem(std::filesystem::path(std::string(path.constData(), size_t(path.size()))));
}

std::vector<std::string> FileDialog::Captions(const Request& request) {
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  Prepare(dialog, request);
  std::vector<std::string> captions;
  for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
    captions.push_back(button->text().toStdString());
  }
  return captions;
}

std::vector<std::string> FileDialog::CutColumns(const Request& request) {
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setViewMode(QFileDialog::Detail);
  Prepare(dialog, request);
  FitColumns(dialog);
  dialog.show();
  WaitForEntries(dialog, request.Folder);
  std::vector<std::string> cut;
  for (const QTreeView* view : dialog.findChildren<QTreeView*>()) {
    const QHeaderView* header = view->header();
    for (int column = 1; column < header->count(); ++column) {
      const QAbstractItemView* items = view;
      const int needed =
          std::max(header->sectionSizeHint(column), items->sizeHintForColumn(column));
      const int width = header->sectionSize(column);
      if (width >= needed) continue;
      const QString caption = view->model()->headerData(column, Qt::Horizontal).toString();
      cut.push_back(caption.toStdString() + " " + std::to_string(width) + " < " +
                    std::to_string(needed));
    }
  }
  return cut;
}

}  // namespace platform
