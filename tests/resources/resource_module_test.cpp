// The module's resources as Windows loads them: texts, templates, the name
// table, the bitmaps and the About archive.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "kelvo/dialog_template.h"
#include "kelvo/kelvo_protocol.h"
#include "kelvo/name_table.h"
#include "resources/resource_ids.h"

namespace {

HINSTANCE Module() { return GetModuleHandleA(nullptr); }

std::string Text(UINT id) {
  char text[512];
  const int length = LoadStringA(Module(), id, text, sizeof text);
  return std::string(text, static_cast<std::size_t>(length));
}

std::vector<std::uint8_t> Resource(WORD id, WORD type) {
  HRSRC found = FindResourceA(Module(), MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(type));
  if (found == nullptr) return {};
  const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(Module(), found)));
  return {data, data + SizeofResource(Module(), found)};
}

kelvo::DialogTemplate Template(WORD id) {
  const std::vector<std::uint8_t> bytes = Resource(id, LOWORD(RT_DIALOG));
  kelvo::DialogTemplate parsed;
  EXPECT_TRUE(kelvo::ParseDialogTemplate(bytes.data(), bytes.size(), parsed)) << id;
  return parsed;
}

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

TEST(ResourceModule, MessageTextsAreExact) {
  struct Case {
    UINT id;
    const char* text;
  };
  const Case cases[] = {
      {2001,
       "Really remove \"%s\" from the archive? \"%s\".\n\nThis could affect other topics if the "
       "bitmap is being displayed\n elsewhere in the helpfile."},
      {2002,
       "Really remove \"%s\" from the list of compressed libraries in baggage? \nIf you have "
       "embedded bitmaps in this archive elsewhere in your project you will lose them too."},
      {2003,
       " \"%s\" does not currently exist.\nDo you want Pibrel to create an empty archive with "
       "this name"},
      {2004, "No file selected from [Baggage]."},
      {2005,
       "At least one of the files found in this archive has an unknown extension.\nBe sure "
       "that only valid Pibrel-compatible graphics are selected for display\n or else remove "
       "the file prior to building Help."},
      {2006,
       "No file selected from archive. Change to FILES to select an existing file or add a new "
       "file to the archive.\nWildcards (\"*\" and \"?\") are not recognized by Pibrel."},
      {2007,
       "The embedded window control string is too long.\nPlease reduce the size of the file "
       "selection string and/or the macro string."},
      {2008,
       "The Pibrel Editor is waiting for you to close an open graphics editor.  Close or save "
       "the selected file to unlock it so that Pibrel can continue."},
      {2009, "Too many colors selected for dithering. You may only select up to 236 colors"},
      {2010,
       "The file selection string has reached its maximum length. You cannot add more files "
       "by extending the select string. Try to build groups of files and select them by the "
       "beginning of the filename"},
      {2011,
       "The file is not a LZH-Archiv nor a JPEG-File. Other Files may cause Pibrel to Crash. "
       "Continuue anyway?"},
      {2012,
       "This File-Type cannot be added directly to the Baggage, you should select the "
       "\"Files\" property sheed. Add to the Files-List?"},
      {2013,
       "The archive \"%s\" was written by another LZH packer; Pibrel changes only archives "
       "in its own form.\nRewrite it in that form first (level-0 headers, -lh5- packing)? "
       "Every file keeps its name, date and contents; folder entries are left out."},
      {2014,
       "No program opens \"%s\": none is associated with %s files, and %s could not be "
       "started.\nAssociate a program with %s files, or put %s on the path, and choose "
       "Edit/View again."},
      {2015,
       "The program that opened the file has already ended: it may have handed the file to "
       "another one.  Press Done when you have finished with the file, so that Pibrel can "
       "continue."},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.id), c.text) << c.id;
}

