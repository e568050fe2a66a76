// FH_EDIT as the host meets it: the built PBRED.DLL, loaded by this program,
// run on a buffer and a placement word of the test's, and ended by the
// dialog's own buttons.
#include "entry/fh_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kelvo/kelvo_protocol.h"
#include "resources/resource_ids.h"
#include "tests/support/modal_script.h"
#include "tests/support/script_host.h"

namespace {

constexpr char kCaption[] = "Edit Pibrel Graphic";

// PBRED.DLL from this program's own folder, where the build puts it, as the
// host finds it beside itself.
std::string PbredBesideThisProgram() {
  char self[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, self, sizeof self);
  std::string path(self, length);
  return path.substr(0, path.rfind('\\') + 1) + "PBRED.DLL";
}

class Pbred {
 public:
  Pbred() : module_(LoadLibraryA(PbredBesideThisProgram().c_str())) {
    if (module_) edit_ = reinterpret_cast<FhEditEntry>(
        reinterpret_cast<void*>(GetProcAddress(module_, "FH_EDIT")));
  }
  ~Pbred() {
    if (module_) FreeLibrary(module_);
  }
  Pbred(const Pbred&) = delete;
  Pbred& operator=(const Pbred&) = delete;

  FhEditEntry Edit() const { return edit_; }
  HMODULE Module() const { return module_; }

 private:
  HMODULE module_;
  FhEditEntry edit_ = nullptr;
};

bool DialogClassRegistered() {
  WNDCLASSA info;
  return GetClassInfoA(GetModuleHandleA("KELVO.DLL"), KELVO_DIALOG_CLASS, &info) != FALSE;
}

// The host's memory as it stood before the edit: a tag, the control string and
// bytes that no write-back would leave.
struct HostMemory {
  HostMemory() {
    for (std::size_t i = 0; i < sizeof buffer; ++i) buffer[i] = static_cast<char>(0xA5 ^ i);
    std::memcpy(buffer, "TAG\0!PICS.LZH;BIRD;6/0/1/100", 29);
    std::memcpy(before, buffer, sizeof buffer);
  }
  bool Unchanged() const { return std::memcmp(buffer, before, sizeof buffer) == 0 && placement == 2; }

  WORD placement = 2;
  char buffer[256];
  char before[256];
};

// One edit through the built module on the host's memory, driven by a script.
class FhEditTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(pbred.Edit(), nullptr); }
  SHORT Edit() {
    return pbred.Edit()(&memory.placement, memory.buffer, sizeof memory.buffer,
                        ScriptHostCallback);
  }

  Pbred pbred;
  HostMemory memory;
  ScriptHost host;
  ModalScript script;
};

TEST_F(FhEditTest, TheModuleExportsItsEntriesUndecorated) {
  using WepEntry = int(WINAPI*)(int);
  const auto wep = reinterpret_cast<WepEntry>(
      reinterpret_cast<void*>(GetProcAddress(pbred.Module(), "WEP")));
  ASSERT_NE(wep, nullptr);
  EXPECT_EQ(wep(0), 1);
  EXPECT_EQ(GetProcAddress(pbred.Module(), "FH_EDIT@16"), nullptr);
}

enum class Owner { None, Window, Destroyed };

struct EndCase {
  const char* name;
  Owner owner;
  int button;  // 0: the dialog is never shown
  SHORT endCode;
};

class FhEditEndTest : public FhEditTest, public testing::WithParamInterface<EndCase> {};

