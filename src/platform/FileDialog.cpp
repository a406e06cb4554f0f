#include "platform/FileDialog.h"

#include <QFileDialog>
#include <QString>

namespace platform {

namespace {

QString ToQt(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

FolderItem FileDialog::Show(const Request& request) {
  if (WhenShown) return WhenShown(request);
  QFileDialog dialog(nullptr, ToQt(request.Title), ToQt(request.Folder.AbsolutePath()));
  dialog.setLabelText(QFileDialog::FileName, ToQt(request.Prompt));
  dialog.setNameFilter(ToQt("*." + request.Extension));
  if (request.What == Mode::Save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(ToQt(request.Extension));
    dialog.selectFile(ToQt(request.Suggested));
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QByteArray path = dialog.selectedFiles().front().toUtf8();
  return FolderItem(std::filesystem::path(std::string(path.constData(), size_t(path.size()))));
}

}  // namespace platform
