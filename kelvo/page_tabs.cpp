// The strip of tabs above the page area: a lamp and the page's caption on
// each, the current tab raised into the page's frame, a disabled page's
// caption greyed.
#include <algorithm>

#include "kelvo/page_set.h"

namespace {

constexpr int kBitmapSize = 13;
constexpr int kPadding = 6;
constexpr int kRaise = 2;  // the current tab stands this much higher

// WM_GETFONT gives null when the window draws in the system font; the stock GUI font then stands
// in. Callers select the font but do not own it, so they must not delete it.
HFONT DialogFont(HWND window) {
  const auto font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
  return font != nullptr ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

int TextHeight(HDC dc) {
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  return metrics.tmHeight;
}

}  // namespace

// The taller of lamp and text line, with padding above and below: a 16-pixel font gives max(13,
// 16) + 12 = 28.
int TabStripHeight(HWND dialog) {
  HDC dc = GetDC(dialog);
  HGDIOBJ previous = SelectObject(dc, DialogFont(dialog));
  const int height = std::max(kBitmapSize, TextHeight(dc)) + 2 * kPadding;
  SelectObject(dc, previous);
  ReleaseDC(dialog, dc);
  return height;
}

// Needs set.tabHeight, which becomes the bottom of the tabs. The rectangles stored here are what
// TabAt tests and PaintTabs draws, so run it again when captions or the font change.
void LayOutTabs(PageSet& set, HWND pageControl) {
  HDC dc = GetDC(pageControl);
  HGDIOBJ previous = SelectObject(dc, DialogFont(set.dialog));
  // The strip starts kRaise pixels in, so that the first tab still fits when PaintTabs widens it
  // as the current one.
  int left = kRaise;
  for (Page& page : set.pages) {
    RECT text{0, 0, 0, 0};
    DrawTextA(dc, page.caption.c_str(), -1, &text, DT_CALCRECT | DT_SINGLELINE);
    // A caption 40 pixels wide gives 6 + 13 + 3 + 40 + 6 = 68.
    const int width = kPadding + kBitmapSize + kPadding / 2 + text.right + kPadding;
    page.tab = {left, kRaise, left + width, set.tabHeight};
    left += width;
  }
  SelectObject(dc, previous);
  ReleaseDC(pageControl, dc);
}

int TabAt(const PageSet& set, POINT point) {
  for (std::size_t i = 0; i < set.pages.size(); ++i) {
    // PtInRect leaves out the right and bottom edges, so a point on the border of two tabs belongs
    // to the right-hand one.
    if (PtInRect(&set.pages[i].tab, point)) return static_cast<int>(i);
  }
  return -1;
}

void PaintTabs(const PageSet& set, HWND pageControl, HDC dc) {
  RECT client;
  GetClientRect(pageControl, &client);
  RECT strip{client.left, client.top, client.right, set.tabHeight};
  FillRect(dc, &strip, GetSysColorBrush(COLOR_BTNFACE));
  RECT pageArea{client.left, set.tabHeight - 1, client.right, client.bottom};
  DrawEdge(dc, &pageArea, EDGE_RAISED, BF_RECT);

  HGDIOBJ previousFont = SelectObject(dc, DialogFont(set.dialog));
  SetBkMode(dc, TRANSPARENT);
  HDC bitmapDc = CreateCompatibleDC(dc);
  for (std::size_t i = 0; i < set.pages.size(); ++i) {
    const Page& page = set.pages[i];
    const bool current = static_cast<int>(i) == set.current;
    RECT tab = page.tab;
    if (current) {
      InflateRect(&tab, kRaise, 0);
      tab.top -= kRaise;
      // The page frame's raised edge is two pixels thick and starts at tabHeight - 1. Reaching one
      // pixel below the strip lets the fill cover both rows, which opens the current tab into the
      // page.
      tab.bottom += 1;
      FillRect(dc, &tab, GetSysColorBrush(COLOR_BTNFACE));
    }
    DrawEdge(dc, &tab, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);

    // Taken from the unraised rectangle, so lamp and caption stay in place when the tab becomes
    // current.
    const int middle = (page.tab.top + page.tab.bottom) / 2;
    if (page.tabBitmap != nullptr) {
      HGDIOBJ previousBitmap = SelectObject(bitmapDc, page.tabBitmap);
      BitBlt(dc, page.tab.left + kPadding, middle - kBitmapSize / 2, kBitmapSize, kBitmapSize,
             bitmapDc, 0, 0, SRCCOPY);
      SelectObject(bitmapDc, previousBitmap);
    }
    RECT text = page.tab;
    text.left += kPadding + kBitmapSize + kPadding / 2;
    SetTextColor(dc, GetSysColor(page.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawTextA(dc, page.caption.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  }
  DeleteDC(bitmapDc);
  SelectObject(dc, previousFont);
}
