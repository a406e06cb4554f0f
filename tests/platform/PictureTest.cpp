/*
 * Checks how a Picture comes from encoded bytes and from files, and what a failed read leaves. Two
 * small pixmaps held as strings go through Load directly or are written to a temporary folder and
 * read back with Open. Bad input is told from good by IsNull alone, since neither way of reading
 * reports an error. The last test sends the same bytes down both paths and compares the results
 * pixel by pixel.
 */
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/PictureTools.h"
#include "support/TempDir.h"

namespace {

using std::string_literals::operator""s;
using platform::FolderItem;
using platform::Picture;
using testsupport::TempDir;

// A 3 x 2 pixmap and a 1 x 4 one, laid out by hand.
const std::string kWide = "P6\n3 2\n255\n"s + std::string(18, '\x40');
// Three bytes make a pixel, so 1 x 4 needs 12 bytes after the header, as 3 x 2 needs 18 above.
const std::string kTall = "P6\n1 4\n255\n"s + std::string(12, '\x10');

TEST(Picture, LoadsFromBytesAndFiles) {
  TempDir dir;
  const Picture fromBytes = Picture::Load(kWide);
  const Picture fromFile = Picture::Open(FolderItem(dir.Write("tall.ppm", kTall)));
  ASSERT_FALSE(fromBytes.IsNull());
  ASSERT_FALSE(fromFile.IsNull());
  EXPECT_EQ(fromBytes.Width(), 3);
  EXPECT_EQ(fromBytes.Height(), 2);
  EXPECT_EQ(fromFile.Width(), 1);
  EXPECT_EQ(fromFile.Height(), 4);
}

// A null picture has size 0 x 0. The cut pixmap keeps its 11-byte header and one of its 18 pixel
// bytes, so a valid header alone is not enough.
TEST(Picture, WhatIsNoPictureGivesANullOne) {
  TempDir dir;
  const Picture pictures[] = {
      Picture(),
      Picture::Load(""),
      Picture::Load("not a picture"),
      Picture::Load(kWide.substr(0, 12)),
      Picture::Open(FolderItem()),
      Picture::Open(FolderItem(dir.Path())),
      Picture::Open(FolderItem(dir.Path() / "missing.ppm")),
      Picture::Open(FolderItem(dir.Write("text.ppm", "hello"))),
  };
  for (const Picture& p : pictures) {
    EXPECT_TRUE(p.IsNull());
    EXPECT_EQ(p.Width(), 0);
    EXPECT_EQ(p.Height(), 0);
  }
}

// After the move `a` is not read again. Giving `b` a new value or emptying it must leave `c` as it
// was.
TEST(Picture, CopiesAndMovesKeepTheImage) {
  Picture a = Picture::Load(kWide);
  Picture b = a;
  EXPECT_EQ(b.Width(), 3);
  EXPECT_EQ(a.Width(), 3);
  Picture c = std::move(a);
  EXPECT_EQ(c.Height(), 2);
  b = Picture::Load(kTall);
  EXPECT_EQ(b.Height(), 4);
  c = b;
  EXPECT_EQ(c.Height(), 4);
  b = Picture();
  EXPECT_TRUE(b.IsNull());
  EXPECT_EQ(c.Height(), 4);
}

}  // namespace

// Bytes given with a name's extension read as the file of that name does: the extension is
// the first guess of the format and the contents decide when it is wrong or missing.
TEST(Picture, BytesWithAnExtensionReadAsTheFileOfThatName) {
  TempDir dir;
  const Picture red = Picture::Create(5, 3, {255, 0, 0});
  const std::string png = platform::PictureTools::Encode(red, "PNG");
  ASSERT_FALSE(png.empty());
  struct Case {
    const char* name;
    std::string bytes;
    bool opens;
  };
  const Case cases[] = {
      {"a.png", png, true},        {"b.PNG", png, true},   {"c.jpg", png, true},
      {"d", png, true},            {"e.ppm", kWide, true}, {"f.png", "not a picture", false},
      {"g.ppm", kWide.substr(0, 12), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture fromFile = Picture::Open(FolderItem(dir.Write(c.name, c.bytes)));
    const std::string name = c.name;
    // "a.png" gives "png" and "d" gives an empty extension, which leaves the format to the
    // contents.
    const size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    const Picture fromBytes = Picture::Load(c.bytes, extension);
    ASSERT_EQ(fromBytes.IsNull(), !c.opens);
    ASSERT_EQ(fromFile.IsNull(), !c.opens);
    // Null pictures have no pixels to compare.
    if (!c.opens) continue;
    ASSERT_EQ(fromBytes.Width(), fromFile.Width());
    ASSERT_EQ(fromBytes.Height(), fromFile.Height());
    for (int y = 0; y < fromFile.Height(); ++y)
      for (int x = 0; x < fromFile.Width(); ++x)
        ASSERT_EQ(fromBytes.Pixel(x, y), fromFile.Pixel(x, y)) << x << "," << y;
  }
}
