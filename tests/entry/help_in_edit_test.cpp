// FH_EDIT linked into this program, over its own resources, so that what the
// dialog asks of the help engine can be seen.
#include "entry/fh_edit.h"

#include <gtest/gtest.h>

#include <string>

#include "dialog/module_instance.h"
#include "resources/resource_ids.h"
#include "tests/support/modal_script.h"
#include "tests/support/script_host.h"
#include "tests/support/ui_script.h"

namespace {

TEST(HelpInEditTest, HelpOpensTheFileBesideTheModuleAndClosesItAtTheEnd) {
  g_moduleInstance = GetModuleHandleA(nullptr);
  char module[MAX_PATH];
  GetModuleFileNameA(nullptr, module, sizeof module);
  std::string expected(module);
  expected = expected.substr(0, expected.rfind('\\') + 1) + "PIBRED.HLP";

  UiScript ui;
  ModalScript script;
  HWND shown = nullptr;
  script.When("Edit Pibrel Graphic", [&](HWND dialog) {
    shown = dialog;
    Click(dialog, IDB_HELP);
    Click(dialog, IDB_CANCEL);
  });
  ScriptHost host;
  WORD placement = 0;
  char buffer[64] = "TAG\0!PICS.LZH;;";
  ASSERT_EQ(FH_EDIT(&placement, buffer, sizeof buffer, ScriptHostCallback), 2);

  const auto help = ui.HelpCalls();
  ASSERT_EQ(help.size(), 2u);
  EXPECT_EQ(help[0].owner, shown);
  EXPECT_EQ(help[0].text, expected);
  EXPECT_EQ(help[0].kind, static_cast<UINT>(HELP_CONTEXT));
  EXPECT_EQ(help[0].data, 3001u);
  EXPECT_EQ(help[1].text, expected);
  EXPECT_EQ(help[1].kind, static_cast<UINT>(HELP_QUIT));
}

}  // namespace
