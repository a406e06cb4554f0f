/*
 * Builds commands.html as one string and writes it to disk. CommandsPage puts the contents list
 * first, then the groups with their entries, then the alias, constant and keyword tables.
 * ManualCheck::EntryFor ties the compiler's commands and aliases to the entries that describe
 * them, and Anchor makes both the ids and the links to them, so the two agree. Text passes through
 * Escape on its way into the page, except the parts of the manual that may hold HTML themselves,
 * which go in as they are.
 */
#include "ManualPages.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ManualCheck.h"
#include "codegen/CodeRPN.h"
#include "compiler/ParserAlias.h"

namespace {

constexpr std::string_view kHead =
    "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<title>命令リファレンス — Velkor 命令マニュアル</title>\n"
    "<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n"
    "<nav><a href=\"index.html\">手引き</a> | <a href=\"commands.html\">命令リファレンス</a> | "
    "<a href=\"errors.html\">コンパイルエラー</a> | <a href=\"pitfalls.html\">つまずきやすい点</a></nav>\n"
    "<h1>命令リファレンス</h1>\n"
    "<p>このページは、コンパイラ自身の表（命令の語、別名、メンバー、システム値、定数、キーワード）から"
    "ビルドのたびに作られます。ここにない命令はコンパイラも受け付けず、コンパイラの受け付ける命令はすべてここにあります。"
    "例はどれもテストで実際にコンパイルされています。</p>\n";

constexpr std::string_view kTail = "</body>\n</html>\n";

// Escapes its text, so callers pass plain text. Row and Fact below do not escape and take finished
// HTML.
std::string Code(std::string_view text) { return "<code>" + ManualPages::Escape(text) + "</code>"; }

// A table of two columns: its head and its rows are made alike.
std::string TableHead(std::string_view left, std::string_view right) {
  return "<table class=\"list\">\n<tr><th>" + std::string(left) + "</th><th>" + std::string(right) +
         "</th></tr>\n";
}

std::string Row(std::string_view left, std::string_view right) {
  return "<tr><td>" + std::string(left) + "</td><td>" + std::string(right) + "</td></tr>\n";
}

// A row of an entry's facts, left out when it has nothing to say.
std::string Fact(std::string_view name, std::string_view text) {
  if (text.empty()) return "";
  return "<tr><th>" + std::string(name) + "</th><td>" + std::string(text) + "</td></tr>\n";
}

// The class word "layer" with the member "pos" gives "*layer.pos"; with no member only the word
// follows the star.
std::string Spelled(const CommandSurvey::Command& c) {
  return "*" + (c.member.empty() ? c.word : c.word + "." + c.member);
}

}  // namespace

// Replaces the same four characters that ManualExamples::Unescape restores, so an example put on a
// page can be read back unchanged.
std::string ManualPages::Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Makes an id from a key: "layer.pos" gives "c-layer_pos", "&timer" gives "c-amp-timer" and
// "*system.year" gives "c-star-system_year". Characters outside a-z, 0-9, '-', '.', '&' and '*'
// are dropped, capitals too, so keys that differ only in those would share an id.
std::string ManualPages::Anchor(std::string_view key) {
  std::string out = "c-";
  for (char c : key) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    out += plain ? std::string(1, c) : c == '.' ? "_" : c == '&' ? "amp-" : c == '*' ? "star-" : "";
  }
  return out;
}

std::string ManualPages::Contents() const {
  std::string out = "<div class=\"contents\">\n";
  for (const ManualGroup& group : manual_.Groups) {
    out += "<p><a href=\"#g-" + group.id + "\"><b>" + Escape(group.title) + "</b></a>: ";
    bool first = true;
    for (const ManualEntry& entry : manual_.Entries) {
      if (entry.group != group.id) continue;
      for (const std::string& key : entry.keys) {
        if (!first) out += ", ";
        first = false;
        // Each key is listed, but the link uses the entry's first key, since that alone becomes
        // the id of its section.
        out += "<a href=\"#" + Anchor(entry.key) + "\">" + Escape(key) + "</a>";
      }
    }
    out += "</p>\n";
  }
  out += "<p><a href=\"#aliases\"><b>別名の一覧</b></a> | <a href=\"#constants\"><b>名前付きの定数</b></a> | "
         "<a href=\"#keywords\"><b>キーワード</b></a></p>\n</div>\n";
  return out;
}

