/*
 * Checks how ParserAlias turns a bare command word into a class and a member, and how it turns
 * style and menu keywords into numbers written as text. Each test walks a table of inputs and
 * expected results, and a failure prints the input concerned. CmdCls answers through the two
 * strings it is given, so the tests fill these beforehand to tell a written result from an
 * untouched one. One test chains LexerCmd, ParserAlias and CodeClass, handing the class and member
 * from each step to the next.
 */
#include "compiler/ParserAlias.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "compiler/CodeClass.h"
#include "compiler/LexerCmd.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace parseraliastest {

// An empty mtd is an expected result too: the alias must set the member to empty text, not leave
// it as it was.
struct Alias { const char *word, *cls, *mtd; };

// The alias table of the command language, class by class, as the manual lists it. The class
// of "lclear" and "lnil" is the one of a line with attributes.
constexpr Alias kAliases[] = {
    {"loaddialog", "menu", "load"},          {"savedialog", "menu", "saveas"},
    {"prefsdialog", "menu", "prefs"},        {"loadenable", "menu", "load.enabled"},
    {"saveenable", "menu", "saveas.enabled"}, {"titleenable", "menu", "title.enabled"},
    {"titlescenario", "menu", "titlescenario"},
    {"click", "wait", "click"},
    {"jmp", "jmp", ""},                      {"go", "jmp", ""},
    {"clickjmp", "jmp", "click"},            {"clickgo", "jmp", "click"},
    {"ldbgm", "bgm", "load"},                {"playbgm", "bgm", "play"},
    {"stopbgm", "bgm", "stop"},
    {"ldse", "se", "load"},                  {"playse", "se", "play"},
    {"stopse", "se", "stop"},
    {"ldsnd", "snd", "load"},                {"playsnd", "snd", "play"},
    {"stopsnd", "snd", "stop"},
    {"layer", "layer", "no"},                {"ly", "layer", "no"},
    {"visible", "layer", "visible"},         {"vis", "layer", "visible"},
    {"show", "layer", "show"},               {"hide", "layer", "hide"},
    {"transparent", "layer", "transparent"}, {"alphablend", "layer", "transparent"},
    {"opacity", "layer", "opacity"},         {"pos", "layer", "pos"},
    {"ldcg", "layer", "load"},               {"fill", "layer", "fill"},
    {"ltext", "layer", "text"},              {"ltxt", "layer", "text"},
    {"lclear", "layers", "clear"},           {"lnil", "layers", "nil"},
    {"scroll", "scroll", ""},
    {"animation", "anim", ""},               {"anim", "anim", ""},
    {"draw", "draw", ""},                    {"drawqt", "draw", "qt"},
    {"shake", "shake", ""},
    {"flash", "flash", ""},
    {"selectmes", "sell", "draw"},           {"selectlineenable", "sell", "enabled"},
    {"selecthighlight", "sell", "highlight"}, {"selectopacity", "sell", "opacity"},
    {"selectbutton", "b", "draw"},           {"buttonenable", "b", "enabled"},
    {"caption", "window", "title"},          {"windowsize", "window", "size"},
    {"gametitle", "game", "title"},          {"gameauthor", "game", "author"},
    {"gameaboutimage", "game", "aboutimg"},
    {"defaultlastname", "player", "defaultlastname"},
    {"defaultfirstname", "player", "defaultfirstname"},
    {"playerlastname", "player", "lastname"}, {"playerfirstname", "player", "firstname"},
    {"musicformat", "format", "bgm"},        {"soundformat", "format", "snd"},
    {"voiceformat", "format", "v"},          {"imageformat", "format", "image"},
    {"scenarioformat", "format", "scenario"},
    {"disabletextcolor", "text", "disabledcolor"}, {"textdirection", "text", "direction"},
    {"messhoweffect", "mes", "showeffect"},  {"meshideeffect", "mes", "hideeffect"},
    {"mesbodynamemode", "mes", "autonamemode"}, {"mesbodyindent", "mes", "autoindent"},
    {"mesbodyfile", "mesbody", "img"},       {"mesbodyposition", "mesbody", "pos"},
    {"mesbodyspacing", "mesbody", "padding"},
    {"mesbodyspacingleft", "mesbody", "padding-left"},
    {"mesbodyspacingtop", "mesbody", "padding-top"},
    {"mesbodyspacingright", "mesbody", "padding-right"},
    {"mesbodyspacingbottom", "mesbody", "padding-bottom"},
    {"mesheadfile", "meshead", "img"},       {"mesheadposition", "meshead", "pos"},
    {"mesheadspacing", "meshead", "padding"},
    {"mesheadspacingleft", "meshead", "padding-left"},
    {"mesheadspacingtop", "meshead", "padding-top"},
    {"mesheadspacingright", "meshead", "padding-right"},
    {"mesheadspacingbottom", "meshead", "padding-bottom"},
    {"cursor", "cursor", ""},                {"cursorloop", "cursor", "loop"},
    {"cursorframe", "cursor", "frame"},      {"cursorplace", "cursor", "place"},
    {"startscenario", "define", "startscenario"},
};
// Adding or dropping a row stops the build until this number is changed with it, so the table
// cannot shrink unnoticed.
static_assert(std::size(kAliases) == 89);

