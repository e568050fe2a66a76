#include "dialog/outside_editor.h"

#include <algorithm>
#include <cstring>

#include "archive/file_kind.h"
#include "archive/path_component.h"
#include "controldata/text_areas.h"
#include "dialog/file_time.h"
#include "dialog/messages.h"
#include "dialog/module_instance.h"
#include "dialog/ui_seam.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kNoticeWidth = 240;
constexpr int kNoticeHeight = 50;
constexpr int kDoneRowHeight = 30;
constexpr int kTextMargin = 4;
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

// The height of the text in the notice's width and font.
int TextHeight(HWND window, const char* text) {
  RECT area = {0, 0, kNoticeWidth - 2 * GetSystemMetrics(SM_CXBORDER), 0};
  HDC context = GetDC(window);
  const auto ownFont = reinterpret_cast<HGDIOBJ>(SendMessageA(window, WM_GETFONT, 0, 0));
  HGDIOBJ font = SelectObject(context, ownFont);
  DrawTextA(context, text, -1, &area, DT_CALCRECT | DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(context, font);
  ReleaseDC(window, context);
  return area.bottom;
}

// The program that was handed the file has ended: the notice says so and
// waits for its "Done" button.
void ShowDoneButton(HWND dialog, Notice& notice) {
  const char* text = LoadText(IDS_EDITOR_HANDED_ON);
  SetWindowTextA(notice.window, text);
  const int height =
      std::max(kNoticeHeight, TextHeight(notice.window, text) + 2 * kTextMargin) + kDoneRowHeight;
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
  const char* program;
};

constexpr FallbackProgram kFallbackPrograms[] = {
    {".SEG", "PUSH"}, {".SHG", "PUSH"}, {".BMP", "PBRUSH"}};

// Any other extension, or none.
constexpr char kDefaultFallback[] = "NOTEPAD";

// By the file's name, not by a folder's dot.
const char* FallbackProgramOf(const char* file) {
  for (const FallbackProgram& fallback : kFallbackPrograms) {
    if (archive::HasExtension(archive::LastPathComponent(file), fallback.extension))
      return fallback.program;
  }
  return kDefaultFallback;
}

// The fallback program for the file's name, a blank, and the file as one
// quoted argument, so that blanks in it add no arguments of their own. False
// when that does not fit the command-line area or the name holds a quote.
bool FallbackCommandLine(const char* file, char (&commandLine)[controldata::kNameMax + 1]) {
  const char* program = FallbackProgramOf(file);
  if (std::strchr(file, '"') != nullptr) return false;
  if (std::strlen(program) + std::strlen(file) + 3 > controldata::kNameMax) return false;
  std::strcpy(commandLine, program);
  std::strcat(commandLine, " \"");
  std::strcat(commandLine, file);
  std::strcat(commandLine, "\"");
  return true;
}

// How a start went.
enum class Start { started, notStarted, noProgram };

Start RunFallback(const char* file, HANDLE& process) {
  char commandLine[controldata::kNameMax + 1];
  if (!FallbackCommandLine(file, commandLine)) return Start::notStarted;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOW;
  PROCESS_INFORMATION started = {};
  if (!g_ui.createProcess(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &started)) {
    return Start::noProgram;
  }
  CloseHandle(started.hThread);
  process = started.hProcess;
  return Start::started;
}

// Starts a program for the file; `process` gets the started process when the
// system names one (an association that hands the file to a program already
// running names none).
Start Launch(HWND dialog, const char* file, HANDLE& process) {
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
    return Start::started;
  }
  // A library the association needs is missing: neither retried nor waited on.
  if (result == SE_ERR_DLLNOTFOUND) return Start::notStarted;
  return RunFallback(file, process);
}

// Tells the author which kind of file found no program, and how to give it one.
void ReportNoProgram(HWND dialog, const char* file) {
  const char* name = archive::LastPathComponent(file);
  const char* dot = std::strrchr(name, '.');
  char kind[controldata::kNameMax + 1] = "these";
  if (dot != nullptr) CharUpperA(lstrcpynA(kind, dot, sizeof kind));
  const char* program = FallbackProgramOf(file);
  // wsprintf writes at most 1024 bytes: a text of 255, a name and an
  // extension of 143 twice and a program name twice fit.
  char text[1024];
  wsprintfA(text, LoadText(IDS_NO_EDITOR), name, kind, program, kind, program);
  g_ui.messageBox(dialog, text, "Pibrel", MB_OK);
}

// Dispatches the messages waiting; with a notice, only until it is done.
void DispatchWaiting(const Notice* notice) {
  MSG message;
  while ((notice == nullptr || !notice->done) &&
         PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    // The notice is no dialog: only the dialog manager turns Enter into a
    // press of its default button.
    if (notice != nullptr && IsDialogMessageA(notice->window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// Dispatches messages, so that every window keeps painting, until the process
// has ended or, without one, until the notice is done. Win32 has no
// GetModuleUsage: the process handle tells when the program has ended. It is
// looked at first, so a program already ended dispatches nothing.
void WaitDispatching(HANDLE process, const Notice* notice) {
  const DWORD handles = process != nullptr ? 1 : 0;
  while ((notice == nullptr || !notice->done) &&
         MsgWaitForMultipleObjects(handles, handles != 0 ? &process : nullptr, FALSE, INFINITE,
                                   QS_ALLINPUT) == WAIT_OBJECT_0 + handles) {
    DispatchWaiting(notice);
  }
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
  // The program's windows take the activation and with it the keyboard
  // focus, which the disabled dialog cannot take back when they close.
  HWND focused = GetFocus();
  Notice notice;
  notice.window = CreateNotice(dialog);
  EnableWindow(dialog, FALSE);
  HANDLE process = nullptr;
  const Start start = Launch(dialog, file, process);
  if (start == Start::started) {
    bool handedOn = true;
    if (process != nullptr) {
      WaitDispatching(process, nullptr);
      handedOn = EndedAtOnce(process);
      CloseHandle(process);
    }
    // Without a notice there is no button to wait for.
    if (handedOn && notice.window != nullptr) {
      ShowDoneButton(dialog, notice);
      WaitDispatching(nullptr, &notice);
    }
  }
  EnableWindow(dialog, TRUE);
  if (notice.window != nullptr) DestroyWindow(notice.window);
  if (focused != nullptr && IsChild(dialog, focused) && GetFocus() != focused) SetFocus(focused);
  if (start == Start::noProgram) ReportNoProgram(dialog, file);
}
