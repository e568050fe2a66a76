// The project of the dialog tests: PICS.LZH holding BIRD.BMP, ANT.JPG and
// CAT.XYZ in this order, and a JPEG image PHOTO.JPG, in a fresh folder and in
// the scripted host's baggage.
#pragma once

#include <string>

#include "tests/support/archives.h"
#include "tests/support/files.h"
#include "tests/support/script_host.h"

struct TestProject {
  TestProject() {
    testsupport::WriteArchive(Path("PICS.LZH"),
                              {{"BIRD.BMP", "bird"}, {"ANT.JPG", "ant"}, {"CAT.XYZ", "cat"}});
    testsupport::WriteFile(Path("photo.jpg"), "\xFF\xD8\xFF\xE0" + std::string(200, 'j'));
    host.baggage.push_back({"PICS.LZH", Path("PICS.LZH")});
    host.baggage.push_back({"PHOTO.JPG", Path("photo.jpg")});
  }
  std::string Path(const std::string& name) const { return folder / name; }

  testsupport::TempFolder folder;
  ScriptHost host;
};