TEST(ResourceModule, InfoTextsAreExactAndOnlyWhereGiven) {
  struct Case {
    UINT id;
    const char* text;
  };
  const Case cases[] = {
      {1, "Save changes and close dialog"},
      {2, "Revert (return to former properties)"},
      {5, "Use another embedded window DLL"},
      {999, "Open Helpfile"},
      {1002, "File selected from [Baggege] file list"},
      {1007, "File(s) found in the selected baggage archive"},
      {1008, "File(s) selected for display in this embedded window"},
      {1009, "Selection string (filemask without wildcards) for animated display"},
      {1010, "Frame advance rate (time between animation frames in milliseconds)"},
      {1011, "Number of unique colors to enhance this graphic (JPEG only)"},
      {1012, "Number of colors used by this graphic's default palette (JPEG only)"},
      {1013, "Do not loop this animation"},
      {1014, "Color to be displayed as transparent (View graphic or README.TXT to verify)"},
      {1016, "Macro to execute when user clicks on graphic"},
      {1017, "Edit macro with ForeHelp macro editor"},
      {1018, "Add file to [Baggage]"},
      {1019, "Remove file from [Baggage]"},
      {1020, "Add graphic file to archive"},
      {1021, "Remove selected file from archive"},
      {1022, "Draw raised button border around embedded-window bitmap"},
      {1024, "Display embedded SEG metafile on last frame only"},
      {1025, "Edit selection string to omit selected file"},
      {1026, "Edit selection string to omit selected file"},
      {1027, "Start animation when users clicks on it."},
      {1028, "Do not allow this graphic to be printed with topic (recommended for buttons)"},
      {1029, "Add file from archiv to selection"},
      {1030, "Edit selection string to omit selected file"},
      {1031, "Remove all files from selection"},
      {1032, "Select all files from archiv"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.id), c.text) << c.id;
  for (UINT id : {1003u, 1004u, 1005u, 1015u, 1023u, 1034u, 32760u}) EXPECT_EQ(Text(id), "") << id;
}

struct ItemCase {
  std::uint16_t id;
  const char* className;
  const char* text;
  std::int16_t x, y, cx, cy;
};

void ExpectItems(const kelvo::DialogTemplate& dialog, const std::vector<ItemCase>& expected) {
  ASSERT_EQ(dialog.items.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const kelvo::TemplateItem& item = dialog.items[i];
    const ItemCase& want = expected[i];
    SCOPED_TRACE(std::to_string(i) + ": " + want.text);
    EXPECT_EQ(item.id, want.id);
    EXPECT_EQ(item.className, want.className);
    EXPECT_EQ(Narrow(item.text), want.text);
    EXPECT_EQ(item.x, want.x);
    EXPECT_EQ(item.y, want.y);
    EXPECT_EQ(item.cx, want.cx);
    EXPECT_EQ(item.cy, want.cy);
  }
}

