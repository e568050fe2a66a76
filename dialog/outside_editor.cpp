#include "dialog/outside_editor.h"

#include <cstring>

#include "archive/file_kind.h"
#include "archive/path_component.h"
#include "controldata/text_areas.h"
#include "dialog/messages.h"
#include "dialog/module_instance.h"
#include "dialog/ui_seam.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kNoticeWidth = 240;
constexpr int kNoticeHeight = 50;
constexpr int kDoneRowHeight = 30;
constexpr int kDoneWidth = 60;
constexpr int kDoneHeight = 22;
constexpr DWORD kNoticeStyle = WS_POPUP | WS_VISIBLE | WS_BORDER | SS_CENTER;

// In the 100 ns units of process times.
constexpr ULONGLONG kHandOffTime = kHandOffMilliseconds * 10'000ull;

// The notice over the dialog; once it shows its "Done" button, it keeps the
// Windows "static" procedure for everything but the button.
struct Notice {
  HWND window = nullptr;
  WNDPROC staticProc = nullptr;
  bool done = false;
};

// The top left corner of a notice of that height centred on the dialog.
POINT NoticeCorner(HWND dialog, int height) {
  RECT area;
  GetWindowRect(dialog, &area);
  // Integer halves round toward zero, also for a dialog partly off the screen.
  return {(area.left + area.right) / 2 - kNoticeWidth / 2,
          (area.top + area.bottom) / 2 - height / 2};
}

HWND CreateNotice(HWND dialog) {
  const POINT corner = NoticeCorner(dialog, kNoticeHeight);
  HWND notice =
      CreateWindowA("static", LoadText(IDS_EDITOR_WAITING), kNoticeStyle, corner.x, corner.y,
                    kNoticeWidth, kNoticeHeight, dialog, nullptr, g_moduleInstance, nullptr);
  if (notice == nullptr) return nullptr;
  SendMessageA(notice, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_VAR_FONT)), TRUE);
  return notice;
}

LRESULT CALLBACK NoticeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* notice = reinterpret_cast<Notice*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Closing the notice by the keyboard says the same as the button.
  if ((message == WM_COMMAND && LOWORD(wParam) == IDOK) || message == WM_CLOSE) {
    notice->done = true;
    return 0;
  }
  return CallWindowProcA(notice->staticProc, window, message, wParam, lParam);
}

void ShowDoneButton(HWND dialog, Notice& notice) {
  const int height = kNoticeHeight + kDoneRowHeight;
  const POINT corner = NoticeCorner(dialog, height);
  SetWindowPos(notice.window, nullptr, corner.x, corner.y, kNoticeWidth, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  HWND done = CreateWindowA("button", "Done", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                            (kNoticeWidth - kDoneWidth) / 2, height - kDoneHeight - 6, kDoneWidth,
                            kDoneHeight, notice.window, reinterpret_cast<HMENU>(IDOK),
                            g_moduleInstance, nullptr);
  SendMessageA(done, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_VAR_FONT)), TRUE);
  SetWindowLongPtrA(notice.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&notice));
  notice.staticProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(notice.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NoticeProc)));
  SetFocus(done);
}

struct FallbackProgram {
  const char* extension;
  const char* commandPrefix;
};

constexpr FallbackProgram kFallbackPrograms[] = {
    {".SEG", "PUSH "}, {".SHG", "PUSH "}, {".BMP", "PBRUSH "}};

// Any other extension, or none.
constexpr char kDefaultFallback[] = "NOTEPAD ";

// By the file's name, not by a folder's dot.
const char* FallbackPrefix(const char* file) {
  for (const FallbackProgram& fallback : kFallbackPrograms) {
    if (archive::HasExtension(archive::LastPathComponent(file), fallback.extension))
      return fallback.commandPrefix;
  }
  return kDefaultFallback;
}

// The fallback program for the file's name, and the file as one
// quoted argument, so that blanks in it add no arguments of their own. False
// when that does not fit the command-line area or the name holds a quote.
bool FallbackCommandLine(const char* file, char (&commandLine)[controldata::kNameMax + 1]) {
  const char* program = FallbackPrefix(file);
  if (std::strchr(file, '"') != nullptr) return false;
  if (std::strlen(program) + std::strlen(file) + 2 > controldata::kNameMax) return false;
  std::strcpy(commandLine, program);
  std::strcat(commandLine, "\"");
  std::strcat(commandLine, file);
  std::strcat(commandLine, "\"");
  return true;
}

bool RunFallback(const char* file, HANDLE& process) {
  char commandLine[controldata::kNameMax + 1];
  if (!FallbackCommandLine(file, commandLine)) return false;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOW;
  PROCESS_INFORMATION started = {};
  if (!g_ui.createProcess(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &started)) {
    return false;
  }
  CloseHandle(started.hThread);
  process = started.hProcess;
  return true;
}

// Starts a program for the file; `process` gets the started process when the
// system names one (an association that hands the file to a program already
// running names none).
bool Launch(HWND dialog, const char* file, HANDLE& process) {
  process = nullptr;
  SHELLEXECUTEINFOA request = {};
  request.cbSize = sizeof request;
  // No dialog of the shell's own when no program is associated: the fallback
  // answers that.
  request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  request.hwnd = dialog;
  request.lpVerb = "open";
  request.lpFile = file;
  request.nShow = SW_SHOW;
  g_ui.shellExecuteEx(&request);
  const auto result = static_cast<UINT>(reinterpret_cast<UINT_PTR>(request.hInstApp));
  if (result > SE_ERR_DLLNOTFOUND) {
    process = request.hProcess;
    return true;
  }
  // A library the association needs is missing: neither retried nor waited on.
  if (result == SE_ERR_DLLNOTFOUND) return false;
  return RunFallback(file, process);
}

void DispatchWaiting() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// Win32 has no GetModuleUsage: the process handle tells when the program has
// ended, and messages are dispatched meanwhile so every window keeps painting.
// The handle is looked at first, so a program already ended dispatches nothing.
void WaitForProcess(HANDLE process) {
  while (MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_ALLINPUT) ==
         WAIT_OBJECT_0 + 1) {
    DispatchWaiting();
  }
}

void WaitForDone(const Notice& notice) {
  while (!notice.done &&
         MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0) {
    DispatchWaiting();
  }
}

ULONGLONG Ticks(const FILETIME& time) {
  return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// A lifetime that cannot be read counts as short: the author is asked rather
// than the file taken back too early.
bool EndedAtOnce(HANDLE process) {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return true;
  return Ticks(exited) - Ticks(created) < kHandOffTime;
}

}  // namespace

void RunEditorAndWait(HWND dialog, const char* file) {
  Notice notice;
  notice.window = CreateNotice(dialog);
  EnableWindow(dialog, FALSE);
  HANDLE process = nullptr;
  if (Launch(dialog, file, process)) {
    bool handedOn = true;
    if (process != nullptr) {
      WaitForProcess(process);
      handedOn = EndedAtOnce(process);
      CloseHandle(process);
    }
    // Without a notice there is no button to wait for.
    if (handedOn && notice.window != nullptr) {
      ShowDoneButton(dialog, notice);
      WaitForDone(notice);
    }
  }
  EnableWindow(dialog, TRUE);
  if (notice.window != nullptr) DestroyWindow(notice.window);
}