TEST_P(FhEditEndTest, EndsWithTheButtonsCodeAndLeavesTheHostsMemory) {
  const EndCase& end = GetParam();

  HWND ownerWindow = nullptr;
  if (end.owner != Owner::None) {
    ownerWindow = CreateWindowA("STATIC", "host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(ownerWindow, nullptr);
  }
  // A handle that once named a window and names none any more.
  if (end.owner == Owner::Destroyed) DestroyWindow(ownerWindow);
  host.owner = ownerWindow;

  bool shown = false;
  if (end.button != 0) {
    script.When(kCaption, [&](HWND dialog) {
      shown = true;
      EXPECT_EQ(GetWindow(dialog, GW_OWNER), ownerWindow);
      EXPECT_TRUE(DialogClassRegistered());
      // What an author might change before leaving without saving.
      SetDlgItemTextA(dialog, IDE_SELECTION, "OTHER");
      SetDlgItemTextA(dialog, IDE_MACRO, "JumpId(`x')");
      SetDlgItemTextA(dialog, IDE_ADVANCE_RATE, "250");
      Click(dialog, IDX_PLAY_ONCE);
      Click(dialog, IDR_RIGHT);
      Click(dialog, IDR_CHARACTER);
      Click(dialog, end.button);
    });
  }

  const SHORT result = Edit();

  EXPECT_EQ(result, end.endCode);
  EXPECT_EQ(shown, end.button != 0);
  EXPECT_TRUE(memory.Unchanged());
  const std::vector<WORD> commands = host.Commands();
  EXPECT_NE(std::find(commands.begin(), commands.end(), HOST_PARENT_WINDOW), commands.end());
  // The control library was released, whatever the outcome.
  EXPECT_FALSE(DialogClassRegistered());
  if (end.owner == Owner::Window) DestroyWindow(ownerWindow);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, FhEditEndTest,
    testing::Values(EndCase{"Cancel", Owner::None, IDB_CANCEL, 2},
                    EndCase{"OtherDll", Owner::None, IDB_OTHER_DLL, 5},
                    EndCase{"CancelOverTheHostsWindow", Owner::Window, IDB_CANCEL, 2},
                    EndCase{"OtherDllOverTheHostsWindow", Owner::Window, IDB_OTHER_DLL, 5},
                    EndCase{"OwnerWindowGone", Owner::Destroyed, 0, -1}),
    [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST_F(FhEditTest, OkThatCannotStoreLeavesTheDialogOpenAndTheHostsMemoryAlone) {
  bool stillOpen = false;
  script.When(kCaption, [](HWND dialog) { Click(dialog, IDB_OK); });
  // The host lists no baggage, so OK says that no baggage file is chosen.
  script.When("Pibrel", [](HWND box) { Click(box, IDOK); });
  // Runs only when OK left the dialog open.
  script.When(kCaption, [&](HWND dialog) {
    stillOpen = true;
    Click(dialog, IDB_CANCEL);
  });
  EXPECT_EQ(Edit(), 2);
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(memory.Unchanged());
}

TEST_F(FhEditTest, TheDialogClassesTimerRefreshesThePreviewLine) {
  std::string preview;
  script.When(kCaption, [](HWND dialog) {
    SendDlgItemMessageA(dialog, IDC_BAGGAGE_LIST, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>("PICS.LZH"));
    SendDlgItemMessageA(dialog, IDC_BAGGAGE_LIST, CB_SETCURSEL, 0, 0);
    SetDlgItemTextA(dialog, IDE_SELECTION, "BIRD");
    SetDlgItemTextA(dialog, IDT_PREVIEW, "");
  });
  // Nothing in the test sends WM_TIMER: the line changes when the class does.
  script.When(
      kCaption,
      [&](HWND dialog) {
        preview = WindowText(GetDlgItem(dialog, IDT_PREVIEW));
        Click(dialog, IDB_CANCEL);
      },
      [](HWND dialog) { return !WindowText(GetDlgItem(dialog, IDT_PREVIEW)).empty(); });
  EXPECT_EQ(Edit(), 2);
  EXPECT_EQ(preview.rfind("!PICS.LZH;BIRD;", 0), 0u) << preview;
  EXPECT_TRUE(memory.Unchanged());
}

TEST_F(FhEditTest, WithoutBufferPlacementOrCallbackNothingIsShown) {
  EXPECT_EQ(pbred.Edit()(nullptr, memory.buffer, sizeof memory.buffer, ScriptHostCallback), -1);
  EXPECT_EQ(pbred.Edit()(&memory.placement, nullptr, sizeof memory.buffer, ScriptHostCallback), -1);
  EXPECT_EQ(pbred.Edit()(&memory.placement, memory.buffer, sizeof memory.buffer, nullptr), -1);
  EXPECT_TRUE(host.requests.empty());
  EXPECT_TRUE(memory.Unchanged());
}

}  // namespace
