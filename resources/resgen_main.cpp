// pbred_resgen OUTPUT_FOLDER: writes the module's bitmaps and its "ARCHIV"
// resource (an LZH archive holding the About picture) into OUTPUT_FOLDER.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "arvox/archive_ops.h"
#include "resources/about_picture.h"
#include "resources/label_strip.h"
#include "resources/lamps.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const resgen::IndexedImage& image) {
  const auto bytes = resgen::BmpFileBytes(image);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) std::fprintf(stderr, "pbred_resgen: cannot write %s\n", path.string().c_str());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pbred_resgen OUTPUT_FOLDER\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path folder = argv[1];
  std::error_code error;
  fs::create_directories(folder, error);

  using resgen::LampColour;
  bool ok = WriteFile(folder / "lamp_red.bmp", resgen::LampBitmap(LampColour::red)) &&
            WriteFile(folder / "lamp_green.bmp", resgen::LampBitmap(LampColour::green)) &&
            WriteFile(folder / "lamp_blue.bmp", resgen::LampBitmap(LampColour::blue)) &&
            WriteFile(folder / "kind_labels.bmp", resgen::KindLabelStrip()) &&
            WriteFile(folder / "PIBREL.BMP", resgen::AboutPicture());
  if (!ok) return 1;

  // A fixed time stamp, so that the archive, and the module holding it, come
  // out the same from every build.
  using namespace std::chrono;
  const sys_seconds stamp{sys_days{year{2000} / January / 1} + hours{12}};
  fs::last_write_time(folder / "PIBREL.BMP", file_clock::from_sys(stamp), error);

  // A fresh archive each time: adding to an old one would replace in place.
  const fs::path archive = folder / "archiv.lzh";
  fs::remove(archive, error);
  const arvox::ArcError result =
      arvox::AddFile(archive.string().c_str(), (folder / "PIBREL.BMP").string().c_str());
  if (result != arvox::ArcError::none) {
    std::fprintf(stderr, "pbred_resgen: cannot pack the About picture (%s)\n",
                 arvox::ErrorMessage(result));
    return 1;
  }
  return 0;
}
