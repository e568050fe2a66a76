// The built help file in the help engine, asked through WinHelp as the
// editor's Help button asks: each page's context opens the page's topic, and
// HELP_QUIT ends the engine. The engine runs in a process of its own; its
// window is told from other programs' by the caption the file gives it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/support/files.h"

namespace {

constexpr char kCaption[] = "Pibrel Editor Help";
constexpr DWORD kWaitMs = 20000;

struct ContextCase {
  DWORD context;
  const char* title;
};
constexpr ContextCase kPageContexts[] = {
    {3001, "The Baggage page"},
    {3002, "The Files page"},
    {3003, "The Options page"},
};

std::string HelpFileBesideProgram() {
  char module[MAX_PATH];
  GetModuleFileNameA(nullptr, module, sizeof module);
  std::string path(module);
  return path.substr(0, path.rfind('\\') + 1) + "PIBRED.HLP";
}

// The engine's main window: its class is the one WinHelp sends to.
HWND FindEngineWindow() {
  HWND window = nullptr;
  while ((window = FindWindowExA(nullptr, window, "MS_WINHELP", kCaption)) != nullptr) {
    if (IsWindowVisible(window)) return window;
  }
  return nullptr;
}

// The first line of the topic the window shows: the topic's title.
std::string ShownTitle(HWND engine) {
  if (!engine) return "";
  HWND text = FindWindowExA(engine, nullptr, "RichEdit20A", nullptr);
  if (!text) return "";
  char buffer[4096] = "";
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutA(text, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer),
                           SMTO_ABORTIFHUNG, 5000, &length))
    return "";
  std::string shown(buffer, length);
  return shown.substr(0, shown.find_first_of("\r\n"));
}

// Waits until the engine shows a topic titled `title`; its window, or nothing
// after kWaitMs.
HWND WaitForTopic(const char* title) {
  for (DWORD waited = 0; waited < kWaitMs; waited += 100) {
    HWND engine = FindEngineWindow();
    if (engine && ShownTitle(engine) == title) return engine;
    Sleep(100);
  }
  return nullptr;
}

class HelpEngineTest : public testing::Test {
 protected:
  void SetUp() override {
    // On a missing file the engine would wait for an answer in its own process.
    ASSERT_TRUE(testsupport::FileExists(path_)) << path_ << " is missing";
    owner_ = CreateWindowA("STATIC", "help test owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           nullptr, nullptr);
    ASSERT_NE(owner_, nullptr);
  }

  // Whatever failed, the engine must not outlive the test: it would hold the
  // run open.
  void TearDown() override {
    if (engine_ && WaitForSingleObject(engine_, 0) == WAIT_TIMEOUT) {
      WinHelpA(owner_, path_.c_str(), HELP_QUIT, 0);
      if (WaitForSingleObject(engine_, kWaitMs) == WAIT_TIMEOUT) TerminateProcess(engine_, 1);
    }
    if (engine_) CloseHandle(engine_);
    if (owner_) DestroyWindow(owner_);
  }

  // Asks the engine for the context, as the Help button does, and keeps hold
  // of the engine's process: the one WinHelp started and sent the request to.
  bool Open(DWORD context) {
    if (!WinHelpA(owner_, path_.c_str(), HELP_CONTEXT, context)) return false;
    DWORD process = 0;
    GetWindowThreadProcessId(FindWindowA("MS_WINHELP", nullptr), &process);
    if (!engine_) {
      engine_ = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, process);
      engineId_ = process;
    }
    return engine_ && process == engineId_;
  }

  const std::string path_ = HelpFileBesideProgram();
  HWND owner_ = nullptr;
  HANDLE engine_ = nullptr;
  DWORD engineId_ = 0;
};

TEST_F(HelpEngineTest, EachPageContextOpensItsTopicAndQuitEndsTheEngine) {
  for (const ContextCase& page : kPageContexts) {
    SCOPED_TRACE(page.title);
    ASSERT_TRUE(Open(page.context)) << "WinHelp did not reach one help engine";
    ASSERT_NE(WaitForTopic(page.title), nullptr)
        << "no help window \"" << kCaption << "\" showed \"" << page.title << "\" within "
        << kWaitMs / 1000 << " s of context " << page.context << "; it shows \""
        << ShownTitle(FindEngineWindow()) << "\"";
  }

  ASSERT_TRUE(WinHelpA(owner_, path_.c_str(), HELP_QUIT, 0));
  EXPECT_EQ(WaitForSingleObject(engine_, kWaitMs), WAIT_OBJECT_0)
      << "the help engine (process " << engineId_ << ") did not end within " << kWaitMs / 1000
      << " s of HELP_QUIT";
  EXPECT_EQ(FindEngineWindow(), nullptr);
}

}  // namespace
