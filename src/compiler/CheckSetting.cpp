#include "compiler/CheckSetting.h"

#include <numeric>
#include <string_view>

#include "codegen/CplCmd.h"
#include "compiler/IntlCompile.h"
#include "files/MemoryMgr.h"

namespace {

constexpr std::string_view kHeading = "以下の必須項目がありません";

// Each test is false for a registry item while there is no registry.
using IsSet = bool (*)(const CplCmd& gen, const MemoryMgr* ram);

struct Item {
  std::string_view name;  // as the author writes the statement that sets it
  IsSet isSet;
};

bool VersionSet(const MemoryMgr& ram) {
  // A version of 0.0.0.0 is the unset one.
  const auto& parts = ram.GLBL->Vers;
  return std::accumulate(parts.begin(), parts.end(), int64_t{0}) != 0;
}

// Listed in this order, so that an author can tick them off against setting.txt.
constexpr Item kItems[] = {
    {"*WindowSize", [](const CplCmd& g, const MemoryMgr*) { return g.SettingWindowSize; }},
    {"*Define.StartScenario",
     [](const CplCmd&, const MemoryMgr* r) { return r && !r->FILE->Start.empty(); }},
    {"*Menu.TitleScenario",
     [](const CplCmd&, const MemoryMgr* r) { return r && !r->FILE->Title.empty(); }},
    {"*Game.Author", [](const CplCmd&, const MemoryMgr* r) { return r && !r->GLBL->Author.empty(); }},
    {"*Game.Title", [](const CplCmd&, const MemoryMgr* r) { return r && !r->GLBL->Title.empty(); }},
    {"*Game.ID", [](const CplCmd&, const MemoryMgr* r) { return r && !r->GLBL->Pwd.empty(); }},
    {"*Game.Version", [](const CplCmd&, const MemoryMgr* r) { return r && VersionSet(*r); }},
};

}  // namespace

std::string CheckSetting::Check(const CplCmd& gen, const MemoryMgr* ram) {
  std::string missing;
  for (const Item& item : kItems) {
    if (!item.isSet(gen, ram)) missing.append(item.name).append(IntlCompile::kLineEnd);
  }
  if (missing.empty()) return "";
  return std::string(kHeading).append(IntlCompile::kLineEnd).append(missing);
}
