// The Files page's and the dialog's speed under Wine on archives of the member
// counts given (default 2,000, 10,000, 30,000 and 65,535), each against an
// archive of one member, in one run. A keystroke in the selection field 1009
// is timed from setting the field's text to both lists drawn again: the field's
// change notification rereads the archive's directory and refills list 1008,
// and list 1007 is drawn again with its new grey marking. The refill of both
// lists that follows a change of the archive is timed on the file just
// written again with one member more or less, whose stamp proves nothing yet.
// The dialog is timed through FH_EDIT of the built PBRED.DLL: from the call to
// the dialog drawn, and from Cancel to the call's return.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/big_archive.h"
#include "bench/edit_probe.h"
#include "bench/stopwatch.h"
#include "dialog/control_fields.h"
#include "dialog/files_page.h"
#include "tests/dialog/test_dialog.h"
#include "tests/support/files.h"

namespace {

// Runs of each figure: as many as fit in the budget, at least 3, at most 30.
constexpr int kMinRuns = 3;
constexpr int kMaxRuns = 30;
constexpr double kBudgetMilliseconds = 1500;

struct Figures {
  double best = 0;
  double median = 0;
};

Figures Summary(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return {times.front(), times[times.size() / 2]};
}

// `prepare` is not timed, `timed` is.
Figures Time(const std::function<void()>& prepare, const std::function<void()>& timed) {
  std::vector<double> times;
  double spent = 0;
  for (int run = 0; run < kMaxRuns && (run < kMinRuns || spent < kBudgetMilliseconds); ++run) {
    prepare();
    bench::Stopwatch clock;
    timed();
    times.push_back(clock.Milliseconds());
    spent += times.back();
  }
  return Summary(times);
}

// From `before` in the field to `after` drawn in both lists.
Figures TimeKeystroke(HWND dialog, const char* before, const char* after) {
  HWND field = GetDlgItem(dialog, IDE_SELECTION);
  return Time([&] { SetWindowTextA(field, before); },
              [&] {
                SetWindowTextA(field, after);
                UpdateWindow(GetDlgItem(dialog, IDL_ARCHIVE_LIST));
                UpdateWindow(GetDlgItem(dialog, IDL_SELECTED_LIST));
              });
}

struct KeystrokeFigures {
  Figures letter;       // "" to "B"
  Figures star;         // "" to "*"
  Figures allSelected;  // "*" to "*B", every member selected before and after
  Figures noneLeft;     // "*" to "", every member selected before
  int letterRows = 0;
  bool complete = false;  // list 1007 held every member
};

KeystrokeFigures TimeKeystrokes(int members) {
  KeystrokeFigures figures;
  {
    TestDialog dialog({.control = "!BIG.LZH;;"});
    if (dialog.window == nullptr || !ChoosePage(dialog.window, 1)) return figures;
    ShowWindow(dialog.window, SW_SHOW);
    figures.complete = ListRowCount(dialog.window, IDL_ARCHIVE_LIST) == members;
    figures.letter = TimeKeystroke(dialog.window, "", "B");
    figures.letterRows = ListRowCount(dialog.window, IDL_SELECTED_LIST);
    figures.star = TimeKeystroke(dialog.window, "", "*");
    figures.complete = figures.complete && ListRowCount(dialog.window, IDL_SELECTED_LIST) == members;
  }
  TestDialog dialog({.control = "!BIG.LZH;*;"});
  if (dialog.window == nullptr || !ChoosePage(dialog.window, 1)) return figures;
  ShowWindow(dialog.window, SW_SHOW);
  figures.allSelected = TimeKeystroke(dialog.window, "*", "*B");
  figures.noneLeft = TimeKeystroke(dialog.window, "*", "");
  return figures;
}

// Both lists refilled and drawn after the archive was written anew, as after
// an add or a removal; selection "B".
Figures TimeRefillAfterChange(const std::string& archive, int members) {
  TestDialog dialog({.control = "!BIG.LZH;B;"});
  if (dialog.window == nullptr || !ChoosePage(dialog.window, 1)) return {};
  ShowWindow(dialog.window, SW_SHOW);
  int run = 0;
  return Time([&] { bench::WriteBigArchive(archive, members - run++ % 2); },
              [&] {
                RefillFileLists(dialog.window);
                UpdateWindow(GetDlgItem(dialog.window, IDL_ARCHIVE_LIST));
                UpdateWindow(GetDlgItem(dialog.window, IDL_SELECTED_LIST));
              });
}

struct DialogFigures {
  Figures paint;
  Figures cancel;
  bool shown = false;
};

DialogFigures TimeDialog(FhEditEntry edit, ScriptHost& host, const std::string& control) {
  std::vector<double> paints, cancels;
  double spent = 0;
  for (int run = 0; run < kMaxRuns && (run < kMinRuns || spent < 2 * kBudgetMilliseconds); ++run) {
    bench::EditTimes times{};
    if (!bench::TimeEdit(edit, host, control, times)) return {};
    paints.push_back(times.firstPaint);
    cancels.push_back(times.afterCancel);
    spent += times.firstPaint + times.afterCancel;
  }
  return {Summary(paints), Summary(cancels), true};
}

struct Row {
  int members = 0;
  KeystrokeFigures keys;
  Figures refill;              // after a change of the archive
  DialogFigures letterDialog;  // selection "B"
  DialogFigures allDialog;     // selection "*"
};

std::string Cell(const Figures& figures) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f (%.1f)", figures.best, figures.median);
  return text;
}

