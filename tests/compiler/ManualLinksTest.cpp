// The pages of the built manual lead only to each other: every link names a page of the
// manual and an anchor that page has, and nothing is fetched from outside (no script, no
// address of another site).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "ManualSource.h"

namespace {
namespace manuallinkstest {

const std::filesystem::path kBuilt = VELKOR_MANUAL_BUILD_DIR;

// The value of every attribute="..." in the text.
std::set<std::string> Values(const std::string& text, std::string_view attribute) {
  std::set<std::string> found;
  const std::string open = std::string(attribute) + "=\"";
  for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
    at += open.size();
    const size_t end = text.find('"', at);
    if (end == std::string::npos) break;
    found.insert(text.substr(at, end - at));
    at = end + 1;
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
  std::map<std::string, std::set<std::string>> anchors;
  for (const auto& [name, text] : pages) anchors[name] = Values(text, "id");
  for (const auto& [name, text] : pages) {
    EXPECT_EQ(text.find("<script"), std::string::npos) << name;
    EXPECT_EQ(text.find("src=\""), std::string::npos) << name;
    for (const std::string& link : Values(text, "href")) {
      if (link == "style.css") continue;
      const size_t hash = link.find('#');
      const std::string page = hash == 0 ? name : link.substr(0, hash);
      ASSERT_TRUE(pages.contains(page)) << name << ": " << link;
      if (hash != std::string::npos) {
        EXPECT_TRUE(anchors[page].contains(link.substr(hash + 1))) << name << ": " << link;
      }
    }
  }
}

}  // namespace manuallinkstest
}  // namespace
