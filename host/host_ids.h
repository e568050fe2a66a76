// Resource ids of PBHOST.EXE.
#pragma once

// Main window.
#define IDD_MAIN 100
#define IDL_WINDOWS 101
#define IDB_INSERT 102
#define IDB_EDIT 103
#define IDB_DELETE 104
#define IDT_STATUS 105
#define IDM_MAIN 110
#define IDM_EXIT 111
#define IDM_OPEN_PROJECT 112
#define IDM_NEW_PROJECT 113

// Macro editor.
#define IDD_MACRO_EDITOR 200
#define IDE_MACRO_TEXT 201
#define IDT_MACRO_LIMIT 202
