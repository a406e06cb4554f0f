#include "compiler/SelBut.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "compiler/CommandStatement.h"
#include "compiler/Compiler.h"
#include "compiler/v2Bridge.h"
#include "lib/StringLib.h"

namespace {

constexpr std::string_view kActionFailed = "選択肢／ボタンの解釈失敗";

int64_t FieldCount(std::string_view text, char separator) {
  return std::count(text.begin(), text.end(), separator) + 1;
}

std::string Field(std::string_view text, std::string_view separator, int64_t n) {
  return v2Bridge::CplNthField(text, separator, n);
}

std::string SelButTrimmed(std::string_view text) { return std::string(StringLib::TrimBlanks(text)); }

// Where a caption's words end at `at`, if a word that holds a ":" of its own starts there: a
// ruby "[base:reading]" or a ruby command "&r=base:reading&". npos when none does (an opening
// mark that is never closed is text).
size_t WordEnd(std::string_view item, size_t at) {
  if (item[at] == '[') {
    const size_t close = item.find(']', at + 1);
    return close == std::string_view::npos ? close : close + 1;
  }
  if (item.substr(at).starts_with("&r=")) {
    const size_t close = item.find('&', at + 3);
    return close == std::string_view::npos ? close : close + 1;
  }
  return std::string_view::npos;
}

// A choice is «caption : action»; the ":" that parts them is the first one outside the
// caption's words, so that a ruby in a caption stays in it.
struct ChoiceParts {
  std::string caption;  // trimmed
  std::string action;   // everything after the ":", "" when there is none
  bool hasAction = false;
};

ChoiceParts SplitChoice(std::string_view item) {
  for (size_t at = 0; at < item.size();) {
    if (item[at] == ':') {
      return {SelButTrimmed(item.substr(0, at)), std::string(item.substr(at + 1)), true};
    }
    const size_t end = WordEnd(item, at);
    at = end == std::string_view::npos ? at + 1 : end;
  }
  return {SelButTrimmed(item), "", false};
}

}  // namespace

std::string SelBut::IpClassBut(std::string_view action) {
  // A broken object deep inside a nested command must not end the whole compile.
  try {
    const std::string error = CompileAction(StringLib::TrimBlanks(action));
    if (!error.empty()) return error;
    return BufferAction();
  } catch (const std::exception&) {
    return std::string(kActionFailed);
  }
}

std::string SelBut::CompileAction(std::string_view action) {
  if (action.empty()) return "";
  CplCmd& gen = cpl_.Gen();
  switch (action.front()) {
    case '&':
    case '*': return CommandStatement(cpl_, true).Compile(action.substr(1));
    case '%':
    case '$': return gen.EntryVar(action);
    default: return gen.EntryTxt(action);
  }
}

// Every line or button gets at least one record, so that its case is never empty.
std::string SelBut::BufferAction() {
  CplCmd& gen = cpl_.Gen();
  if (gen.xNotGenerated()) {
    const std::string error = gen.Block(Opcodes::kNop, gen.tNil(""), true);
    if (!error.empty()) return error;
  }
  gen.ButBuf.push_back(gen.xGetdat());
  gen.ButTbl.push_back(gen.xGetIdx());
  gen.xNilGenerated();
  return "";
}

int32_t SelBut::LastId() const { return int32_t(cpl_.Gen().ButBuf.size()) - 1; }

std::string SelBut::ChoiceList(std::string_view attributes, bool jumps) {
  CplCmd& gen = cpl_.Gen();
  gen.ButBuf.clear();
  gen.ButTbl.clear();
  const int64_t count = FieldCount(attributes, ',');
  std::vector<std::string> captions;
  for (int64_t i = 1; i <= count; ++i) {
    ChoiceParts choice = SplitChoice(Field(attributes, ",", i));
    // Every ":" of the action begins a jump, as if each had been written ":&jmp=".
    if (jumps && choice.hasAction) {
      choice.action = "&jmp=" + StringLib::StrReplace(choice.action, ":", ":&jmp=");
    }
    const std::string error = IpClassBut(choice.action);
    if (!error.empty()) return error;
    captions.push_back(choice.caption);
  }
  return Lines(captions);
}

std::string SelBut::Lines(std::span<const std::string> captions) {
  CplCmd& gen = cpl_.Gen();
  for (size_t id = 0; id < captions.size(); ++id) {
    const std::string error = LineRecords(int32_t(id), captions[id], id == 0);
    if (!error.empty()) return error;
  }
  const std::string error = gen.Block(Opcodes::kChooseLine, gen.tNil(""), false);
  if (!error.empty()) return error;
  gen.yBAppend();
  return "";
}

std::string SelBut::LineRecords(int32_t id, std::string_view caption, bool newUnit) {
  CplCmd& gen = cpl_.Gen();
  std::string error = gen.Block(Opcodes::kNewChoiceLine, gen.tNil(""), newUnit);
  if (error.empty()) error = gen.Block(Opcodes::kChoiceId, gen.tRawInt(id), false);
  if (error.empty()) error = gen.Block(Opcodes::kChoiceCaption, gen.tTxt(caption), false);
  return error;
}

// Only the text up to the next ":" after the caption is the action.
std::string SelBut::LineDefinition(std::string_view attributes) {
  const ChoiceParts choice = SplitChoice(attributes);
  const std::string error = IpClassBut(Field(choice.action, ":", 1));
  if (!error.empty()) return error;
  return LineRecords(LastId(), choice.caption, true);
}

// The picture is what remains once every ":" followed by the action is taken out; it is not
// trimmed, so a blank before the ":" belongs to the picture's name.
SelBut::ButtonParts SelBut::SplitButton(std::string_view attributes) {
  ButtonParts parts;
  parts.action = Field(attributes, ":", FieldCount(attributes, ':'));
  parts.rest = StringLib::StrReplace(attributes, ":" + parts.action, "");
  return parts;
}

std::string SelBut::ButtonDefinition(std::string_view attributes) {
  const ButtonParts parts = SplitButton(attributes);
  const std::string error = IpClassBut(parts.action);
  if (!error.empty()) return error;
  return ButtonRecords(parts.rest);
}

std::string SelBut::PositionedButton(std::string_view attributes) {
  const ButtonParts parts = SplitButton(attributes);
  std::string error = IpClassBut(parts.action);
  if (!error.empty()) return error;
  error = ButtonRecords(SelButTrimmed(Field(parts.rest, ",", 3)));
  // The place is trimmed too, so that a sign after a blank still makes the place relative.
  CplCmd& gen = cpl_.Gen();
  const std::string x = SelButTrimmed(Field(parts.rest, ",", 1));
  const std::string y = SelButTrimmed(Field(parts.rest, ",", 2));
  if (error.empty()) error = gen.EntryPos(Opcodes::kButtonLeft, x, false);
  if (error.empty()) error = gen.EntryPos(Opcodes::kButtonTop, y, false);
  return error;
}

std::string SelBut::ButtonRecords(std::string_view picture) {
  CplCmd& gen = cpl_.Gen();
  std::string error = gen.Block(Opcodes::kNewButton, gen.tItm(picture, gen.Exts().Img), true);
  if (error.empty()) error = gen.Block(Opcodes::kChoiceId, gen.tRawInt(LastId()), false);
  if (error.empty()) error = gen.Block(Opcodes::kBuildButton, gen.tNil(""), false);
  return error;
}
