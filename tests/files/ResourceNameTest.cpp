#include "files/ResourceName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/ArcVkd.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace resourcenametest {

TEST(ResourceName, TheDefaultExtensionIsAddedToANameWithoutColon) {
  struct Case {
    const char* name;
    const char* ext;
    const char* registered;
  };
  const Case cases[] = {
      {"about", ".png", "about.png"},       {"pics/about", ".png", "pics/about.png"},
      {"about.png", ".png", "about.png.png"}, {":about.png", ".png", "about.png"},
      {":about", "", "about"},              {"about", "", "about"},
      {"", ".png", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResourceName::Registered(c.name, c.ext), c.registered) << c.name << " " << c.ext;
  }
}

// Without the default extension at hand, the list of registered names tells which file a name
// as written stands for: the first that the rule makes of it with some extension.
TEST(ResourceName, ANameAsWrittenFindsTheFileRegisteredForIt) {
  ArcVkd list;
  for (const char* registered :
       {"about.d/face.png", "aboutbox.png", "pics/about.png", "about.jpg", "about.png", "back",
        "f:ff0000"}) {
    list.Apd(registered);
  }
  struct Case {
    const char* written;
    const char* found;
  };
  const Case cases[] = {
      {"about", "about.jpg"},          // the first registered; a folder is no extension
      {"pics/about", "pics/about.png"},
      {":about.png", "about.png"},     // the colon's rule needs no list
      {"back", "back"},                // registered without an extension
      {"abou", "abou"},                // no name of the list: as written
      {":gone.png", "gone.png"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ResourceName::FindRegistered(c.written, list), c.found) << c.written;
  EXPECT_EQ(ResourceName::FindRegistered("about", ArcVkd()), "about");
}

}  // namespace resourcenametest
}  // namespace
