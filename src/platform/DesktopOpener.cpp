#include "platform/DesktopOpener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <array>

namespace platform {

namespace {

constexpr std::array<std::string_view, 4> kDocumentExtensions = {"html", "htm", "txt", "pdf"};
constexpr std::array<std::string_view, 2> kWebSchemes = {"http", "https"};

// `word` is `lower`, a text in small letters, but for the letter case of its ASCII letters.
bool SameLetters(std::string_view word, std::string_view lower) {
  // Only `word` is folded. This form of equal also compares the lengths, so "HTM" matches "htm"
  // but not "html".
  return std::equal(word.begin(), word.end(), lower.begin(), lower.end(), [](char a, char b) {
    return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b;
  });
}

template <size_t N>
bool IsOneOf(std::string_view word, const std::array<std::string_view, N>& list) {
  return std::any_of(list.begin(), list.end(),
                     [word](std::string_view entry) { return SameLetters(word, entry); });
}

bool Printable(std::string_view text) {
  // The cast keeps bytes from 0x80 up, as in UTF-8 letters, from comparing as negative where char
  // is signed.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return uint8_t(c) > 0x20 && uint8_t(c) != 0x7F; });
}

bool Hand(DesktopRequest::Kind kind, std::string target) {
  // An empty hook counts as a refusal; calling it would throw.
  return DesktopOpener && DesktopOpener({kind, std::move(target)});
}

}  // namespace

bool OpenWithDesktop(const DesktopRequest& request) {
  const QString target = QString::fromStdString(request.target);
  // A local path goes through fromLocalFile so that no part of it is read as an address.
  const QUrl url = request.kind == DesktopRequest::Kind::File
                       ? QUrl::fromLocalFile(target)
                       : QUrl(target, QUrl::StrictMode);
  return url.isValid() && QDesktopServices::openUrl(url);
}

bool OpenDocument(const FolderItem& file) {
  if (!file.Exists() || file.IsFolder()) return false;
  const std::string name = file.Name();
  const size_t dot = name.rfind('.');
  // The last dot decides: "a.txt.exe" is judged by "exe" and refused.
  if (dot == std::string::npos || !IsOneOf(std::string_view(name).substr(dot + 1),
                                            kDocumentExtensions)) {
    return false;
  }
  return Hand(DesktopRequest::Kind::File, file.AbsolutePath());
}

bool IsWebAddress(std::string_view address) {
  const size_t colon = address.find("://");
  if (colon == std::string_view::npos || !IsOneOf(address.substr(0, colon), kWebSchemes)) {
    return false;
  }
  const std::string_view host = address.substr(colon + 3);
  return !host.empty() && host.front() != '/' && Printable(address);
}

std::string WithWebScheme(std::string_view address) {
  constexpr std::string_view kHostStart = "www.";
  if (SameLetters(address.substr(0, kHostStart.size()), kHostStart)) {
    return "https://" + std::string(address);
  }
  return std::string(address);
}

bool OpenWebAddress(std::string_view address) {
  return IsWebAddress(address) && Hand(DesktopRequest::Kind::WebAddress, std::string(address));
}

}  // namespace platform
