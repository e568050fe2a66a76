// What KELVO.DLL and the modules that use it agree on: the window class names
// that dialog templates name, the page control's messages and notification,
// the resource types and ids the library reads from the module, and the info
// line's windows. Plain defines, since the resource compiler reads this header
// too.
#pragma once

// Window classes, in capitals, as the resource compiler stores a template's
// class names.
// Main dialog: the standard dialog plus a periodic WM_TIMER and an info line.
#define KELVO_DIALOG_CLASS "KELVODIALOG"
// About box: the standard dialog, centred over its owner.
#define KELVO_ABOUT_CLASS "KELVOABOUT"
// Page control: its text lists the pages' resource names, joined by "+".
#define KELVO_PAGES_CLASS "KELVOPAGES"
// Picture button: shows the bitmap packed in the module's "ARCHIV" resource.
#define KELVO_PICTURE_CLASS "KELVO"

// Page control messages: the current page's index; back to the first page
// (the program's choice, so no notification); page lParam chosen or not
// (wParam 1 or 0).
#define PGM_SETPAGE 1036
#define PGM_GETPAGE 1037
#define PGM_ENABLEPAGE 1041
// The library's own addition: the rectangle of page wParam's tab in the
// control's client area, into the RECT at lParam; FALSE when there is no such
// page.
#define PGM_GETTABRECT (WM_USER + 30)
// Sent to the dialog as a WM_COMMAND code when the author picks another page.
#define PGN_PAGECHANGED 15

// The name table, resource 1 of its own type: resource names bound to
// numbered resources (one entry: a zero-terminated name, then the 16-bit type
// and the 16-bit id; an empty name ends the table). The page control finds a
// page's template (type 5) and tab bitmap (type 2) there by the page's name.
#define IDR_NAME_TABLE 1
#define RT_NAME_TABLE 0xFF02
// The picture button's picture: an LZH archive of one bitmap, bound in the
// name table as "ARCHIV" under a type of its own.
#define RT_ARCHIV 0xFF01

// The info line along the main dialog's bottom: child window 160 holding text
// control 161.
#define IDW_STATUS 160
#define IDT_STATUS_TEXT 161
