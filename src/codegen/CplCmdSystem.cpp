// The commands of setting.txt and the menu: the game's identity, the main window, the
// default file extensions, the start scenario and the player's menu functions. Besides
// their records, some of them store what they declare at compile time, so that the check at
// the end of setting.txt can tell which required items a game has left out.

#include "codegen/CplCmd.h"

#include <algorithm>
#include <array>
#include <span>

#include "app/Globals.h"
#include "codegen/RecordTable.h"
#include "compiler/LexerCmd.h"
#include "compiler/ParserAlias.h"
#include "compiler/v2Bridge.h"
#include "files/MemoryMgr.h"
#include "lib/StringLib.h"

namespace {

using namespace Opcodes;

constexpr std::string_view kBadMember = "文法エラー（ドット以降）";
constexpr std::string_view kFormatOutsideSetting =
    "*Format.命令はsetting.txt以外のファイルで使えません";
constexpr std::string_view kBadMenuCommand = "右辺の値が不正です";
constexpr std::string_view kNoRegistry = "クラス初期化失敗(Globals.RAM)";
constexpr std::string_view kNoExtensions = "クラス初期化失敗(CplCmd.Ext)";

// How a record's operand is made from the command line.
enum class Operand {
  kNone,      // no operand
  kWait,      // the integer 2: 20 ms for the player window to catch up before it acts
  kBool,      // boolean expression of the attribute
  kInt,       // integer expression of the attribute
  kNumber,    // raw integer: the attribute's leading decimal number, fraction dropped
  kText,      // text expression of the attribute
  kWhole,     // text expression of all the attribute text, commas included
  kFileText,  // text expression of the attribute followed by the scenario extension
  kAnchor,    // jump target of the attribute with the scenario extension
};

struct Record {
  uint16_t op = 0;  // 0 ends a member's list
  Operand operand = Operand::kNone;
  int32_t attr = 0;  // attribute index, counted from 0
};

// A text of the settings registry that a member also sets at compile time, and its value:
// the attribute text as written, or the first attribute followed by the scenario extension.
enum class Value { kWhole, kScenarioFile };
struct Store {
  std::string* (*field)(MemoryMgr&) = nullptr;
  Value value = Value::kWhole;
};

using Build = std::string (*)(CplCmd&, const LexerCmd&);

// One member of a command class: its records, in order, or a builder for a member whose
// records follow rules of their own; a store made before either.
struct Member {
  std::string_view name;
  Record records[2] = {};
  Store store = {};
  Build build = nullptr;
};

std::string* GameTitle(MemoryMgr& r) { return &r.GLBL->Title; }
std::string* GameAuthor(MemoryMgr& r) { return &r.GLBL->Author; }
std::string* GameID(MemoryMgr& r) { return &r.GLBL->Pwd; }
std::string* StartFile(MemoryMgr& r) { return &r.FILE->Start; }
std::string* TitleFile(MemoryMgr& r) { return &r.FILE->Title; }

template <typename Row>
const Row* Find(std::span<const Row> rows, std::string_view name) {
  for (const Row& row : rows) {
    if (StringLib::StrCmp(row.name, name)) return &row;
  }
  return nullptr;
}

std::string TermOf(CplCmd& gen, const LexerCmd& lx, const Record& record) {
  const std::string attr = lx.Atr(record.attr);
  switch (record.operand) {
    case Operand::kNone: return gen.tNil("");
    case Operand::kWait: return gen.tInt(2);
    case Operand::kBool: return gen.tBol(attr);
    case Operand::kInt: return gen.tInt(attr);
    case Operand::kNumber: return gen.tRawInt(StringLib::ValInt(attr));
    case Operand::kText: return gen.tStr(attr);
    case Operand::kWhole: return gen.tStr(lx.AtrAll);
    case Operand::kFileText: return gen.tStr(attr + gen.Exts().Txt);
    case Operand::kAnchor: return gen.tAnc(attr, gen.Exts().Txt);
  }
  return gen.tNil("");
}

// The records of one member, up to the first unused slot.
std::string Emit(CplCmd& gen, const LexerCmd& lx, std::span<const Record> records) {
  return recordtable::Write(gen, recordtable::UpToEnd(records),
                            [&gen, &lx](const Record& record) { return TermOf(gen, lx, record); });
}

// The store is made whether or not the member's records compile: the setting check then
// finds the item declared and reports the line's own error instead.
std::string Keep(const CplCmd& gen, const LexerCmd& lx, const Store& store) {
  if (Globals::RAM == nullptr) return std::string(kNoRegistry);
  *store.field(*Globals::RAM) =
      store.value == Value::kWhole ? lx.AtrAll : lx.Atr(0) + gen.Exts().Txt;
  return "";
}

std::string Compile(CplCmd& gen, const LexerCmd& lx, std::string_view statement,
                    std::span<const Member> members) {
  const Member* member = Find(members, lx.Mtd);
  if (member == nullptr) return std::string(kBadMember).append(statement);
  if (member->store.field != nullptr) {
    std::string error = Keep(gen, lx, member->store);
    if (!error.empty()) return error;
  }
  return member->build != nullptr ? member->build(gen, lx) : Emit(gen, lx, member->records);
}

// "1.2.3.4": up to four parts, each kept in a byte's range with the sign of the number, so
// that the version written into file headers matches what the records set at run time.
std::string Version(CplCmd& gen, const LexerCmd& lx) {
  if (Globals::RAM == nullptr) return std::string(kNoRegistry);
  std::array<int32_t, 4>& parts = Globals::RAM->GLBL->Vers;
  const std::string attr = lx.Atr(0);
  for (size_t i = 0; i < parts.size(); ++i) {
    parts[i] = StringLib::ValInt(v2Bridge::CplNthField(attr, ".", int64_t(i) + 1)) % 256;
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string error = gen.Block(kGameVersion1 + int32_t(i), gen.tRawInt(parts[i]), i == 0);
    if (!error.empty()) return error;
  }
  return "";
}

// The About picture goes into the archive list so that a packaged game carries it; the
// record keeps the name as written, which the About window resolves at run time.
std::string AboutImg(CplCmd& gen, const LexerCmd& lx) {
  std::string error = gen.tItm(lx.Atr(0), gen.Exts().Img);
  if (!error.empty()) return error;
  constexpr Record kRecord[] = {{kGameAboutImg, Operand::kText, 0}};
  return Emit(gen, lx, kRecord);
}

std::string WindowSize(CplCmd& gen, const LexerCmd& lx) {
  constexpr Record kRecords[] = {{kLoadA, Operand::kNumber, 0},
                                 {kLoadB, Operand::kNumber, 1},
                                 {kWindowSize, Operand::kNone, 0}};
  std::string error = Emit(gen, lx, kRecords);
  if (error.empty()) gen.SettingWindowSize = true;
  return error;
}

struct Button {
  std::string picture;
  std::string command;
};

// "picture : command". A picture written with a leading ":" (no default extension) makes
// three fields whose empty first one is dropped.
Button SplitButton(std::string_view text) {
  const auto field = [text](int64_t n) {
    return std::string(StringLib::TrimBlanks(v2Bridge::CplNthField(text, ":", n)));
  };
  if (std::count(text.begin(), text.end(), ':') == 2) return {":" + field(2), field(3)};
  return {field(1), field(2)};
}

std::string ButtonSet(CplCmd& gen, const LexerCmd& lx) {
  const Button button = SplitButton(lx.AtrAll);
  std::string error = gen.Block(kMenuButton, gen.tItm(button.picture, gen.Exts().Img), true);
  if (!error.empty()) return error;
  const std::string code = ParserAlias().MenuCmd(button.command);
  if (code.empty()) return std::string(kBadMenuCommand);
  return gen.Block(kMenuButtonCommand, gen.tInt(code), false);
}

constexpr Member kGame[] = {
    {"title", {{kGameTitle, Operand::kWhole}}, {GameTitle, Value::kWhole}},
    {"author", {{kGameAuthor, Operand::kWhole}}, {GameAuthor, Value::kWhole}},
    {"id", {{kGameID, Operand::kWhole}}, {GameID, Value::kWhole}},
    {"copyright", {{kGameRights, Operand::kWhole}}},
    {"aboutimg", {}, {}, AboutImg},
    {"url", {{kGameURL, Operand::kWhole}}},
    {"version", {}, {}, Version},
};

// The title is attribute 1 alone: a comma ends it.
constexpr Member kWindow[] = {
    {"title", {{kWait, Operand::kWait}, {kTitle, Operand::kText, 0}}},
    {"size", {}, {}, WindowSize},
};

constexpr Member kDefine[] = {
    {"startscenario", {{kStartScenario, Operand::kAnchor, 0}}, {StartFile, Value::kScenarioFile}},
};

// The run members ignore attributes. The dialogs wait 20 ms first, so that the screen is up
// to date when the dialog takes over.
constexpr Member kMenu[] = {
    {"titlescenario", {{kMenuTitleScenario, Operand::kAnchor, 0}},
     {TitleFile, Value::kScenarioFile}},
    {"loadscenario", {{kMenuLoadScenario, Operand::kAnchor, 0}}},
    {"saveasscenario", {{kMenuSaveScenario, Operand::kAnchor, 0}}},
    {"savescenario", {{kMenuSaveScenario, Operand::kAnchor, 0}}},
    {"prefsscenario", {{kMenuPrefsScenario, Operand::kAnchor, 0}}},
    {"helpfile", {{kHelpFile, Operand::kFileText, 0}}},
    {"helpfileastext", {{kHelpText, Operand::kFileText, 0}}},
    {"load", {{kWait, Operand::kWait}, {kMenuLoad}}},
    {"saveas", {{kWait, Operand::kWait}, {kMenuSaveAs}}},
    {"prefs", {{kWait, Operand::kWait}, {kMenuPrefs}}},
    {"title", {{kMenuTitle}}},
    {"auto", {{kMenuAuto}}},
    {"backlog", {{kMenuBacklog}}},
    {"skipread", {{kMenuSkipRead}}},
    {"skipselect", {{kMenuSkipSelect}}},
    {"fullscreen", {{kMenuFullScreen}}},
    {"load.enabled", {{kMenuLoadEnabled, Operand::kBool, 0}}},
    {"loadenable", {{kMenuLoadEnabled, Operand::kBool, 0}}},
    {"saveas.enabled", {{kMenuSaveEnabled, Operand::kBool, 0}}},
    {"saveasenable", {{kMenuSaveEnabled, Operand::kBool, 0}}},
    {"title.enabled", {{kMenuTitleEnabled, Operand::kBool, 0}}},
    {"titleenable", {{kMenuTitleEnabled, Operand::kBool, 0}}},
    {"backlog.enabled", {{kMenuBacklogEnabled, Operand::kBool, 0}}},
    {"backlogenable", {{kMenuBacklogEnabled, Operand::kBool, 0}}},
    {"button.set", {}, {}, ButtonSet},
    {"button.autovisible", {{kMenuButtonAutoVisible, Operand::kBool, 0}}},
    {"button.pos", {{kMenuButtonLeft, Operand::kInt, 0}, {kMenuButtonTop, Operand::kInt, 1}}},
    {"allbutton.visible", {{kMenuButtonsVisible, Operand::kBool, 0}}},
};

struct Extension {
  std::string_view name;
  std::string FileExtention::*field;
};

constexpr Extension kExtensions[] = {
    {"scenario", &FileExtention::Txt}, {"image", &FileExtention::Img},
    {"bgm", &FileExtention::BGM},      {"snd", &FileExtention::SND},
    {"v", &FileExtention::Vic},
};

}  // namespace

std::string CplCmd::mSyGame(const LexerCmd& lx, std::string_view statement) {
  return Compile(*this, lx, statement, kGame);
}

std::string CplCmd::mSyWnd(const LexerCmd& lx, std::string_view statement) {
  return Compile(*this, lx, statement, kWindow);
}

std::string CplCmd::mSyDefn(const LexerCmd& lx, std::string_view statement) {
  return Compile(*this, lx, statement, kDefine);
}

std::string CplCmd::mSyMenu(const LexerCmd& lx, std::string_view statement) {
  return Compile(*this, lx, statement, kMenu);
}

// The extensions outlive the compile job and change how every later line names its files,
// so only setting.txt may set them. No record: the line adds nothing to the bank.
std::string CplCmd::mSyForm(const LexerCmd& lx, std::string_view statement) {
  if (!IsSettingTxt) return std::string(kFormatOutsideSetting);
  const Extension* extension = Find<Extension>(kExtensions, lx.Mtd);
  if (extension == nullptr) return std::string(kBadMember).append(statement);
  if (Ext == nullptr) return std::string(kNoExtensions);
  Ext->*extension->field = "." + lx.Atr(0);
  return "";
}
