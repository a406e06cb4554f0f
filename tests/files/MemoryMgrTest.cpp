/*
 * Checks the state a new MemoryMgr starts in and the menu captions it builds from the game's
 * identity. The first test reads defaults through the record pointers the manager holds. The
 * second changes title, author and address in the GLBL record and asks SetMenuStr for the captions
 * again, ending with that record gone.
 */
#include "files/MemoryMgr.h"

#include <gtest/gtest.h>

namespace {

TEST(MemoryMgr, MakesEveryRecordWithItsDefaults) {
  const MemoryMgr m;
  // Stops the test on a null record, since the lines below dereference these pointers.
  ASSERT_TRUE(m.GLBL && m.MENU && m.SaveSet && m.FILE && m.PLYR && m.SCRN && m.TEXT && m.SAVE &&
              m.PREF && m.VMAC);
  EXPECT_FALSE(m.PREF->TimerMode);
  EXPECT_EQ(m.PREF->CMMWait, 0);
  EXPECT_TRUE(m.PREF->VoiceStop);
  EXPECT_EQ(m.PREF->PanelValue, 0);
  for (const std::string* name : {&m.FILE->Help, &m.FILE->HelpAs, &m.FILE->Open, &m.FILE->Prefs,
                                  &m.FILE->SaveAs, &m.FILE->Start, &m.FILE->Title}) {
    EXPECT_EQ(*name, "");
  }
  EXPECT_EQ(m.VMAC->Inputed, "");
  EXPECT_EQ(m.VMAC->RndMax, 0);
  EXPECT_EQ(m.GLBL->Title, "");
  EXPECT_EQ(m.GLBL->Author, "");
  EXPECT_EQ(m.SaveSet->DateFormat, "Y年m月d日\xE3\x80\x80H時i分s秒");  // an ideographic space
  EXPECT_FALSE(m.SaveSet->DateIsCJK);
  EXPECT_EQ(m.SaveSet->ThumbW, 160);
  EXPECT_EQ(m.SaveSet->ThumbH, 120);
  EXPECT_FALSE(m.SaveSet->ThumbMes);
  EXPECT_FALSE(m.SaveSet->TxtAuto);
  EXPECT_EQ(m.SaveSet->TxtAutoLen, 0);
  // The records with a block of their own start as freshly made ones.
  EXPECT_EQ(m.TEXT->SaveEnc(), PrText().SaveEnc());
  EXPECT_EQ(m.SCRN->SaveEnc(), PrScreen().SaveEnc());
  EXPECT_EQ(m.PLYR->SaveEnc(), PrPlayer().SaveEnc());
  EXPECT_TRUE(m.MENU->SkpAccept);
  EXPECT_FALSE(m.SAVE->Changed);
  EXPECT_FALSE(m.SAVE->sFile);
}

TEST(MemoryMgr, MenuCaptionsFollowTheGameIdentity) {
  struct Case { std::string title, author, url, about, site; };
  // The two captions are decided apart: the title alone sets About, while the site caption takes
  // the author's name only when author and address are both filled.
  const Case cases[] = {
      {"", "", "", "Velkorについて...", "Velkorのサイト"},
      {"夏の庭", "", "", "夏の庭について...", "Velkorのサイト"},
      {"", "作者", "", "Velkorについて...", "Velkorのサイト"},  // an author without a site
      {"", "", "https://example.jp/", "Velkorについて...", "Velkorのサイト"},
      {"夏の庭", "作者", "https://example.jp/", "夏の庭について...", "作者のサイト"},
  };
  // One manager serves all the cases, so SetMenuStr must read GLBL afresh on each call.
  MemoryMgr m;
  for (const Case& c : cases) {
    m.GLBL->Title = c.title;
    m.GLBL->Author = c.author;
    m.GLBL->URL = c.url;
    const MemoryMgr::MenuCaptions captions = m.SetMenuStr();
    EXPECT_EQ(captions.About, c.about) << c.title << "/" << c.author << "/" << c.url;
    EXPECT_EQ(captions.HelpURL, c.site) << c.title << "/" << c.author << "/" << c.url;
  }
  // With no GLBL record at all, both captions fall back to the Velkor ones.
  m.GLBL.reset();
  EXPECT_EQ(m.SetMenuStr().About, "Velkorについて...");
  EXPECT_EQ(m.SetMenuStr().HelpURL, "Velkorのサイト");
}

}  // namespace
