#pragma once

// What the package writers' tests share: a game folder with a game root and a declared game,
// a writer with the development manager's options, and the byte forms the archive and the
// scenario file are checked against.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "DriverFixture.h"
#include "app/App.h"
#include "compiler/PackageFiles.h"
#include "compiler/VKDPrefs.h"
#include "support/HeaderLine.h"

namespace package {

using namespace std::string_literals;

inline std::string Word(uint32_t v) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += char(uint8_t(v >> (8 * i)));
  return out;
}

// The 16-byte head of an archive entry as the player unscrambles it: the game key applied in
// reverse byte order, a short resource completed with zero bytes.
inline std::string Scrambled(std::string_view plain) {
  std::string head(16, '\0');
  for (size_t i = 0; i < 16; ++i) {
    const uint8_t byte = i < plain.size() ? uint8_t(plain[i]) : 0;
    head[i] = char(byte ^ App::GameID.UInt8Value(15 - i));
  }
  return head;
}

using testsupport::HeaderLine;

class PackageFixture : public driver::GameFolderFixture {
 protected:
  void SetUp() override {
    GameFolderFixture::SetUp();
    App::Root = platform::FolderItem(dir.Path());
    DeclareGame();
    ASSERT_EQ(App::GameID.Size(), 16u);
    ASSERT_EQ(ram.GLBL->SaveHead[0].size(), 4u);
    // The options exist only once the development mode has started.
    writer = std::make_unique<PackageFiles>(*dev.pVKD);
  }

  std::string RootFile(const std::string& name) {
    return testsupport::ReadFile(dir.Path() / name);
  }
  bool RootHas(const std::string& name) {
    return std::filesystem::exists(dir.Path() / name);
  }

  std::unique_ptr<PackageFiles> writer;
};

}  // namespace package
