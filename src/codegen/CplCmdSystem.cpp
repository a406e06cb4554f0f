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
#include "files/ArcVkd.h"
#include "files/MemoryMgr.h"
#include "lib/StringLib.h"

namespace {

using namespace Opcodes;

constexpr std::string_view kSystemBadMember = "文法エラー（ドット以降）";
constexpr std::string_view kOutsideSetting = "命令はsetting.txt以外のファイルで使えません";
constexpr std::string_view kBadMenuCommand = "右辺の値が不正です";
constexpr std::string_view kNoRegistry = "クラス初期化失敗(Globals.RAM)";
constexpr std::string_view kNoExtensions = "クラス初期化失敗(CplCmd.Ext)";

// How a record's operand is made from the command line.
enum class SystemOperand {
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

struct SystemRecord {
  uint16_t op = 0;  // 0 ends a member's list
  SystemOperand operand = SystemOperand::kNone;
  int32_t attr = 0;  // attribute index, counted from 0
};

// A text of the settings registry that a member of setting.txt also sets at compile time, and
// its value: the attribute text as written, or the jump key of the first attribute.
enum class SystemValue { kWhole, kScenarioFile };
struct Store {
  std::string* (*field)(MemoryMgr&) = nullptr;
  SystemValue value = SystemValue::kWhole;
};

using Build = std::string (*)(CplCmd&, const LexerCmd&);

// One member of a command class: its records, in order, or a builder for a member whose
// records follow rules of their own; a store made before either.
struct SystemMember {
  std::string_view name;
  SystemRecord records[2] = {};
  Store store = {};
  Build build = nullptr;
};

// The running game's identity is its configuration's to the end of the run (see
// PrGameGlobal::Seal): a scenario compiled later stores none, so a title line in it changes
// neither the About window nor the title its saves carry.
std::string* Identity(MemoryMgr& r, std::string& field) {
  return r.GLBL->Sealed() ? nullptr : &field;
}
std::string* GameTitle(MemoryMgr& r) { return Identity(r, r.GLBL->Title); }
std::string* GameAuthor(MemoryMgr& r) { return Identity(r, r.GLBL->Author); }
std::string* GameID(MemoryMgr& r) { return Identity(r, r.GLBL->Pwd); }
std::string* StartFile(MemoryMgr& r) { return &r.FILE->Start; }
std::string* TitleFile(MemoryMgr& r) { return &r.FILE->Title; }

template <typename Row>
const Row* FindSystem(std::span<const Row> rows, std::string_view name) {
  for (const Row& row : rows) {
    if (StringLib::StrCmp(row.name, name)) return &row;
  }
  return nullptr;
}

std::string TermOf(CplCmd& gen, const LexerCmd& lx, const SystemRecord& record) {
  const std::string attr = lx.Atr(record.attr);
  switch (record.operand) {
    case SystemOperand::kNone: return gen.tNil("");
    case SystemOperand::kWait: return gen.tInt(2);
    case SystemOperand::kBool: return gen.tBol(attr);
    case SystemOperand::kInt: return gen.tInt(attr);
    case SystemOperand::kNumber: return gen.tRawInt(StringLib::ValInt(attr));
    case SystemOperand::kText: return gen.tStr(attr);
    case SystemOperand::kWhole: return gen.tStr(lx.AtrAll);
    case SystemOperand::kFileText: return gen.tStr(attr + gen.Exts().Txt);
    case SystemOperand::kAnchor: return gen.tAnc(attr, gen.Exts().Txt);
  }
  return gen.tNil("");
}

// The records of one member, up to the first unused slot.
std::string SystemEmit(CplCmd& gen, const LexerCmd& lx, std::span<const SystemRecord> records) {
  return recordtable::Write(gen, recordtable::UpToEnd(records),
                            [&gen, &lx](const SystemRecord& record) { return TermOf(gen, lx, record); });
}

// The store is made whether or not the member's records compile: the setting check then
// finds the item declared and reports the line's own error instead. Only setting.txt's line
// is stored: it is what the check reads and where the start goes. The same line in a scenario,
// compiled while a jump is on its way there, must not move that jump or the game's settings;
// it acts when its record runs.
std::string Keep(const CplCmd& gen, const LexerCmd& lx, const Store& store) {
  if (!gen.IsSettingTxt) return "";
  if (Globals::RAM == nullptr) return std::string(kNoRegistry);
  std::string* const field = store.field(*Globals::RAM);
  if (field == nullptr) return "";
  *field = store.value == SystemValue::kWhole ? lx.AtrAll
                                              : CplCmd::JumpKey(lx.Atr(0), gen.Exts().Txt);
  return "";
}

// The text that refuses a command of setting.txt written in another file.
std::string OnlyInSetting(std::string_view command) {
  return std::string(command).append(kOutsideSetting);
}

std::string CompileSystem(CplCmd& gen, const LexerCmd& lx, std::string_view statement,
                    std::span<const SystemMember> members) {
  const SystemMember* member = FindSystem(members, lx.Mtd);
  if (member == nullptr) return std::string(kSystemBadMember).append(statement);
  if (member->store.field != nullptr) {
    std::string error = Keep(gen, lx, member->store);
    if (!error.empty()) return error;
  }
  return member->build != nullptr ? member->build(gen, lx) : SystemEmit(gen, lx, member->records);
}

// "1.2.3.4": up to four parts, each kept in a byte's range with the sign of the number, so
// that the version written into file headers matches what the records set at run time.
// Only setting.txt's line is stored, and only while the configuration is the game's to make,
// as with the identity lines: the same line compiled in a scenario changes no version shown.
std::string Version(CplCmd& gen, const LexerCmd& lx) {
  if (Globals::RAM == nullptr) return std::string(kNoRegistry);
  std::array<int32_t, 4> parts{};
  const std::string attr = lx.Atr(0);
  for (size_t i = 0; i < parts.size(); ++i) {
    parts[i] = StringLib::ValInt(v2Bridge::CplNthField(attr, ".", int64_t(i) + 1)) % 256;
  }
  PrGameGlobal& game = *Globals::RAM->GLBL;
  if (gen.IsSettingTxt && !game.Sealed()) game.Vers = parts;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string error = gen.Block(kGameVersion1 + int32_t(i), gen.tRawInt(parts[i]), i == 0);
    if (!error.empty()) return error;
  }
  return "";
}

// The About picture goes into the archive list so that a packaged game carries it; the record
// keeps the name as written, as every release wrote it, and the list keeps the default
// extension the name was registered with, so that the About window finds that file. One
// literal, so that a file name reaches it as written.
std::string AboutImg(CplCmd& gen, const LexerCmd& lx) {
  const std::string name = lx.Atr(0);
  const std::string error = gen.tItm(name, gen.Exts().Img);
  if (!error.empty()) return error;
  if (gen.Arc != nullptr) gen.Arc->AboutExt = gen.Exts().Img;
  return gen.Block(kGameAboutImg, gen.tLit(name), true);
}

std::string WindowSize(CplCmd& gen, const LexerCmd& lx) {
  constexpr SystemRecord kRecords[] = {{kLoadA, SystemOperand::kNumber, 0},
                                 {kLoadB, SystemOperand::kNumber, 1},
                                 {kWindowSize, SystemOperand::kNone, 0}};
  std::string error = SystemEmit(gen, lx, kRecords);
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

constexpr SystemMember kGame[] = {
    {"title", {{kGameTitle, SystemOperand::kWhole}}, {GameTitle, SystemValue::kWhole}},
    {"author", {{kGameAuthor, SystemOperand::kWhole}}, {GameAuthor, SystemValue::kWhole}},
    {"id", {{kGameID, SystemOperand::kWhole}}, {GameID, SystemValue::kWhole}},
    {"copyright", {{kGameRights, SystemOperand::kWhole}}},
    {"aboutimg", {}, {}, AboutImg},
    {"url", {{kGameURL, SystemOperand::kWhole}}},
    {"version", {}, {}, Version},
};

// The title is attribute 1 alone: a comma ends it.
constexpr SystemMember kWindow[] = {
    {"title", {{kWait, SystemOperand::kWait}, {kTitle, SystemOperand::kText, 0}}},
    {"size", {}, {}, WindowSize},
};

constexpr SystemMember kDefine[] = {
    {"startscenario", {{kStartScenario, SystemOperand::kAnchor, 0}}, {StartFile, SystemValue::kScenarioFile}},
};

// The run members ignore attributes. The dialogs wait 20 ms first, so that the screen is up
// to date when the dialog takes over.
constexpr SystemMember kMenu[] = {
    {"titlescenario", {{kMenuTitleScenario, SystemOperand::kAnchor, 0}},
     {TitleFile, SystemValue::kScenarioFile}},
    {"loadscenario", {{kMenuLoadScenario, SystemOperand::kAnchor, 0}}},
    {"saveasscenario", {{kMenuSaveScenario, SystemOperand::kAnchor, 0}}},
    {"savescenario", {{kMenuSaveScenario, SystemOperand::kAnchor, 0}}},
    {"prefsscenario", {{kMenuPrefsScenario, SystemOperand::kAnchor, 0}}},
    {"helpfile", {{kHelpFile, SystemOperand::kFileText, 0}}},
    {"helpfileastext", {{kHelpText, SystemOperand::kFileText, 0}}},
    {"load", {{kWait, SystemOperand::kWait}, {kMenuLoad}}},
    {"saveas", {{kWait, SystemOperand::kWait}, {kMenuSaveAs}}},
    {"prefs", {{kWait, SystemOperand::kWait}, {kMenuPrefs}}},
    {"title", {{kMenuTitle}}},
    {"auto", {{kMenuAuto}}},
    {"backlog", {{kMenuBacklog}}},
    {"skipread", {{kMenuSkipRead}}},
    {"skipselect", {{kMenuSkipSelect}}},
    {"fullscreen", {{kMenuFullScreen}}},
    {"load.enabled", {{kMenuLoadEnabled, SystemOperand::kBool, 0}}},
    {"loadenable", {{kMenuLoadEnabled, SystemOperand::kBool, 0}}},
    {"saveas.enabled", {{kMenuSaveEnabled, SystemOperand::kBool, 0}}},
    {"saveasenable", {{kMenuSaveEnabled, SystemOperand::kBool, 0}}},
    {"title.enabled", {{kMenuTitleEnabled, SystemOperand::kBool, 0}}},
    {"titleenable", {{kMenuTitleEnabled, SystemOperand::kBool, 0}}},
    {"backlog.enabled", {{kMenuBacklogEnabled, SystemOperand::kBool, 0}}},
    {"backlogenable", {{kMenuBacklogEnabled, SystemOperand::kBool, 0}}},
    {"button.set", {}, {}, ButtonSet},
    {"button.autovisible", {{kMenuButtonAutoVisible, SystemOperand::kBool, 0}}},
    {"button.pos", {{kMenuButtonLeft, SystemOperand::kInt, 0}, {kMenuButtonTop, SystemOperand::kInt, 1}}},
    {"allbutton.visible", {{kMenuButtonsVisible, SystemOperand::kBool, 0}}},
};

struct SystemExtension {
  std::string_view name;
  std::string FileExtention::*field;
};

constexpr SystemExtension kExtensions[] = {
    {"scenario", &FileExtention::Txt}, {"image", &FileExtention::Img},
    {"bgm", &FileExtention::BGM},      {"snd", &FileExtention::SND},
    {"v", &FileExtention::Vic},
};

}  // namespace

std::string CplCmd::mSyGame(const LexerCmd& lx, std::string_view statement) {
  return CompileSystem(*this, lx, statement, kGame);
}

std::string CplCmd::mSyWnd(const LexerCmd& lx, std::string_view statement) {
  return CompileSystem(*this, lx, statement, kWindow);
}

// The start scenario is where setting.txt's end goes: a scenario runs only after that, so
// the line has nothing to do there and is refused as the extensions are.
std::string CplCmd::mSyDefn(const LexerCmd& lx, std::string_view statement) {
  if (!IsSettingTxt) return OnlyInSetting("*Define.");
  return CompileSystem(*this, lx, statement, kDefine);
}

std::string CplCmd::mSyMenu(const LexerCmd& lx, std::string_view statement) {
  return CompileSystem(*this, lx, statement, kMenu);
}

// The extensions outlive the compile job and change how every later line names its files,
// so only setting.txt may set them. No record: the line adds nothing to the bank.
std::string CplCmd::mSyForm(const LexerCmd& lx, std::string_view statement) {
  if (!IsSettingTxt) return OnlyInSetting("*Format.");
  const SystemExtension* extension = FindSystem<SystemExtension>(kExtensions, lx.Mtd);
  if (extension == nullptr) return std::string(kSystemBadMember).append(statement);
  if (Ext == nullptr) return std::string(kNoExtensions);
  Ext->*extension->field = "." + lx.Atr(0);
  return "";
}