TEST(ParserAlias, EveryAliasGivesItsClassAndMember) {
  std::set<std::string> words;
  const ParserAlias ps;
  for (const Alias& a : kAliases) {
    words.insert(a.word);
    // No row expects "before", so an alias that fails to write one of the two strings is caught,
    // even where the expected member is empty, as for "jmp".
    std::string cls = "before", mtd = "before";
    // Every word gets a line with "=", which is why the table can give "layers" for "lclear" and
    // "lnil".
    ps.CmdCls(a.word, cls, mtd, std::string(a.word) + " = 1, 5");
    EXPECT_EQ(cls, a.cls) << a.word;
    EXPECT_EQ(mtd, a.mtd) << a.word;
  }
  EXPECT_EQ(words.size(), std::size(kAliases));  // the table above holds no word twice
}

// Without "=" the range aliases act on the selected layer; every other alias ignores the line.
TEST(ParserAlias, LayerRangeAliasesDependOnTheLine) {
  struct Case { const char *word, *line, *cls, *mtd; };
  // The "=" alone decides, not what follows it: "lnil=" has no value and still gives "layers". The
  // full-width "＝" does not count, so that line stays with "layer".
  const Case cases[] = {
      {"lclear", "lclear", "layer", "clear"},   {"lclear", "lclear = 1, 5", "layers", "clear"},
      {"lnil", "lnil", "layer", "nil"},         {"lnil", "lnil=", "layers", "nil"},
      {"lclear", "lclear ＝ 1", "layer", "clear"},
      {"ldcg", "ldcg", "layer", "load"},        {"click", "click = 1", "wait", "click"},
      {"show", "show", "layer", "show"},        {"go", "go = a.txt", "jmp", ""},
  };
  const ParserAlias ps;
  for (const Case& c : cases) {
    std::string cls = "before", mtd = "before";
    ps.CmdCls(c.word, cls, mtd, c.line);
    EXPECT_EQ(cls, c.cls) << c.line;
    EXPECT_EQ(mtd, c.mtd) << c.line;
  }
}

TEST(ParserAlias, NonAliasLeavesClassAndMemberAlone) {
  // Matching is exact here: capitals, a space on either side, full-width letters or one extra
  // letter make the word no alias. Class names such as "wait", "b" and "mes" are not aliases
  // either.
  const char* const words[] = {"foo", "", "LDCG", " ldcg", "ldcg ", "selectline", "wait",
                               "b", "mes", "ldcg.x", "ｌｄｃｇ", "clickjump", "lclears"};
  const ParserAlias ps;
  for (const char* w : words) {
    std::string cls = "cls", mtd = "mtd";
    ps.CmdCls(w, cls, mtd, std::string(w) + " = 1");
    EXPECT_EQ(cls, "cls") << w;
    EXPECT_EQ(mtd, "mtd") << w;
  }
}

