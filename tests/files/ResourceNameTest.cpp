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

// The default extension the name was registered with picks its file among files of one stem;
// where the list lacks that name (a package of an earlier release kept no extension), the
// first name the rule makes of it with some extension.
TEST(ResourceName, ANameAsWrittenFindsTheFileRegisteredForIt) {
  ArcVkd list;
  for (const char* registered :
       {"about.d/face.png", "aboutbox.png", "pics/about.png", "about.jpg", "about.png", "back",
        "f:ff0000"}) {
    list.Apd(registered);
  }
  struct Case {
    const char* written;
    const char* ext;
    const char* found;
  };
  const Case cases[] = {
      {"about", ".png", "about.png"},         // the default extension, not the first stem
      {"about", ".jpg", "about.jpg"},
      {"about", "", "about.jpg"},             // not kept: the first registered
      {"about", ".gif", "about.jpg"},         // a folder is no extension
      {"pics/about", ".png", "pics/about.png"},
      {"pics/about", "", "pics/about.png"},
      {":about.png", ".jpg", "about.png"},    // the colon's rule needs no list
      {"back", ".png", "back"},               // registered without an extension
      {"abou", ".png", "abou"},               // no name of the list: as written
      {":gone.png", "", "gone.png"},
      {"", ".png", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResourceName::FindRegistered(c.written, c.ext, list), c.found)
        << c.written << " " << c.ext;
  }
  EXPECT_EQ(ResourceName::FindRegistered("about", ".png", ArcVkd()), "about");
}

}  // namespace resourcenametest
}  // namespace
