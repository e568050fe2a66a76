#include "host/main_window.h"

#include <commdlg.h>
#include <windowsx.h>

#include <cstdio>
#include <cstring>

#include "host/editor_call.h"
#include "host/file_replace.h"
#include "host/host_ids.h"
#include "host/project_open.h"
#include "host/project_store.h"

namespace pbhost {
namespace {

constexpr UINT kEditOnStart = WM_APP + 1;

HostApp& AppOf(HWND window) {
  return *reinterpret_cast<HostApp*>(GetWindowLongPtrA(window, DWLP_USER));
}

void SetStatus(HWND window, const std::string& text) {
  SetDlgItemTextA(window, IDT_STATUS, text.c_str());
}

void FillWindowList(HWND window, int select) {
  HWND list = GetDlgItem(window, IDL_WINDOWS);
  ListBox_ResetContent(list);
  const Project& project = AppOf(window).project;
  for (std::size_t i = 0; i < project.windows.size(); ++i) {
    const EmbeddedWindow& w = project.windows[i];
    std::string row = std::to_string(i + 1) + "\t" + PlacementName(w.placement) + "\t" +
                      QuoteText(w.control);
    ListBox_AddString(list, row.c_str());
  }
  if (select >= 0) ListBox_SetCurSel(list, select);
}

// Saves the project file; "" when saved, else why not.
std::string Save(HWND window) {
  HostApp& app = AppOf(window);
  std::string error;
  return SaveProjectFile(app.projectFile, app.project, error) ? std::string() : error;
}

// Runs the editor on a copy of the window; index == windows.size() inserts.
EditOutcome EditWindow(HWND window, std::size_t index) {
  HostApp& app = AppOf(window);
  bool inserting = index >= app.project.windows.size();
  EmbeddedWindow edited = inserting ? EmbeddedWindow{} : app.project.windows[index];
  app.session.mainWindow = window;
  const std::vector<std::string> pendingBefore = app.project.pending;
  EditOutcome outcome = RunEditor(app.session, edited, static_cast<int>(index) + 1);
  PrunePending(app.session.folders, app.project.pending);
  bool baggageChanged = app.project.pending != pendingBefore;
  if (outcome.saved) {
    if (inserting)
      app.project.windows.push_back(edited);
    else
      app.project.windows[index] = edited;
  }
  // Pending baggage names persist whatever the editor's end code.
  std::string error = outcome.saved || baggageChanged ? Save(window) : std::string();
  if (outcome.saved) outcome.message += error.empty() ? "; saved" : "; not saved: " + error;
  else if (!error.empty()) outcome.message += "; " + error;
  FillWindowList(window, static_cast<int>(index));
  SetStatus(window, outcome.message);
  return outcome;
}

void OnEdit(HWND window) {
  int selected = ListBox_GetCurSel(GetDlgItem(window, IDL_WINDOWS));
  if (selected < 0) {
    SetStatus(window, "Choose an embedded window to edit.");
    return;
  }
  EditWindow(window, static_cast<std::size_t>(selected));
}

void OnDelete(HWND window) {
  HostApp& app = AppOf(window);
  int selected = ListBox_GetCurSel(GetDlgItem(window, IDL_WINDOWS));
  if (selected < 0) {
    SetStatus(window, "Choose an embedded window to delete.");
    return;
  }
  std::string question = "Delete embedded window " + std::to_string(selected + 1) + "?";
  if (MessageBoxA(window, question.c_str(), "PBHOST", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  app.project.windows.erase(app.project.windows.begin() + selected);
  std::string error = Save(window);
  FillWindowList(window, -1);
  SetStatus(window, "Window " + std::to_string(selected + 1) +
                        (error.empty() ? " deleted" : " deleted here, but not saved: " + error));
}

void OnEditOnStart(HWND window) {
  HostApp& app = AppOf(window);
  // A modal dialog shows itself only once its queue is empty; the editor's
  // own loop would come first.
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  std::size_t index = static_cast<std::size_t>(app.editOnStart - 1);
  if (app.editOnStart < 1 || index >= app.project.windows.size()) {
    std::fprintf(stderr, "pbhost: the project has no embedded window %d (it has %u)\n",
                 app.editOnStart, static_cast<unsigned>(app.project.windows.size()));
    app.exitCode = kHostFailure;
    EndDialog(window, 0);
    return;
  }
  EditOutcome outcome = EditWindow(window, index);
  std::fprintf(outcome.ran ? stdout : stderr, "pbhost: %s\n", outcome.message.c_str());
  std::fflush(nullptr);
  app.exitCode = outcome.ran ? outcome.endCode : kHostFailure;
  EndDialog(window, 0);
}

// The title, the list and the status line for the project just opened.
void ShowProject(HWND window) {
  const HostApp& app = AppOf(window);
  std::string title = "PBHOST - " + app.session.folders.project;
  SetWindowTextA(window, title.c_str());
  FillWindowList(window, app.project.windows.empty() ? -1 : 0);
  std::size_t count = app.project.windows.size();
  SetStatus(window, std::to_string(count) + (count == 1 ? " embedded window" : " embedded windows") +
                        ", buffer " + std::to_string(app.project.bufferSize) + " bytes");
}

// The project folder chosen in the file dialog, or "" when it was cancelled:
// for New the name typed, a folder to make; for Open the folder of the
// project file chosen.
std::string ChooseProjectFolder(HWND window, bool creating) {
  char path[MAX_PATH] = "";
  std::strcpy(path, creating ? "NEWHELP" : kProjectFileName);
  // The folder that holds the open project.
  const std::string start = FolderOf(AppOf(window).session.folders.project);
  OPENFILENAMEA request = {};
  request.lStructSize = sizeof request;
  request.hwndOwner = window;
  request.lpstrFilter = creating ? nullptr : "Help projects (project.txt)\0project.txt\0";
  request.lpstrFile = path;
  request.nMaxFile = sizeof path;
  request.lpstrInitialDir = start.c_str();
  request.lpstrTitle = creating ? "New Project" : "Open Project";
  request.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR |
                  (creating ? OFN_NOREADONLYRETURN : OFN_FILEMUSTEXIST);
  const BOOL chosen = creating ? GetSaveFileNameA(&request) : GetOpenFileNameA(&request);
  if (!chosen) return {};
  // The dialog gives full paths: the file's name follows a separator.
  if (!creating && request.nFileOffset > 0) path[request.nFileOffset - 1] = '\0';
  return path;
}

// Open and New project: the chosen project replaces the open one, which
// stays open when the chosen one cannot be.
void OnProjectCommand(HWND window, bool creating) {
  const std::string folder = ChooseProjectFolder(window, creating);
  if (folder.empty()) return;
  std::string error;
  if ((creating && !CreateProject(folder, error)) || !OpenProject(folder, AppOf(window), error)) {
    MessageBoxA(window, error.c_str(), "PBHOST", MB_OK | MB_ICONSTOP);
    SetStatus(window, creating ? "No new project" : "Not opened");
    return;
  }
  ShowProject(window);
}

void OnInit(HWND window, HostApp& app) {
  SetWindowLongPtrA(window, DWLP_USER, reinterpret_cast<LONG_PTR>(&app));
  int stops[] = {16, 44};
  ListBox_SetTabStops(GetDlgItem(window, IDL_WINDOWS), 2, stops);
  ShowProject(window);
  if (app.editOnStart) PostMessageA(window, kEditOnStart, 0, 0);
}

void OnCommand(HWND window, int id, int code) {
  switch (id) {
    case IDB_INSERT:
      EditWindow(window, AppOf(window).project.windows.size());
      break;
    case IDB_EDIT:
      OnEdit(window);
      break;
    case IDL_WINDOWS:
      if (code == LBN_DBLCLK) OnEdit(window);
      break;
    case IDB_DELETE:
      OnDelete(window);
      break;
    case IDM_OPEN_PROJECT:
    case IDM_NEW_PROJECT:
      OnProjectCommand(window, id == IDM_NEW_PROJECT);
      break;
    case IDM_EXIT:
    case IDCANCEL:
      EndDialog(window, 0);
      break;
  }
}

INT_PTR CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit(window, *reinterpret_cast<HostApp*>(lParam));
      return TRUE;
    case WM_COMMAND:
      OnCommand(window, GET_WM_COMMAND_ID(wParam, lParam), GET_WM_COMMAND_CMD(wParam, lParam));
      return TRUE;
    case kEditOnStart:
      OnEditOnStart(window);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

int RunMainWindow(HostApp& app) {
  INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_MAIN),
                                   nullptr, MainWindowProc, reinterpret_cast<LPARAM>(&app));
  return result == -1 ? kHostFailure : app.exitCode;
}

}  // namespace pbhost
