// The picture button: shows the bitmap packed in the "ARCHIV" resource of the
// module that owns its dialog, scaled to its rectangle, and is clicked like a
// push button.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kelvo/archiv_picture.h"
#include "kelvo/kelvo.h"
#include "kelvo/class_registration.h"
#include "kelvo/module_resources.h"

namespace {

// One per window, owned through the window's extra bytes: WM_CREATE allocates it and WM_NCDESTROY
// deletes it.
struct PictureButton {
  std::vector<std::uint8_t> file;  // the BMP file as unpacked
  bool pressed = false;
};

// Null until WM_CREATE has stored the state, and again once WM_NCDESTROY has cleared the slot.
PictureButton* ButtonOf(HWND button) {
  return reinterpret_cast<PictureButton*>(GetWindowLongPtrA(button, 0));
}

// The unpacked member when it is a bitmap file that can be drawn whole.
std::vector<std::uint8_t> LoadPicture(HINSTANCE module) {
  const WORD id = NamedResourceId(module, "ARCHIV", RT_ARCHIV);
  const ResourceBytes archive = LoadModuleResource(module, id, RT_ARCHIV);
  // An empty result is no error for the caller: Paint then fills the button with the plain face
  // colour.
  if (id == 0 || archive.data == nullptr) return {};
  std::vector<std::uint8_t> file = kelvo::UnpackFirstMember(archive.data, archive.size);
  if (!kelvo::IsWholeBitmapFile(file)) return {};
  return file;
}

void Paint(HWND window, HDC dc, const PictureButton& button) {
  RECT area;
  GetClientRect(window, &area);
  if (button.file.empty()) {
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  } else {
    BITMAPFILEHEADER header;
    std::memcpy(&header, button.file.data(), sizeof header);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(button.file.data() + sizeof header);
    SetStretchBltMode(dc, COLORONCOLOR);
    // A bitmap stored from the top down has a negative biHeight. The source height must be its
    // magnitude, so -129 is passed as 129.
    StretchDIBits(dc, 0, 0, area.right, area.bottom, 0, 0, info->bmiHeader.biWidth,
                  std::abs(info->bmiHeader.biHeight), button.file.data() + header.bfOffBits, info,
                  DIB_RGB_COLORS, SRCCOPY);
  }
  if (button.pressed) DrawEdge(dc, &area, EDGE_SUNKEN, BF_RECT);
  if (GetFocus() == window) {
    InflateRect(&area, -3, -3);
    DrawFocusRect(dc, &area);
  }
}

// The message is sent, not posted, so the parent's handler has run by the time this returns and
// may have destroyed the button. The window procedure therefore returns after Click without using
// its state again.
void Click(HWND window) {
  SendMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), BN_CLICKED),
               reinterpret_cast<LPARAM>(window));
}

void SetPressed(HWND window, PictureButton& button, bool pressed) {
  // Mouse moves during a press come here again and again; a repaint is asked for when the state
  // really changes.
  if (button.pressed == pressed) return;
  button.pressed = pressed;
  InvalidateRect(window, nullptr, FALSE);
}

bool Inside(HWND window, LPARAM lParam) {
  RECT area;
  GetClientRect(window, &area);
  // While the mouse is captured, coordinates can be negative. The cast to short keeps the sign:
  // 0xFFFB becomes -5, not 65531.
  const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  return PtInRect(&area, at) != 0;
}

LRESULT CALLBACK PictureButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  PictureButton* button = ButtonOf(window);
  switch (message) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      SetWindowLongPtrA(
          window, 0, reinterpret_cast<LONG_PTR>(new PictureButton{LoadPicture(create->hInstance)}));
      return 0;
    }
    case WM_NCDESTROY:
      // Cleared before the delete, so that a later message finds null and goes to DefWindowProcA.
      SetWindowLongPtrA(window, 0, 0);
      delete button;
      return 0;
  }
  // Some messages, such as WM_NCCREATE, arrive before WM_CREATE has made the state.
  if (button == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      Paint(window, dc, *button);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_PRINTCLIENT:
      Paint(window, reinterpret_cast<HDC>(wParam), *button);
      return 0;
    case WM_ERASEBKGND:
      // Paint covers the whole client area itself; erasing first would add flicker.
      return 1;
    case WM_GETDLGCODE:
      return DLGC_BUTTON;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(window);
      // Capture brings the button-up message here even when the mouse has left the window, and
      // marks the press as ours for the next two cases.
      SetCapture(window);
      SetPressed(window, *button, true);
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == window) SetPressed(window, *button, Inside(window, lParam));
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == window) {
        // Read before ReleaseCapture, which sends WM_CAPTURECHANGED at once and so clears pressed.
        // Read afterwards, it would be false and no click would be sent.
        const bool clicked = button->pressed;
        ReleaseCapture();
        if (clicked) Click(window);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // This also ends the press when another window takes the capture; no click follows then.
      SetPressed(window, *button, false);
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE) Click(window);
      return 0;
    case BM_CLICK:
      Click(window);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// The picture is scaled to the client area, so a change of width or height has to repaint all of
// it, not just the uncovered strip.
bool RegisterPictureButtonClass(HINSTANCE library) {
  return RegisterControlClass(library, KELVO_PICTURE_CLASS, PictureButtonProc,
                              CS_HREDRAW | CS_VREDRAW);
}
