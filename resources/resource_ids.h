// Resource ids of PBRED.DLL. The numbers are fixed by the dialog templates and
// the string table that stored help projects and the host rely on.
#pragma once

// The control library's protocol: its classes, page messages, resource types
// and info line.
#include "kelvo/kelvo_protocol.h"

// Dialogs.
#define IDD_EDIT 1001
#define IDD_ABOUT 4367
#define IDD_PAGE_BAGGAGE 1
#define IDD_PAGE_FILES 2
#define IDD_PAGE_OPTIONS 3

// Frame of dialog 1001.
#define IDB_OK 1
#define IDB_CANCEL 2
#define IDB_OTHER_DLL 5
#define IDB_HELP 999
#define IDT_PREVIEW 1015
#define IDC_PAGES 32760
#define IDB_ABOUT 1034
#define IDT_STATIC 65535

// About box 4367.
#define IDB_ABOUT_PICTURE 7001

// Baggage page.
#define IDC_BAGGAGE_LIST 1002
#define IDE_MACRO 1016
#define IDB_PICK_MACRO 1017
#define IDB_ADD_ARCHIVE 1018
#define IDB_REMOVE_ARCHIVE 1019

// Files page.
#define IDL_ARCHIVE_LIST 1007
#define IDL_SELECTED_LIST 1008
#define IDE_SELECTION 1009
#define IDB_ADD_FILE 1020
#define IDB_REMOVE_FROM_ARCHIVE 1021
#define IDB_EDIT_VIEW 1025
#define IDB_UNSELECT_FILE 1026
#define IDB_SELECT_ALL 1032
#define IDB_UNSELECT 1030
#define IDB_SELECT 1029
#define IDB_CLEAR_SELECTION 1031

// Options page.
#define IDC_PALETTE 1012
#define IDE_EXTRA_COLOURS 1011
#define IDE_ADVANCE_RATE 1010
#define IDX_SCROLL_BAR 1023
#define IDX_START_ON_CLICK 1027
#define IDR_CHARACTER 1003
#define IDR_LEFT 1004
#define IDR_RIGHT 1005
#define IDC_TRANSPARENT_COLOUR 1014
#define IDX_METAFILE_LAST_FRAME 1024
#define IDX_PLAY_ONCE 1013
#define IDX_BUTTON_BORDER 1022
#define IDX_NON_PRINTABLE 1028

// Strings: messages; a control's info text has the control's own id.
#define IDS_REMOVE_MEMBER 2001
#define IDS_REMOVE_ARCHIVE 2002
#define IDS_CREATE_ARCHIVE 2003
#define IDS_NO_BAGGAGE_FILE 2004
#define IDS_UNKNOWN_EXTENSION 2005
#define IDS_NO_MEMBER_SELECTED 2006
#define IDS_STRING_TOO_LONG 2007
#define IDS_EDITOR_WAITING 2008
#define IDS_TOO_MANY_COLOURS 2009
#define IDS_SELECTION_FULL 2010
#define IDS_NOT_ARCHIVE_OR_JPEG 2011
#define IDS_NOT_FOR_BAGGAGE 2012
#define IDS_CONVERT_ARCHIVE 2013
#define IDS_NO_EDITOR 2014
#define IDS_EDITOR_HANDED_ON 2015
#define IDS_PATH_TOO_LONG 2016

// Bitmaps: the page tabs' lamps and the file-kind label strip.
#define IDBM_LAMP_RED 1
#define IDBM_LAMP_GREEN 2
#define IDBM_LAMP_BLUE 3
#define IDBM_KIND_LABELS 2001

// The About picture's archive, bound in the name table as "ARCHIV".
#define IDR_ARCHIV 7001

// Help contexts: 3001 + page index.
#define IDH_BAGGAGE 3001
