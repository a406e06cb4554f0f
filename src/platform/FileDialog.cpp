#include "platform/FileDialog.h"

#include <QFileDialog>
#include <QPushButton>
#include <QString>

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

}  // namespace

FolderItem FileDialog::Show(const Request& request) {
  if (WhenShown) return WhenShown(request);
  if (ModalWait::Refused()) return {};
  QFileDialog dialog;
  Prepare(dialog, request);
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

}  // namespace platform
