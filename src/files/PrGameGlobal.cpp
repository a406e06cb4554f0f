#include "files/PrGameGlobal.h"

#include <cstdio>

#include "app/App.h"
#include "app/Globals.h"
#include "app/IntlErrorFile.h"
#include "files/FileMgr.h"
#include "files/ResourceName.h"
#include "lib/KernelLib.h"
#include "lib/StringLib.h"
#include "platform/DesktopOpener.h"

namespace {

uint8_t Low(int32_t x) { return uint8_t(x); }
uint8_t Second(int32_t x) { return uint8_t(x / 256); }

// The last 16 bytes of the id written 16 times over: the mask of the key.
std::string KeyMask(const std::string& id) {
  std::string repeated;
  for (int i = 0; i < 16; ++i) repeated += id;
  return repeated.substr(repeated.size() - 16);
}

// The four version bytes of a header: each part's low byte.
std::string VersionBytes(const std::array<int32_t, 4>& parts) {
  return {char(Low(parts[0])), char(Low(parts[1])), char(Low(parts[2])), char(Low(parts[3]))};
}

}  // namespace

void PrGameGlobal::CreateID() {
  if (Author.empty() || Title.empty() || Pwd.empty()) return;
  const int32_t a = StringLib::StrSumFromTop(Author), b = StringLib::StrSumFromEnd(Author);
  const int32_t c = StringLib::StrSumFromTop(Title), d = StringLib::StrSumFromEnd(Title);
  const std::string identity = {char(Low(a)), char(Low(b)), char(Low(c)), char(Low(d))};
  // Bytes 10-14 take the title's sums a second time; only byte 12 reads the id.
  std::string key = {char(Low(a)), char(Low(b)), char(Low(int32_t(Author.size()))),
                     char(Second(a)), char(Second(b)),
                     char(Low(c)), char(Low(d)), char(Low(int32_t(Title.size()))),
                     char(Second(c)), char(Second(d)),
                     char(Low(c)), char(Low(d)), char(Low(int32_t(Pwd.size()))),
                     char(Second(c)), char(Second(d))};
  key += char(Low(StringLib::StrSumFromTop(key)));
  const std::string mask = KeyMask(Pwd);
  for (size_t i = 0; i < 16; ++i) key[i] = char(key[i] ^ mask[i]);
  App::GameID = MemoryBlock::FromBytes(key);
  SaveHead[0] = identity;
  SaveHead[1] = VersionBytes(Vers);
  madeVersion_ = SaveHead[1];
}

void PrGameGlobal::SetVersion(size_t index, int32_t part) {
  if (index >= Vers.size()) return;
  Vers[index] = part;
  if (!SaveHead[0].empty()) SaveHead[1] = VersionBytes(Vers);
}

void PrGameGlobal::Seal() {
  sealed_ = true;
  sealedTitle_ = Title;
  sealedId_ = Pwd;
}

std::string PrGameGlobal::VersStr() const {
  return StringLib::StrInt(Vers[0]) + "." + StringLib::StrInt(Vers[1]) + "." +
         StringLib::StrInt(Vers[2]) + "." + StringLib::StrInt(Vers[3]);
}

std::string PrGameGlobal::FileHeader(std::string_view type, int32_t version) const {
  MemoryBlock m = KernelLib::Alloc(32);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", int(version));
  m.SetString(0, "Vlkr");
  m.SetString(4, type.substr(0, 4));
  m.SetString(8, std::string_view(digits).substr(0, 4));
  m.SetString(12, std::string_view(SaveHead[0]).substr(0, 4));
  m.SetString(16, std::string_view(SaveHead[1]).substr(0, 4));
  return m.TakeBytes();
}

std::string PrGameGlobal::HeaderError(std::string_view head, std::string_view type,
                                      int32_t version) const {
  const auto check = [&](std::string_view versionBytes) {
    return IntlErrorFile::ErrSaveHead(head, type, version, SaveHead[0], versionBytes);
  };
  const std::string error = check(SaveHead[1]);
  if (error.empty() || madeVersion_ == SaveHead[1] || !check(madeVersion_).empty()) return error;
  return "";
}

std::string PrGameGlobal::DlgTitle() const { return (Title.empty() ? "Velkor" : Title) + ": "; }

// The setting keeps the name as the author wrote it ("about"); the compiler registered, and
// packaging packed, the picture under the name it made of it with the default extension
// ("about.png"), which the archive list keeps beside the names in both forms alike.
platform::Picture PrGameGlobal::GetAboutImg() const {
  if (AboutImg.empty() || !Globals::DSK) return {};
  const ArcVkd& list = Globals::DSK->Arc;
  return Globals::DSK->OpenPct(ResourceName::FindRegistered(AboutImg, list.AboutExt, list));
}

std::string PrGameGlobal::HelpURL() const {
  if (URL.empty() || Author.empty()) return std::string(kMakerURL);
  return platform::WithWebScheme(URL);
}

void PrGameGlobal::OpenHelpURL() const {
  const std::string url = HelpURL();
  // Only the game's own address can be refused; the caution names it as the setting has it.
  if (!platform::IsWebAddress(url)) {
    App::DlgCaution("サイトのアドレス " + URL +
                    " は http:// か https:// で始まるウェブのアドレスではないため、開けません");
  } else if (!platform::OpenWebAddress(url)) {
    App::DlgCaution("サイト " + url + " をブラウザで開けませんでした");
  }
}