// The path a bare command word takes through the front end: lexer, alias, class code.
TEST(ParserAlias, AliasedLinesReachTheirCommandClass) {
  // The code follows from the class alone: "LdCg = bg.jpg" and "layer = 3" have different members
  // but both give 128. An unknown class such as "foo" gives 0.
  struct Case { const char* line; const char *cls, *mtd; int32_t code; };
  const Case cases[] = {
      {"LdCg = bg.jpg", "layer", "load", 128},   {"click", "wait", "click", 32},
      {"selectbutton", "b", "draw", 59},         {"lclear = 1, 5", "layers", "clear", 136},
      {"layer = 3", "layer", "no", 128},         {"gametitle = 物語", "game", "title", 240},
      {"animation", "anim", "", 138},            {"stopse", "se", "stop", 113},
      {"foo = 1", "foo", "", 0},
  };
  // One lexer serves all lines, so Main must replace the class and member that the loop stored in
  // it for the line before.
  LexerCmd lx;
  const ParserAlias ps;
  const CodeClass cg;
  for (const Case& c : cases) {
    lx.Main(c.line);
    // The lexer finds no member in a bare word, so a member seen after CmdCls can only come from
    // the alias.
    ASSERT_EQ(lx.Mtd, "") << c.line;
    // The copies start with the lexer's own result because CmdCls leaves them alone for a
    // non-alias: "foo" goes on as class "foo" with an empty member.
    std::string cls = lx.Cls, mtd = lx.Mtd;
    ps.CmdCls(lx.Cls, cls, mtd, c.line);
    lx.Cls = cls;
    lx.Mtd = mtd;
    EXPECT_EQ(lx.Cls, c.cls) << c.line;
    EXPECT_EQ(lx.Mtd, c.mtd) << c.line;
    EXPECT_EQ(cg.Main(lx.Cls), c.code) << c.line;
  }
}

// The numbers are expected as text, since that is how the keyword methods return them.
struct KeywordCase { const char *in, *want; };

// Keywords are matched trimmed and case-folded; anything else is read as a leading number.
TEST(ParserAlias, StyleKeywordsAndNumbers) {
  const ParserAlias ps;
  // "3px" gives "3" from its leading digits, while "middle" has none and falls to "0", the same
  // result as "center". A keyword must be the whole word, so "left-top" is "0" and not "1".
  // Full-width letters and digits are not recognised.
  const KeywordCase align[] = {
      {"center", "0"}, {"  Center ", "0"}, {"left", "1"}, {"TOP", "1"}, {"right", "2"},
      {"\tbottom\n", "2"}, {"12", "12"}, {" 7 ", "7"}, {"-3", "-3"}, {"3px", "3"},
      {"middle", "0"}, {"", "0"}, {"ｃｅｎｔｅｒ", "0"}, {"２", "0"}, {"shadow", "0"},
      {"left-top", "0"},
  };
  for (const KeywordCase& c : align) EXPECT_EQ(ps.CSSAlign(c.in), c.want) << c.in;
  // A number passes through even where no keyword here stands for it, as "2" does. "outline" is a
  // keyword of CSSStyle only and gives "0" here.
  const KeywordCase lineBreak[] = {
      {"normal", "0"}, {"strict", "1"}, {" STRICT", "1"}, {"2", "2"}, {"loose", "0"},
      {"outline", "0"},
  };
  for (const KeywordCase& c : lineBreak) EXPECT_EQ(ps.CSSBreak(c.in), c.want) << c.in;
  // "strict" and "right" mean something to the other two methods but give "0" here, so the keyword
  // sets stay separate.
  const KeywordCase style[] = {
      {"normal", "0"}, {"shadow", "1"}, {"Outline", "2"}, {"5", "5"}, {"bold", "0"},
      {"strict", "0"}, {"right", "0"},
  };
  for (const KeywordCase& c : style) EXPECT_EQ(ps.CSSStyle(c.in), c.want) << c.in;
}

TEST(ParserAlias, MenuCommandKeywords) {
  // Unlike the style keywords, an unknown word gives empty text rather than "0", and a plain
  // number such as "512" is not accepted. Outer blanks are trimmed but inner ones are kept, so
  // "save as" does not match "saveas".
  const KeywordCase cases[] = {
      {"load", "256"},      {"saveas", "258"},      {"save", "257"},     {"prefs", "511"},
      {"title", "259"},     {"auto", "529"},        {"backlog", "528"},  {"skipread", "531"},
      {"skipselect", "530"}, {"fullscreen", "544"}, {"SaveAs", "258"},   {" Load\t", "256"},
      {"save as", ""},      {"", ""},               {"show", ""},        {"512", ""},
      {"ｌｏａｄ", ""},     {"loads", ""},
  };
  const ParserAlias ps;
  for (const KeywordCase& c : cases) EXPECT_EQ(ps.MenuCmd(c.in), c.want) << c.in;
}

}  // namespace parseraliastest
}  // namespace
