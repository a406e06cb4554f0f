#pragma once

#include <span>
#include <string>
#include <string_view>

// The fixed word tables of the command language that are not class words: the short command
// words that stand for a class and member («ldcg» for «layer.load», «click» for
// «wait.click»), the keyword values of three text-style members, and the names of the player
// commands an on-screen menu button may carry. No state; nothing here fails.
class ParserAlias {
 public:
  // A short command word and the class and member it stands for ("" where it has none).
  struct Alias {
    std::string_view word;
    std::string_view cls;
    std::string_view mtd;
  };
  // A keyword and the value it is compiled into.
  struct Keyword {
    std::string_view word;
    std::string_view value;
  };
  // The keyword tables: of "text-align" and "vertical-align", of "line-break", of
  // "font-style" and "style", and the command names of on-screen menu buttons.
  enum class Table { kAlign, kBreak, kStyle, kMenuCommand };

  // The whole tables, as the compiler searches them (the command manual is generated from
  // them).
  static std::span<const Alias> Aliases();
  static std::span<const Keyword> Keywords(Table table);

  // "text-align" and "vertical-align": "center" "0", "left"/"top" "1", "right"/"bottom" "2".
  std::string CSSAlign(std::string_view word) const;
  // "line-break": "normal" "0", "strict" "1".
  std::string CSSBreak(std::string_view word) const;
  // "font-style" and "style": "normal" "0", "shadow" "1", "outline" "2".
  std::string CSSStyle(std::string_view word) const;
  // The player command code of a menu button's command name, as decimal text; "" for a name
  // that is none.
  std::string MenuCmd(std::string_view name) const;
  // When word (a lexed class word of a line without member) is an alias, overwrites cls and
  // mtd with its class and member ("" where it has none); otherwise leaves both unchanged.
  // line is the whole command line: it decides the class of "lclear" and "lnil".
  void CmdCls(std::string_view word, std::string& cls, std::string& mtd,
              std::string_view line) const;
};
