/*
 * Translates fixed command words and keywords into the class, member and value texts that the
 * compiler works with. The tables are compile-time constants and the lookups are linear searches
 * that keep no state, so calls may come in any order. Style keywords and menu command names go
 * through one shared search that normalises the word first, and they differ only in what a miss
 * gives: a number for a style, an empty text for a menu command. Command aliases are searched
 * separately, and there a miss leaves the caller's class and member as they were.
 */
#include "compiler/ParserAlias.h"

#include <array>
#include <span>

#include "compiler/v2Bridge.h"
#include "lib/StringLib.h"

namespace {

using Alias = ParserAlias::Alias;
using Keyword = ParserAlias::Keyword;

// Every alias word is different, so the order does not matter.
constexpr std::array<Alias, 89> kAliases{{
    {"loaddialog", "menu", "load"},
    {"savedialog", "menu", "saveas"},
    {"prefsdialog", "menu", "prefs"},
    {"loadenable", "menu", "load.enabled"},
    {"saveenable", "menu", "saveas.enabled"},
    {"titleenable", "menu", "title.enabled"},
    {"titlescenario", "menu", "titlescenario"},
    {"click", "wait", "click"},
    {"jmp", "jmp", ""},
    {"go", "jmp", ""},
    {"clickjmp", "jmp", "click"},
    {"clickgo", "jmp", "click"},
    {"ldbgm", "bgm", "load"},
    {"playbgm", "bgm", "play"},
    {"stopbgm", "bgm", "stop"},
    {"ldse", "se", "load"},
    {"playse", "se", "play"},
    {"stopse", "se", "stop"},
    {"ldsnd", "snd", "load"},
    {"playsnd", "snd", "play"},
    {"stopsnd", "snd", "stop"},
    {"layer", "layer", "no"},
    {"ly", "layer", "no"},
    {"visible", "layer", "visible"},
    {"vis", "layer", "visible"},
    {"show", "layer", "show"},
    {"hide", "layer", "hide"},
    {"transparent", "layer", "transparent"},
    {"alphablend", "layer", "transparent"},
    {"opacity", "layer", "opacity"},
    {"pos", "layer", "pos"},
    {"ldcg", "layer", "load"},
    {"fill", "layer", "fill"},
    {"ltext", "layer", "text"},
    {"ltxt", "layer", "text"},
    {"lclear", "layers", "clear"},
    {"lnil", "layers", "nil"},
    {"scroll", "scroll", ""},
    {"animation", "anim", ""},
    {"anim", "anim", ""},
    {"draw", "draw", ""},
    {"drawqt", "draw", "qt"},
    {"shake", "shake", ""},
    {"flash", "flash", ""},
    {"selectmes", "sell", "draw"},
    {"selectlineenable", "sell", "enabled"},
    {"selecthighlight", "sell", "highlight"},
    {"selectopacity", "sell", "opacity"},
    {"selectbutton", "b", "draw"},
    {"buttonenable", "b", "enabled"},
    {"caption", "window", "title"},
    {"windowsize", "window", "size"},
    {"gametitle", "game", "title"},
    {"gameauthor", "game", "author"},
    {"gameaboutimage", "game", "aboutimg"},
    {"defaultlastname", "player", "defaultlastname"},
    {"defaultfirstname", "player", "defaultfirstname"},
    {"playerlastname", "player", "lastname"},
    {"playerfirstname", "player", "firstname"},
    {"musicformat", "format", "bgm"},
    {"soundformat", "format", "snd"},
    {"voiceformat", "format", "v"},
    {"imageformat", "format", "image"},
    {"scenarioformat", "format", "scenario"},
    {"disabletextcolor", "text", "disabledcolor"},
    {"textdirection", "text", "direction"},
    {"messhoweffect", "mes", "showeffect"},
    {"meshideeffect", "mes", "hideeffect"},
    {"mesbodynamemode", "mes", "autonamemode"},
    {"mesbodyindent", "mes", "autoindent"},
    {"mesbodyfile", "mesbody", "img"},
    {"mesbodyposition", "mesbody", "pos"},
    {"mesbodyspacing", "mesbody", "padding"},
    {"mesbodyspacingleft", "mesbody", "padding-left"},
    {"mesbodyspacingtop", "mesbody", "padding-top"},
    {"mesbodyspacingright", "mesbody", "padding-right"},
    {"mesbodyspacingbottom", "mesbody", "padding-bottom"},
    {"mesheadfile", "meshead", "img"},
    {"mesheadposition", "meshead", "pos"},
    {"mesheadspacing", "meshead", "padding"},
    {"mesheadspacingleft", "meshead", "padding-left"},
    {"mesheadspacingtop", "meshead", "padding-top"},
    {"mesheadspacingright", "meshead", "padding-right"},
    {"mesheadspacingbottom", "meshead", "padding-bottom"},
    {"cursor", "cursor", ""},
    {"cursorloop", "cursor", "loop"},
    {"cursorframe", "cursor", "frame"},
    {"cursorplace", "cursor", "place"},
    {"startscenario", "define", "startscenario"},
}};

// One table serves both axes, so "left" and "top" share a value, as do "right" and "bottom". The
// lookup does not know which axis was asked for: "top" gives "1" for a horizontal alignment too.
constexpr std::array<Keyword, 5> kAlign{{
    {"center", "0"}, {"left", "1"}, {"top", "1"}, {"right", "2"}, {"bottom", "2"},
}};
constexpr std::array<Keyword, 2> kBreak{{{"normal", "0"}, {"strict", "1"}}};
constexpr std::array<Keyword, 3> kStyle{{{"normal", "0"}, {"shadow", "1"}, {"outline", "2"}}};
constexpr std::array<Keyword, 10> kMenuCommands{{
    {"load", "256"},      {"saveas", "258"},      {"save", "257"},      {"prefs", "511"},
    {"title", "259"},     {"auto", "529"},        {"backlog", "528"},   {"skipread", "531"},
    {"skipselect", "530"}, {"fullscreen", "544"},
}};

// The value of the first keyword equal to the word as compared (trimmed, lower-cased);
// nullptr when none is.
const Keyword* Find(std::span<const Keyword> table, std::string_view text) {
  // The word is normalised once, before the loop. The table words are not, so a new entry must be
  // written in lower case without outer blanks or it can never match.
  const std::string word = v2Bridge::Word(text);
  for (const Keyword& k : table) {
    // The pointer leads into a table of static lifetime, so it stays valid after the search.
    if (StringLib::StrCmp(word, k.word)) return &k;
  }
  return nullptr;
}

// Any other style value is taken as a number, so an author may write the code itself.
std::string StyleValue(std::span<const Keyword> table, std::string_view text) {
  const Keyword* k = Find(table, text);
  // «outline» in the style table gives "2" by its keyword; a written "2" matches no keyword and
  // comes out as "2" through the number conversion. A number is not limited to the values in the
  // table: "7" stays "7".
  return k ? std::string(k->value) : StringLib::StrInt(StringLib::ValInt(text));
}

}  // namespace