// Lists the accepted commands whose describing entry is this one. The match compares addresses, so
// the argument must be the element of manual_.Entries itself; a copy would match nothing.
std::string ManualPages::Spellings(const ManualEntry& entry) const {
  if (ManualCheck::IsValueKey(entry.key)) return "";
  std::string out;
  for (const CommandSurvey::Command& c : survey_.Accepted) {
    // A bare alias word is left out here because Aliases gives it a row of its own.
    if (c.member.empty() && survey_.AliasWords.contains(c.word)) continue;
    if (ManualCheck::EntryFor(manual_, c) != &entry) continue;
    out += (out.empty() ? "" : " ") + Code(Spelled(c));
  }
  return out;
}

// Looks up the command each alias stands for and keeps those that lead to this entry. Addresses
// are compared as in Spellings, with the same demand on the argument.
std::string ManualPages::Aliases(const ManualEntry& entry) const {
  std::string out;
  for (const ParserAlias::Alias& alias : ParserAlias::Aliases()) {
    const CommandSurvey::Command target{std::string(alias.cls), std::string(alias.mtd)};
    if (ManualCheck::EntryFor(manual_, target) != &entry) continue;
    out += (out.empty() ? "" : " ") + Code("*" + std::string(alias.word));
  }
  return out;
}

std::string ManualPages::Entry(const ManualEntry& entry) const {
  const bool value = ManualCheck::IsValueKey(entry.key);
  std::string out = "<section class=\"entry\" id=\"" + Anchor(entry.key) + "\">\n<h3>";
  for (const std::string& key : entry.keys) {
    // These keys already carry their own '&' or '*'; another star would turn "*.member" into
    // "**.member".
    const bool bare = ManualCheck::IsValueKey(key) || ManualCheck::IsStyleKey(key);
    out += (key == entry.key ? "" : " ") + Code(bare ? key : "*" + key);
  }
  out += "</h3>\n<table class=\"facts\">\n";
  // Fact returns nothing for an empty text, so an entry without aliases or defaults simply has
  // fewer rows.
  out += Fact("書き方", Spellings(entry)) + Fact("別名", Aliases(entry)) +
         Fact(value ? "値" : "引数", entry.params) + Fact("既定", entry.defaults);
  out += "</table>\n";
  // Paragraphs may hold HTML and are not escaped, unlike the example below, which is code.
  for (const std::string& paragraph : entry.paragraphs) out += "<p>" + paragraph + "</p>\n";
  if (!entry.example.empty()) {
    // The class words are those ManualExamples::FromPage looks for, "example" and "setting".
    out += "<pre class=\"example" + std::string(entry.settingExample ? " setting" : "") + "\">" +
           Escape(entry.example) + "</pre>\n";
  }
  return out + "</section>\n";
}

std::string ManualPages::AliasTable() const {
  std::string out = "<h2 id=\"aliases\">別名の一覧</h2>\n<p>メンバーを書かない短い命令語は、次の命令として読まれます。"
                    "<code>*lclear</code> と <code>*lnil</code> は、<code>=</code> と範囲を書くと <code>*layers</code> の、"
                    "書かないと選んでいるレイヤーの命令になります。</p>\n" + TableHead("別名", "意味");
  for (const ParserAlias::Alias& alias : ParserAlias::Aliases()) {
    const CommandSurvey::Command target{std::string(alias.cls), std::string(alias.mtd)};
    const ManualEntry* entry = ManualCheck::EntryFor(manual_, target);
    // Without a describing entry there is no section to link to, so the command is shown as plain
    // code.
    const std::string link = entry ? "<a href=\"#" + Anchor(entry->key) + "\">" + Code(Spelled(target)) + "</a>"
                                   : Code(Spelled(target));
    out += Row(Code("*" + std::string(alias.word)), link);
  }
  return out + "</table>\n";
}

