/*
 * Hashes byte strings with Qt's MD5 and hands the result out raw or as hex text, both from one
 * helper.
 */
#include "platform/Md5.h"

#include <QCryptographicHash>

#include <algorithm>

namespace platform {

namespace {

QByteArray Hash(std::string_view bytes) {
  // The view is wrapped with its length and not copied, so zero bytes inside it count too.
  return QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())),
                                  QCryptographicHash::Md5);
}

}  // namespace

std::array<uint8_t, 16> Md5Digest(std::string_view bytes) {
  const QByteArray digest = Hash(bytes);
  std::array<uint8_t, 16> out{};
  std::copy_n(reinterpret_cast<const uint8_t*>(digest.constData()), out.size(), out.begin());
  return out;
}

std::string Md5Hex(std::string_view bytes) { return Hash(bytes).toHex().toStdString(); }

}  // namespace platform
