// Expressions as authors write them, compiled in development mode and run by the machine: the
// value each assignment leaves is read back from the variables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverFixture.h"
#include "lib/StringLib.h"
#include "platform/Date.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace expressionruntest {

class ExpressionRunTest : public driver::GameFolderFixture {
 protected:
  void SetUp() override {
    GameFolderFixture::SetUp();
    dev.InstallJumpCompiler(vm, events);
    ram.PLYR->LstName.Value = "山田";
    ram.PLYR->FstName.Value = "花子";
  }

  // Runs a file of the known values and then `statement` to the file's end; "" or what went
  // wrong on the way.
  std::string RunStatement(const std::string& statement) {
    NewRun();
    Write("e.txt", "VlkrUTF8\n%a = 7\n%!g = 4\n$t = 名\n" + statement + "\n");
    const std::string jumped = vm.Jump("e.txt");
    if (!jumped.empty()) return jumped;
    vm.Main();
    const std::vector<std::string> atTheEnd = {"テキストファイルの終端に達しました(VM:Main)"};
    return errors == atTheEnd ? "" : testing::PrintToString(errors) + job->ErrorText();
  }

  // The value of the local variable the statement assigned, as text.
  std::string ValueOf(const std::string& statement) {
    const std::string name = statement.substr(0, statement.find(' '));
    const int32_t index = vm.cV.vIndex(name, false);
    if (index < 0) return "<no " + name + ">";
    return name[0] == '%' ? StringLib::StrInt(vm.cV.vInt.at(size_t(index)))
                          : vm.cV.vStr.at(size_t(index));
  }
};

TEST_F(ExpressionRunTest, EachFormComputesTheValueItsAuthorMeant) {
  struct Case {
    std::string statement;
    std::string want;
  };
  const std::string year = StringLib::StrInt(platform::Date::Now().Year);
  const Case cases[] = {
      // A blank after "+" is no operand: the "*" behind it begins a system value.
      {"$s = 名前 + *player.lastname", "名前山田"},
      {"$s = *player.lastname + *player.firstname", "山田花子"},
      {"$s = $t + *player.lastname", "名山田"},
      {"$s = ( *player.firstname ) + さん", "花子さん"},
      {"$s = 名前 +  \t*player.firstname + 様", "名前花子様"},
      // A sign before a variable or a system value, wherever a value may begin.
      {"%x = -%a", "-7"},
      {"%x = - %a", "-7"},
      {"%x = -%!g", "-4"},
      {"%x = -*system.os", "-11"},
      {"%x = 10 - -%a", "17"},
      {"%x = 2 * -%a", "-14"},
      {"%x = (-%a)", "-7"},
      {"%x = 3 - (-%a) * 2", "17"},
      {"%x = -%a + 10", "3"},
      {"%x = -%a ^ 2", "49"},  // as -7 ^ 2: the sign belongs to its value
      {"%x = -7 ^ 2", "49"},
      {"%x = %a - -%!g - -*system.os", "22"},
      {"$s = 残り-%a", "残り-%a"},  // in a text "-" is a character
      // An integer system value in a text gives its digits, as an integer variable does.
      {"$s = 今年は+*system.year+年", "今年は" + year + "年"},
      {"$s = OS+*system.os", "OS11"},
      {"$s = *vlkr.majorvers + 版", "3版"},
      {"$s = %a + 号", "7号"},
      // A variable's name may hold blanks and runs to the next operator: "$t さん" and "%a 1"
      // are variables of their own, never set, as the manual says; "+" joins.
      {"$s = $t さん", ""},
      {"%x = %a 1", "0"},
      {"$s = $t + さん", "名さん"},
  };
  for (const Case& c : cases) {
    const std::string ran = RunStatement(c.statement);
    EXPECT_EQ(ran, "") << c.statement;
    if (ran.empty()) { EXPECT_EQ(ValueOf(c.statement), c.want) << c.statement; }
  }
}

}  // namespace expressionruntest
}  // namespace
