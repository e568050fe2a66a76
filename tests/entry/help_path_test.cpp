#include "entry/help_path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct HelpPathCase {
  std::string moduleName;
  std::string helpPath;
};

class HelpPathTest : public testing::TestWithParam<HelpPathCase> {};

TEST_P(HelpPathTest, ReplacesTheModuleNameAfterTheLastBackslash) {
  char helpPath[144];
  std::memset(helpPath, 'x', sizeof helpPath);
  BuildHelpPath(GetParam().moduleName.c_str(), helpPath, sizeof helpPath);
  EXPECT_EQ(helpPath, GetParam().helpPath);
}

// A folder of 133 characters (with its backslash) leaves exactly room for
// "PIBRED.HLP" and its NUL in 144 bytes; one more does not fit.
const std::string kLongestFolder = "C:\\" + std::string(129, 'D') + "\\";
const std::string kTooLongFolder = "C:\\" + std::string(130, 'D') + "\\";

INSTANTIATE_TEST_SUITE_P(
    ModuleNames, HelpPathTest,
    testing::Values(HelpPathCase{"C:\\FOREHELP\\PBRED.DLL", "C:\\FOREHELP\\PIBRED.HLP"},
                    HelpPathCase{"C:\\A.B\\C\\pbred.dll", "C:\\A.B\\C\\PIBRED.HLP"},
                    HelpPathCase{"\\PBRED.DLL", "\\PIBRED.HLP"},
                    HelpPathCase{"C:\\FOREHELP\\", "C:\\FOREHELP\\PIBRED.HLP"},
                    HelpPathCase{"PBRED.DLL", "PIBRED.HLP"},
                    HelpPathCase{"C:/FOREHELP/PBRED.DLL", "PIBRED.HLP"},
                    HelpPathCase{"", "PIBRED.HLP"},
                    HelpPathCase{kLongestFolder + "PBRED.DLL", kLongestFolder + "PIBRED.HLP"},
                    HelpPathCase{kTooLongFolder + "PBRED.DLL", "PIBRED.HLP"}));

}  // namespace
