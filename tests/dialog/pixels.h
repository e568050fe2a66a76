// A white 32-bit picture to draw owner-drawn items into and read back pixel by pixel.
#pragma once

#include <windows.h>

class Pixels {
 public:
  Pixels(int width, int height) : dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    previous_ = SelectObject(dc_, bitmap_);
    const RECT all = {0, 0, width, height};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~Pixels() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;

  HDC dc() const { return dc_; }
  COLORREF At(int x, int y) const {
    GdiFlush();
    return GetPixel(dc_, x, y);
  }
  // Whether any pixel of the rectangle has the colour.
  bool Holds(const RECT& area, COLORREF colour) const {
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (At(x, y) == colour) return true;
    return false;
  }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

// Has the dialog draw one owner-drawn item into pixels through its own
// WM_DRAWITEM handling.
inline void DrawThroughDialog(HWND dialog, int id, int item, UINT state, const RECT& area,
                                 const Pixels& pixels, ULONG_PTR data = 0) {
  HWND control = GetDlgItem(dialog, id);
  DRAWITEMSTRUCT draw{};
  char className[16] = "";
  GetClassNameA(control, className, sizeof className);
  draw.CtlType = lstrcmpiA(className, "ComboBox") == 0 ? ODT_COMBOBOX : ODT_LISTBOX;
  draw.CtlID = static_cast<UINT>(id);
  draw.itemID = static_cast<UINT>(item);
  draw.itemAction = ODA_DRAWENTIRE;
  draw.itemState = state;
  draw.hwndItem = control;
  draw.hDC = pixels.dc();
  draw.rcItem = area;
  draw.itemData = data;
  SendMessageA(dialog, WM_DRAWITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&draw));
}
