#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Picture.h"

// What the game's settings declare about the game itself, and what derives from it: the
// game key that scrambles the archive and the identity and version bytes of every file
// header, so that another game's (or version's) saves and preferences are recognised.
class PrGameGlobal {
 public:
  std::string AboutImg;
  std::string Author;
  std::string Pwd;  // the game id
  std::string Rights;
  std::string Title;
  std::string URL;
  std::array<int32_t, 4> Vers{};
  // [0] the four identity bytes, [1] the four version bytes; empty until CreateID succeeds.
  std::array<std::string, 2> SaveHead;

  // Derives App.GameID and SaveHead once the author, title and id are all set; until then
  // nothing changes. The key is made at run time only and never stored.
  void CreateID();
  // Sets number `index` (0 to 3) of the version. Once the identity is made, the version bytes of
  // SaveHead follow, so that the saves and Vlkr.ini carry the version the About window shows
  // whichever line of the configuration comes first.
  void SetVersion(size_t index, int32_t part);
  // The configuration part has ended: from now on the identity and the version are the
  // game's for the rest of the run. Every file of the game was made under them (the archive's
  // entries, the saves, Vlkr.ini and its read flags), so an identity or version line a
  // scenario runs later, or a compile of such a line, changes none of it.
  void Seal();
  bool Sealed() const { return sealed_; }
  // The title and id that scramble the read flags in Vlkr.ini: the configuration's once it
  // has ended, whatever a load later puts in Title.
  std::string_view FlagTitle() const { return sealed_ ? sealedTitle_ : Title; }
  std::string_view FlagId() const { return sealed_ ? sealedId_ : Pwd; }
  // "1.0.2.0" for the parts 1, 0, 2, 0.
  std::string VersStr() const;
  // The 32-byte header line of a file of this game.
  std::string FileHeader(std::string_view type, int32_t version) const;
  // Why a header line read back is not one that FileHeader would write now: "" when it is,
  // else the reason as a fragment for the caller's sentence (see IntlErrorFile::ErrSaveHead).
  // A header with the version bytes the identity was made with is the game's too: earlier
  // releases wrote those, not a version the configuration declared after the identity, and
  // the saves and Vlkr.ini they wrote stay readable.
  std::string HeaderError(std::string_view head, std::string_view type, int32_t version) const;
  // The title followed by ": ", or "Velkor: " without a title.
  std::string DlgTitle() const;
  // The About window's picture through the file manager; none without a name or a file.
  platform::Picture GetAboutImg() const;
  // The page the Help menu's site item opens: the game's, when the game names both its author
  // and its page, else the maker's; read as a browser's address bar reads it (a page written
  // from "www." on is an https address).
  std::string HelpURL() const;
  // Opens HelpURL in the user's browser. Only an http or https address is handed over (see
  // platform::OpenWebAddress); for any other, and when the desktop refuses the address, a
  // caution says why the page does not open.
  void OpenHelpURL() const;

  // The maker's web site, the help menu's page when the game names none.
  static constexpr std::string_view kMakerURL = "https://www.velkor.jp/";

 private:
  // The version bytes as the identity was last made: what SaveHead[1] held before a later
  // version line moved it.
  std::string madeVersion_;
  bool sealed_ = false;
  std::string sealedTitle_;
  std::string sealedId_;
};
