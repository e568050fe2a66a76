// The Files page's speed under Wine on an archive of 2,000 members. The lists
// cache nothing: every keystroke in the selection field 1009 rereads the
// archive's directory and refills list 1008 inside the field's change
// notification, so setting the field's text times one keystroke. Painting is
// timed as list 1007 draws itself in full into a bitmap, every row it shows
// through the dialog's own row drawing.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "dialog/control_fields.h"
#include "tests/dialog/test_dialog.h"
#include "tests/support/archives.h"
#include "tests/support/files.h"

namespace {

constexpr int kMembers = 2000;
// Runs of each figure: as many as fit in two seconds, at least 3, at most 50.
constexpr int kMinRuns = 3;
constexpr int kMaxRuns = 50;
constexpr double kBudgetMilliseconds = 2000;
const char* const kExtensions[] = {".BMP", ".JPG", ".SHG", ".SEG", ".PAL", ".MSK", ".XYZ"};

// Members named over the alphabet, so that one letter selects a 26th of them.
std::vector<testsupport::Member> Members() {
  std::vector<testsupport::Member> members;
  for (int i = 0; i < kMembers; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%c%04d%s", 'A' + i % 26, i, kExtensions[i % 7]);
    members.push_back({name, std::string(64 + i % 100, static_cast<char>('a' + i % 26))});
  }
  return members;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

struct Figures {
  double median;
  double best;
};

// `prepare` is not timed, `timed` is.
Figures Time(const std::function<void()>& prepare, const std::function<void()>& timed) {
  std::vector<double> times;
  double spent = 0;
  for (int run = 0; run < kMaxRuns && (run < kMinRuns || spent < kBudgetMilliseconds); ++run) {
    prepare();
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    timed();
    QueryPerformanceCounter(&end);
    times.push_back(Milliseconds(start, end));
    spent += times.back();
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.front()};
}

void Print(const std::string& what, Figures figures) {
  std::printf("  %-52s %7.2f ms  (best %.2f ms)\n", what.c_str(), figures.median, figures.best);
}

Figures TimeKeystroke(HWND dialog, const char* selection) {
  HWND field = GetDlgItem(dialog, IDE_SELECTION);
  return Time([&] { SetWindowTextA(field, ""); }, [&] { SetWindowTextA(field, selection); });
}

Figures TimeListPaint(HWND list) {
  RECT client;
  GetClientRect(list, &client);
  HDC screen = GetDC(list);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  const Figures figures = Time([] {}, [&] {
    SendMessageA(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    GdiFlush();
  });
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(list, screen);
  return figures;
}

}  // namespace

int main() {
  testsupport::TempFolder folder;
  const std::string archive = folder / "BIG.LZH";
  testsupport::WriteArchive(archive, Members());
  ScriptHost host;
  host.baggage.push_back({"BIG.LZH", archive});
  TestDialog dialog({.control = "!BIG.LZH;;"});
  if (dialog.window == nullptr || !ChoosePage(dialog.window, 1) ||
      ListRowCount(dialog.window, IDL_ARCHIVE_LIST) != kMembers) {
    std::fprintf(stderr, "files_page_bench: the Files page did not open on %s\n", archive.c_str());
    return 1;
  }

  std::printf("Files page under Wine, archive of %d members; median of %d to %d runs:\n", kMembers,
              kMinRuns, kMaxRuns);
  for (const char* selection : {"B", "*"}) {
    const Figures figures = TimeKeystroke(dialog.window, selection);
    Print(std::string("keystroke in 1009, selection \"") + selection + "\" (" +
              std::to_string(ListRowCount(dialog.window, IDL_SELECTED_LIST)) + " rows in 1008)",
          figures);
  }
  HWND list = dialog.Item(IDL_ARCHIVE_LIST);
  RECT client;
  GetClientRect(list, &client);
  const auto rowHeight = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  Print("full paint of list 1007 (" + std::to_string((client.bottom + rowHeight - 1) / rowHeight) +
            " rows shown)",
        TimeListPaint(list));
  std::printf("  aim: a keystroke within 16 ms (one frame)\n");
  return 0;
}
