// What a page control holds: its pages, each with its tab and the controls
// that its template made as children of the dialog.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// From the library's keyboard filter to a page control: the author asks for
// the next page (wParam 1) or the one before (wParam 0).
#define PGM_STEPPAGE (WM_USER + 31)
// From the same filter: the author typed Alt and wParam, a character in
// capitals that no shown control of the dialog takes. Shows the page whose
// caption has it as its mnemonic, if that page can be chosen; TRUE when a
// page has it.
#define PGM_MNEMONIC (WM_USER + 32)

struct PageItem {
  HWND window;
  bool visible;  // as the template has it; shown only with its page
};

struct Page {
  std::string caption;  // the template's caption, "&" marking the mnemonic
  HBITMAP tabBitmap = nullptr;
  std::vector<PageItem> items;
  bool enabled = true;
  RECT tab{};  // in the page control's client area
};

// Owns the tab bitmaps.
class PageSet {
 public:
  PageSet() = default;
  PageSet(const PageSet&) = delete;
  PageSet& operator=(const PageSet&) = delete;
  ~PageSet() {
    for (Page& page : pages) {
      if (page.tabBitmap != nullptr) DeleteObject(page.tabBitmap);
    }
  }

  HWND dialog = nullptr;
  std::vector<Page> pages;
  int current = 0;
  int tabHeight = 0;  // the strip of tabs above the page area
};

// Builds every page that the "+"-separated `pageNames` name from the module's
// templates, tab bitmaps and name table: the controls become children of
// `dialog`, placed in the page area that starts at `pageOrigin` (the dialog's
// client coordinates); only the first page's are visible. False when a page
// or one of its controls cannot be made.
bool BuildPages(PageSet& set, HINSTANCE module, const char* pageNames, POINT pageOrigin);

// The height of the strip of tabs, from the dialog's font and the bitmaps.
int TabStripHeight(HWND dialog);

// Measures the captions with the dialog's font and sets each tab's rectangle.
void LayOutTabs(PageSet& set, HWND pageControl);

// Paints the tabs and the frame of the page area; the page area itself is
// left to the dialog and the page's controls.
void PaintTabs(const PageSet& set, HWND pageControl, HDC dc);

// The page whose tab holds `point`, or -1.
int TabAt(const PageSet& set, POINT point);
