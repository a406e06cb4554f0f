// The pages of the built manual lead only to each other: every link names a page of the
// manual and an anchor that page has, and nothing is fetched from outside (no script, no
// address of another site).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "ManualSource.h"

namespace {
namespace manuallinkstest {

const std::filesystem::path kBuilt = VELKOR_MANUAL_BUILD_DIR;

std::set<std::string> Matches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
    found.insert((*it)[1].str());
  }
  return found;
}

TEST(ManualLinksTest, EveryLinkLeadsToAPageAndAnAnchorOfTheManual) {
  std::map<std::string, std::string> pages;
  for (const auto& entry : std::filesystem::directory_iterator(kBuilt)) {
    if (entry.path().extension() != ".html") continue;
    ASSERT_TRUE(ReadWholeFile(entry.path().string(), pages[entry.path().filename().string()]));
  }
  for (const char* page : {"index.html", "commands.html", "errors.html", "pitfalls.html"}) {
    ASSERT_TRUE(pages.contains(page)) << page;
  }
  const std::regex href("href=\"([^\"]*)\"");
  const std::regex id("id=\"([^\"]*)\"");
  for (const auto& [name, text] : pages) {
    EXPECT_EQ(text.find("<script"), std::string::npos) << name;
    EXPECT_EQ(text.find("src=\""), std::string::npos) << name;
    for (const std::string& link : Matches(text, href)) {
      if (link == "style.css") continue;
      const size_t hash = link.find('#');
      const std::string page = hash == 0 ? name : link.substr(0, hash);
      ASSERT_TRUE(pages.contains(page)) << name << ": " << link;
      if (hash != std::string::npos) {
        EXPECT_TRUE(Matches(pages[page], id).contains(link.substr(hash + 1))) << name << ": " << link;
      }
    }
  }
}

}  // namespace manuallinkstest
}  // namespace
