// The application's own "Powered by" picture, drawn in the corner of the About window.

#include "app/App.h"
#include "lib/StringLib.h"
#include "platform/TextPainter.h"

namespace App {

std::string CreateAppleAbout() {
  Copy = platform::Picture::Create(180, 70, platform::Color{255, 255, 255});
  if (Copy.IsNull()) return "メモリ確保失敗(Open:AppleAbout)";
  platform::TextPainter painter(Copy);
  painter.TextSize = 12;
  painter.ForeColor = platform::Color{0, 0, 0};
  painter.DrawString("Powered by Velkor", 4, 14);
  painter.DrawString("v" + StringLib::FormatVers(Vers.Appl) + ", " + CopyStr, 4, 28);
  return "";
}

}  // namespace App
