// The window class names that dialog templates name. Plain defines, since the
// resource compiler reads this header too; in capitals, as the resource
// compiler stores a template's class names.
#pragma once

// Main dialog: the standard dialog plus a periodic WM_TIMER and an info line.
#define KELVO_DIALOG_CLASS "KELVODIALOG"
// About box: the standard dialog, centred over its owner.
#define KELVO_ABOUT_CLASS "KELVOABOUT"
// Page control: its text lists the pages' resource names, joined by "+".
#define KELVO_PAGES_CLASS "KELVOPAGES"
// Picture button: shows the bitmap packed in the module's "ARCHIV" resource.
#define KELVO_PICTURE_CLASS "KELVO"