std::span<const ParserAlias::Alias> ParserAlias::Aliases() { return kAliases; }

std::span<const ParserAlias::Keyword> ParserAlias::Keywords(Table table) {
  switch (table) {
    case Table::kAlign: return kAlign;
    case Table::kBreak: return kBreak;
    case Table::kStyle: return kStyle;
    // Leaves the switch for the return below it, so every path returns a table. A new enumerator
    // needs a case of its own, or it would silently get the menu commands.
    case Table::kMenuCommand: break;
  }
  return kMenuCommands;
}

std::string ParserAlias::CSSAlign(std::string_view word) const { return StyleValue(kAlign, word); }

std::string ParserAlias::CSSBreak(std::string_view word) const { return StyleValue(kBreak, word); }

std::string ParserAlias::CSSStyle(std::string_view word) const { return StyleValue(kStyle, word); }

std::string ParserAlias::MenuCmd(std::string_view name) const {
  const Keyword* k = Find(kMenuCommands, name);
  // There is no numeric fallback here, unlike the styles: "prefs" gives "511", but a written "511"
  // is no name and gives "".
  return k ? std::string(k->value) : "";
}

void ParserAlias::CmdCls(std::string_view word, std::string& cls, std::string& mtd,
                         std::string_view line) const {
  for (const Alias& alias : kAliases) {
    // The word is compared as it comes, without the normalising step that Find applies, so the
    // caller must pass it already lexed.
    if (!StringLib::StrCmp(word, alias.word)) continue;
    // The word is not read again after this assignment, so it may be a view of cls itself. The
    // line is still searched for "=" afterwards and must not view cls or mtd.
    cls = alias.cls;
    mtd = alias.mtd;
    // The only aliases of "layers" act on all layers or on a range given as attributes;
    // written without attributes they act on the selected layer.
    if (cls == "layers" && !StringLib::StrExists(line, "=")) cls = "layer";
    // The result is not looked up again: «clickgo» ends as class "jmp" with member "click",
    // although "click" is an alias too.
    return;
  }
}