TEST(ResourceModule, EditDialogFrame) {
  const kelvo::DialogTemplate dialog = Template(IDD_EDIT);
  EXPECT_EQ(Narrow(dialog.caption), "Edit Pibrel Graphic");
  EXPECT_EQ(dialog.style, static_cast<std::uint32_t>(WS_POPUP | WS_VISIBLE | WS_CAPTION |
                                                     WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
  EXPECT_EQ(dialog.x, 13);
  EXPECT_EQ(dialog.y, 34);
  EXPECT_EQ(dialog.cx, 377);
  EXPECT_EQ(dialog.cy, 215);
  ExpectItems(dialog, {{1, "BUTTON", "OK", 320, 4, 50, 14},
                       {2, "BUTTON", "Cancel", 320, 22, 50, 14},
                       {999, "BUTTON", "Help", 320, 41, 50, 14},
                       {5, "BUTTON", "Other DLL", 320, 60, 50, 14},
                       {1015, "STATIC", "", 6, 184, 312, 14},
                       {32760, KELVO_PAGES_CLASS, "PG_BAGGAGE+PG_FILES+PG_OPTIONS", 2, 3, 312, 180},
                       {1034, "BUTTON", "\xA9", 320, 168, 50, 14}});
  EXPECT_EQ(dialog.items[0].style & 0xF, static_cast<std::uint32_t>(BS_DEFPUSHBUTTON));
  EXPECT_EQ(dialog.items[5].style,
            static_cast<std::uint32_t>(WS_CHILD | WS_VISIBLE | WS_DISABLED | 0x0001));
}

TEST(ResourceModule, AboutBox) {
  const kelvo::DialogTemplate about = Template(IDD_ABOUT);
  EXPECT_EQ(Narrow(about.caption), "About Pibrel Editor");
  EXPECT_EQ(about.cx, 311);
  EXPECT_EQ(about.cy, 115);
  ASSERT_EQ(about.items.size(), 5u);
  EXPECT_EQ(about.items[0].id, 1);
  EXPECT_EQ(Narrow(about.items[1].text),
            "ForeHelp Interface for the Pibrel embedded Window Library.");
  EXPECT_EQ(about.items[2].id, IDB_ABOUT_PICTURE);
  EXPECT_EQ(about.items[2].className, KELVO_PICTURE_CLASS);
  EXPECT_EQ(about.items[2].style,
            static_cast<std::uint32_t>(WS_CHILD | WS_VISIBLE | WS_TABSTOP | 0x0102));
  EXPECT_EQ(about.items[4].style & SS_TYPEMASK, static_cast<std::uint32_t>(SS_BLACKRECT));
}

TEST(ResourceModule, PageTemplatesHoldTheirControlsInOrder) {
  struct Page {
    WORD id;
    const char* caption;
    std::int16_t cx, cy;
    std::vector<std::uint16_t> ids;
  };
  const Page pages[] = {
      {IDD_PAGE_BAGGAGE,
       "&Baggage",
       284,
       163,
       {0xFFFF, 1002, 0xFFFF, 1016, 1017, 1018, 1019, 0xFFFF}},
      {IDD_PAGE_FILES,
       "&Files",
       296,
       158,
       {0xFFFF, 0xFFFF, 0xFFFF, 1007, 1008, 1020, 1021, 1025, 1026, 0xFFFF, 1009, 1032, 1030, 1029,
        1031}},
      {IDD_PAGE_OPTIONS, "&Options", 307, 153, {0xFFFF, 0xFFFF, 1012,   0xFFFF, 1011,   0xFFFF,
                                                0xFFFF, 1010,   1023,   1027,   0xFFFF, 1003,
                                                1004,   1005,   0xFFFF, 1014,   1024,   1013,
                                                0xFFFF, 1022,   0xFFFF, 1028}},
  };
  for (const Page& page : pages) {
    SCOPED_TRACE(page.caption);
    const kelvo::DialogTemplate parsed = Template(page.id);
    EXPECT_EQ(Narrow(parsed.caption), page.caption);
    EXPECT_EQ(parsed.cx, page.cx);
    EXPECT_EQ(parsed.cy, page.cy);
    std::vector<std::uint16_t> ids;
    for (const kelvo::TemplateItem& item : parsed.items) ids.push_back(item.id);
    EXPECT_EQ(ids, page.ids);
  }
}

TEST(ResourceModule, FilesPageStylesAreExact) {
  const kelvo::DialogTemplate files = Template(IDD_PAGE_FILES);
  EXPECT_EQ(files.style, 0x90C800C0u);
  EXPECT_EQ(files.x, 13);
  EXPECT_EQ(files.y, 0);
  const std::uint32_t styles[] = {0x50020007, 0x50000000, 0x50000000, 0x50A100D1, 0x50A10053,
                                  0x50010000, 0x50010000, 0x50010000, 0x50010000, 0x50000000,
                                  0x50810088, 0x50010000, 0x50010000, 0x50010000, 0x50010000};
  ASSERT_EQ(files.items.size(), std::size(styles));
  for (std::size_t i = 0; i < files.items.size(); ++i)
    EXPECT_EQ(files.items[i].style, styles[i]) << i;
  ExpectItems(files, {{0xFFFF, "BUTTON", "File Selection", 6, 6, 288, 148},
                      {0xFFFF, "STATIC", "File(s) in the current archive:", 12, 18, 109, 8},
                      {0xFFFF, "STATIC", "File(s) selected for Display:", 165, 17, 96, 8},
                      {1007, "LISTBOX", "", 13, 30, 122, 81},
                      {1008, "LISTBOX", "", 166, 30, 121, 81},
                      {1020, "BUTTON", "A&dd file", 12, 116, 39, 14},
                      {1021, "BUTTON", "R&emove from archive", 55, 116, 80, 14},
                      {1025, "BUTTON", "Edit&/View", 166, 116, 40, 14},
                      {1026, "BUTTON", "Unselect &file", 210, 116, 76, 14},
                      {0xFFFF, "STATIC", "File selection string:", 12, 138, 66, 8},
                      {1009, "EDIT", "", 82, 136, 207, 12},
                      {1032, "BUTTON", ">>", 144, 52, 14, 14},
                      {1030, "BUTTON", "&<", 144, 77, 14, 14},
                      {1029, "BUTTON", "&>", 144, 34, 14, 14},
                      {1031, "BUTTON", "<<", 144, 95, 14, 14}});
}

TEST(ResourceModule, OptionsPageTextsAndKinds) {
  const kelvo::DialogTemplate options = Template(IDD_PAGE_OPTIONS);
  auto item = [&](std::uint16_t id) -> const kelvo::TemplateItem& {
    for (const kelvo::TemplateItem& i : options.items) {
      if (i.id == id) return i;
    }
    ADD_FAILURE() << id;
    return options.items.front();
  };
  EXPECT_EQ(Narrow(options.items[6].text), "Ad&vance rate (ms)\n(time between frames)");
  EXPECT_EQ(Narrow(item(1011).text), "0");
  EXPECT_EQ(Narrow(item(1010).text), "0");
  EXPECT_EQ(item(1011).style & (ES_RIGHT | ES_MULTILINE | ES_UPPERCASE),
            static_cast<std::uint32_t>(ES_RIGHT | ES_MULTILINE | ES_UPPERCASE));
  EXPECT_EQ(
      item(1014).style & (CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_DISABLENOSCROLL | 3),
      static_cast<std::uint32_t>(CBS_OWNERDRAWFIXED | CBS_DISABLENOSCROLL | CBS_DROPDOWNLIST));
  EXPECT_EQ(item(1012).style & CBS_SORT, 0u);
  EXPECT_NE(item(1003).style & WS_GROUP, 0u);
  for (std::uint16_t box : {1013, 1022, 1023, 1024, 1027, 1028}) {
    EXPECT_EQ(item(box).style & 0xF, static_cast<std::uint32_t>(BS_AUTOCHECKBOX)) << box;
  }
  for (std::uint16_t radio : {1003, 1004, 1005}) {
    EXPECT_EQ(item(radio).style & 0xF, static_cast<std::uint32_t>(BS_AUTORADIOBUTTON)) << radio;
  }
}

TEST(ResourceModule, NameTableBindsPagesAndArchive) {
  const std::vector<std::uint8_t> table = Resource(IDR_NAME_TABLE, RT_NAME_TABLE);
  ASSERT_FALSE(table.empty());
  struct Case {
    const char* name;
    WORD type;
    WORD id;
  };
  const Case cases[] = {
      {"PG_BAGGAGE", LOWORD(RT_DIALOG), 1}, {"PG_BAGGAGE", LOWORD(RT_BITMAP), 1},
      {"PG_FILES", LOWORD(RT_DIALOG), 2},   {"PG_FILES", LOWORD(RT_BITMAP), 2},
      {"PG_OPTIONS", LOWORD(RT_DIALOG), 3}, {"PG_OPTIONS", LOWORD(RT_BITMAP), 3},
      {"ARCHIV", RT_ARCHIV, 7001},
  };
  for (const Case& c : cases) {
    const WORD id = kelvo::FindNamedResource(table.data(), table.size(), c.name, c.type);
    EXPECT_EQ(id, c.id) << c.name;
    EXPECT_FALSE(Resource(id, c.type).empty()) << c.name;
  }
}

TEST(ResourceModule, BitmapsLoadWithTheirSizesAndDepths) {
  struct Case {
    WORD id;
    LONG width, height;
    WORD depth;
  };
  const Case cases[] = {{IDBM_LAMP_RED, 13, 13, 4},
                        {IDBM_LAMP_GREEN, 13, 13, 4},
                        {IDBM_LAMP_BLUE, 13, 13, 4},
                        {IDBM_KIND_LABELS, 70, 77, 1}};
  for (const Case& c : cases) {
    HANDLE image =
        LoadImageA(Module(), MAKEINTRESOURCEA(c.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    ASSERT_NE(image, nullptr) << c.id;
    DIBSECTION dib{};
    ASSERT_EQ(GetObjectA(image, sizeof dib, &dib), static_cast<int>(sizeof dib));
    EXPECT_EQ(dib.dsBmih.biWidth, c.width);
    EXPECT_EQ(dib.dsBmih.biHeight, c.height);
    EXPECT_EQ(dib.dsBmih.biBitCount, c.depth);
    DeleteObject(image);
  }
}

TEST(ResourceModule, ArchivIsALevel0Lh5ArchiveAndTheVersionBlockExists) {
  const std::vector<std::uint8_t> archive = Resource(IDR_ARCHIV, RT_ARCHIV);
  ASSERT_GT(archive.size(), 22u);
  EXPECT_EQ(std::string(archive.begin() + 2, archive.begin() + 7), "-lh5-");
  EXPECT_EQ(archive[20], 0);
  EXPECT_FALSE(Resource(1, LOWORD(RT_VERSION)).empty());
}

}  // namespace
