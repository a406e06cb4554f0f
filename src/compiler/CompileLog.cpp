/*
 * Builds its texts in UTF-8 and converts them to Shift_JIS only when they are written. Create has
 * to succeed before Add does anything, because Add tests the file_ that Create sets last. The
 * error display takes a separate path through static methods and never touches file_.
 */
#include "compiler/CompileLog.h"

#include <fstream>

#include "app/App.h"
#include "compiler/IntlCompile.h"
#include "compiler/VKDPrefs.h"
#include "lib/StringLib.h"
#include "lib/TextEncodingLib.h"

namespace {

constexpr std::string_view kLogName = "compiled.txt";
constexpr std::string_view kErrorLogName = "ErrorLog.txt";
constexpr std::string_view kEnd = IntlCompile::kLineEnd;

std::string Version(int32_t v) { return "v" + StringLib::FormatVers(v); }

// The log is written only by the compile window, between the job's steps, so appending with
// a stream that is opened and closed for every entry needs no lock.
void Append(const platform::FolderItem& file, std::string_view bytes) {
  // Binary mode keeps "\n" as a single byte on Windows, where text mode would write "\r\n".
  std::ofstream out(file.Path(), std::ios::binary | std::ios::app);
  if (out) out.write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace

std::string CompileLog::Create(const VKDPrefs& prefs, std::string_view title) {
  // Forgetting the previous file first means that each early return below leaves logging off, even
  // when an earlier run had a log.
  file_ = {};
  const platform::FolderItem item = App::RootItem(kLogName);
  if (!item) return "アクセスできません(compiled.txt)";
  if (item.Locked()) return "書込不可(compiled.txt)";
  if (!item.WriteAll(TextEncodingLib::TecCnvSJIS(HeaderText(prefs, title)))) {
    return "書込失敗(compiled.txt)";
  }
  file_ = item;
  return "";
}

void CompileLog::Add(std::string_view text) {
  // The lock is tested again for each entry, since it can change after Create.
  if (!file_ || file_.Locked()) return;
  const std::string entry = "[" + Stamp(Clock()) + "] " + std::string(text) + std::string(kEnd);
  Append(file_, TextEncodingLib::TecCnvSJIS(entry));
}

std::string CompileLog::HeaderText(const VKDPrefs& prefs, std::string_view title) {
  std::string text = "Velkor " + Version(App::Vers.Appl) + " コンパイルログ" + std::string(kEnd);
  text += "src.vkd " + Version(App::Vers.SrcC) + " / arc.vkd " + Version(App::Vers.ArcC);
  text += std::string(kEnd) + std::string(kEnd) + "オプション：" + std::string(kEnd);
  // Only options that are switched on get a line; with both off, the options heading is followed
  // directly by the empty line.
  if (prefs.Logged) text += "・コンパイルログを書き出す(奨励)" + std::string(kEnd);
  if (prefs.JpegOmit) text += "・可能な限りJPEGを軽量化" + std::string(kEnd);
  text += std::string(kEnd) + std::string(title) + " のコンパイル開始" + std::string(kEnd);
  // The extra line end leaves an empty line between the header and the first stamped entry.
  return text + std::string(kEnd);
}

std::string CompileLog::Stamp(const platform::Date& date) {
  return StringLib::FormatDate(date, "Y/m/d H:i:s(k)");
}

std::string CompileLog::ErrorDisplay(const platform::Date& shown, std::string_view status,
                                     std::string_view error) {
  const std::string end(kEnd);
  return "Velkor " + Version(App::Vers.Appl) + end + Stamp(shown) + end + std::string(status) +
         end + end + std::string(error);
}

bool CompileLog::SaveErrorLog(std::string_view display) {
  const platform::FolderItem item = App::RootItem(kErrorLogName);
  if (!item || item.Locked()) return false;
  return item.WriteAll(TextEncodingLib::TecCnvSJIS(display));
}