std::string ManualPages::ConstantTable() const {
  std::string out = "<h2 id=\"constants\">名前付きの定数</h2>\n<p>数や色や位置を取る属性には、数の代わりに次の語が書けます"
                    "（大文字小文字は区別しません）。色は <code>#RRGGBB</code> の16進でも書けます。</p>\n" +
                    TableHead("語", "意味");
  for (const CodeRPN::Constant& c : CodeRPN::Constants()) {
    out += Row(Code(c.word), Code(c.literal));
  }
  return out + "</table>\n<p><code>&amp;l</code> <code>&amp;c</code> <code>&amp;r</code> <code>&amp;lc</code> "
               "<code>&amp;rc</code> は位置の揃え（左または上、中央、右または下、左寄りの中央、右寄りの中央）で、"
               "位置を取る属性（<code>*layer.pos</code> など）でだけ使えます。</p>\n";
}

std::string ManualPages::KeywordTables() const {
  struct Named {
    ParserAlias::Table table;
    std::string_view title;
  };
  // The keyword tables appear on the page in this order; a table missing from the list is not
  // shown.
  constexpr Named kTables[] = {
      {ParserAlias::Table::kAlign, "text-align と vertical-align の値"},
      {ParserAlias::Table::kBreak, "line-break の値"},
      {ParserAlias::Table::kStyle, "font-style と style の値"},
      {ParserAlias::Table::kMenuCommand, "*menu.button.set の機能名（メニューの命令番号）"},
  };
  std::string out = "<h2 id=\"keywords\">キーワード</h2>\n<p>次の語は、それぞれの属性で数の代わりに書けます。"
                    "表にない値は数として読まれます。</p>\n";
  for (const Named& named : kTables) {
    out += "<h3>" + Escape(named.title) + "</h3>\n" + TableHead("語", "値");
    for (const ParserAlias::Keyword& k : ParserAlias::Keywords(named.table)) {
      out += Row(Code(k.word), Code(k.value));
    }
    out += "</table>\n";
  }
  return out;
}

// The ids written here and in the three tables must stay the same as the targets in Contents: "g-"
// with the group's id, "aliases", "constants" and "keywords".
std::string ManualPages::CommandsPage() const {
  std::string out(kHead);
  out += Contents();
  for (const ManualGroup& group : manual_.Groups) {
    out += "<h2 id=\"g-" + group.id + "\">" + Escape(group.title) + "</h2>\n";
    for (const std::string& paragraph : group.intro) out += "<p>" + paragraph + "</p>\n";
    for (const ManualEntry& entry : manual_.Entries) {
      if (entry.group == group.id) out += Entry(entry);
    }
  }
  out += AliasTable() + ConstantTable() + KeywordTables();
  return out + std::string(kTail);
}

// Writes the page under a temporary name and renames it at the end, so a failed write leaves an
// earlier commands.html as it was. Both names lie in the same folder, which keeps the rename
// within one file system.
std::string ManualPages::Write(const std::string& folder) const {
  std::error_code ec;
  // A folder that already exists is not an error.
  std::filesystem::create_directories(folder, ec);
  if (ec) return "フォルダを作れません: " + folder;
  const std::filesystem::path target = std::filesystem::path(folder) / "commands.html";
  const std::filesystem::path temporary = std::filesystem::path(folder) / "commands.html.tmp";
  {
    // The inner block closes the file before the rename. Binary mode keeps each '\n' as one byte
    // on every platform.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << CommandsPage();
    // One test covers a file that could not be opened and a failed write, since the stream stays
    // in its failed state.
    if (!out.flush()) return "書き込めません: " + temporary.string();
  }
  std::filesystem::rename(temporary, target, ec);
  return ec ? "名前を変えられません: " + target.string() : "";
}