std::string Against(const Figures& figures, const Figures& one) {
  char text[48];
  std::snprintf(text, sizeof text, "%.0f (%+.0f)", figures.best, figures.best - one.best);
  return text;
}

void PrintRow(const Row& row, const Row& one) {
  std::printf("%7d %14s %14s %14s %14s %14s %13s %13s %13s %13s%s\n", row.members,
              Cell(row.keys.letter).c_str(), Cell(row.keys.star).c_str(),
              Cell(row.keys.allSelected).c_str(), Cell(row.keys.noneLeft).c_str(),
              Cell(row.refill).c_str(),
              Against(row.letterDialog.paint, one.letterDialog.paint).c_str(),
              Against(row.letterDialog.cancel, one.letterDialog.cancel).c_str(),
              Against(row.allDialog.paint, one.allDialog.paint).c_str(),
              Against(row.allDialog.cancel, one.allDialog.cancel).c_str(),
              row.keys.complete ? "" : "  LISTS INCOMPLETE");
}

bool Measure(FhEditEntry edit, const testsupport::TempFolder& folder, int members, Row& row) {
  const std::string archive = folder / ("BIG" + std::to_string(members) + ".LZH");
  if (!bench::WriteBigArchive(archive, members)) {
    std::fprintf(stderr, "files_page_bench: cannot write %s\n", archive.c_str());
    return false;
  }
  // As an author's archive: the editor trusts no time stamp of a file
  // changed a moment ago.
  testsupport::DateBack(archive);
  ScriptHost host;
  host.baggage.push_back({"BIG.LZH", archive});
  row.members = members;
  row.keys = TimeKeystrokes(members);
  row.letterDialog = TimeDialog(edit, host, "!BIG.LZH;B;");
  row.allDialog = TimeDialog(edit, host, "!BIG.LZH;*;");
  row.refill = TimeRefillAfterChange(archive, members);
  DeleteFileA(archive.c_str());
  if (row.letterDialog.shown && row.allDialog.shown) return true;
  std::fprintf(stderr, "files_page_bench: the dialog did not open on %d members\n", members);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {2000, 10000, 30000, 65535};
  const FhEditEntry edit = bench::LoadEditor();
  if (edit == nullptr) {
    std::fprintf(stderr, "files_page_bench: cannot load PBRED.DLL beside the benchmark\n");
    return 1;
  }
  testsupport::TempFolder folder;
  std::printf("Files page and dialog under Wine, milliseconds: best (median) of %d to %d runs;\n"
              "dialog figures: best (difference to one member)\n",
              kMinRuns, kMaxRuns);
  std::printf("%7s %14s %14s %14s %14s %14s %13s %13s %13s %13s\n", "members", "key \"B\"",
              "key \"*\"", "\"*\" to \"*B\"", "\"*\" to \"\"", "after a change", "drawn, \"B\"", "Cancel, \"B\"", "drawn, \"*\"", "Cancel, \"*\"");
  Row one;
  if (!Measure(edit, folder, 1, one)) return 1;
  PrintRow(one, one);
  for (const int members : counts) {
    Row row;
    if (!Measure(edit, folder, members, row)) return 1;
    PrintRow(row, one);
    std::fflush(stdout);
  }
  std::printf("aim at 10,000: a keystroke within 16 ms; drawn within +100 ms, Cancel within +50 ms\n");
  return 0;
}
