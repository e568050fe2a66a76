// pbhost_sample FOLDER: writes a sample help project for the demo. Bitmaps
// and JPEG-like files are made here, packed into two LZH archives in
// BAGGAGE/ with the project's archive library, and one embedded window shows
// a few members of one of them with options set.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "arvox/archive_ops.h"
#include "host/project_file.h"
#include "resources/bitmap_file.h"
#include "resources/lamps.h"

namespace {

namespace fs = std::filesystem;
using resgen::Rgb;

const std::vector<Rgb> kPalette(std::begin(resgen::kStandardPalette),
                                std::end(resgen::kStandardPalette));
constexpr std::uint8_t kBlack = resgen::kBlackIndex, kYellow = resgen::kYellowIndex,
                       kBlue = resgen::kBlueIndex, kMagenta = resgen::kMagentaIndex,
                       kCyan = resgen::kCyanIndex, kWhite = resgen::kWhiteIndex,
                       kGreen = resgen::kGreenIndex, kRed = resgen::kRedIndex;

bool WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// A bird in flight over a magenta ground (the window's transparent colour):
// the wings go up and down from frame to frame while it moves on.
resgen::IndexedImage BirdFrame(int frame) {
  resgen::IndexedImage image = resgen::MakeImage(64, 48, 4, kPalette, kMagenta);
  const int x = 8 + frame * 10, y = 22;
  resgen::FillBlock(image, x, y, 8, kBlack);                       // body
  resgen::FillBlock(image, x + 8, y + 2, 3, kYellow);              // beak
  const int lift = (frame % 2 == 0) ? -6 : 4;                      // wings
  for (int i = 0; i < 3; ++i) resgen::FillBlock(image, x - 6 + i * 2, y + lift + i, 3, kBlack);
  for (int i = 0; i < 3; ++i) resgen::FillBlock(image, x + 2 + i * 2, y + lift + 2 - i, 3, kBlack);
  return image;
}

resgen::IndexedImage Stripes(std::uint8_t first, std::uint8_t second) {
  resgen::IndexedImage image = resgen::MakeImage(48, 48, 4, kPalette, first);
  for (int y = 0; y < 48; y += 12)
    for (int x = 0; x < 48; x += 6) resgen::FillBlock(image, x, y + (x / 6 % 2) * 6, 6, second);
  return image;
}

// The markers of a JFIF file around a comment: enough for the editor, which
// tells a JPEG by its name, not a picture a viewer would show.
std::vector<std::uint8_t> JpegLike(const std::string& comment) {
  std::vector<std::uint8_t> bytes = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0,
                                     1,    1,    0,    0,    1,    0,    1, 0,   0};
  const std::size_t length = comment.size() + 2;
  bytes.insert(bytes.end(), {0xFF, 0xFE, static_cast<std::uint8_t>(length >> 8),
                             static_cast<std::uint8_t>(length)});
  bytes.insert(bytes.end(), comment.begin(), comment.end());
  bytes.insert(bytes.end(), {0xFF, 0xD9});
  return bytes;
}

struct Member {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

bool PackArchive(const fs::path& archive, const fs::path& sources,
                 const std::vector<Member>& members) {
  for (const Member& member : members) {
    const fs::path file = sources / member.name;
    if (!WriteBytes(file, member.bytes)) {
      std::fprintf(stderr, "pbhost_sample: cannot write %s\n", file.string().c_str());
      return false;
    }
    arvox::ArcError error = arvox::AddFile(archive.string().c_str(), file.string().c_str());
    if (error != arvox::ArcError::none) {
      std::fprintf(stderr, "pbhost_sample: %s: %s\n", archive.string().c_str(),
                   arvox::ErrorMessage(error));
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pbhost_sample FOLDER\n");
    return 2;
  }
  const fs::path folder = argv[1];
  const fs::path baggage = folder / "BAGGAGE";
  const fs::path sources = folder / "SAMPLES";
  std::error_code error;
  fs::create_directories(baggage, error);
  fs::create_directories(sources, error);
  if (error) {
    std::fprintf(stderr, "pbhost_sample: cannot make %s\n", folder.string().c_str());
    return 1;
  }

  std::vector<Member> birds;
  for (int frame = 0; frame < 4; ++frame)
    birds.push_back({"BIRD" + std::to_string(frame + 1) + ".BMP",
                     resgen::BmpFileBytes(BirdFrame(frame))});
  birds.push_back({"SKY.JPG", JpegLike("PBRED sample: sky")});
  const std::vector<Member> shapes = {
      {"STRIPES.BMP", resgen::BmpFileBytes(Stripes(kBlue, kCyan))},
      {"FIELD.BMP", resgen::BmpFileBytes(Stripes(kGreen, kWhite))},
      {"FLAG.BMP", resgen::BmpFileBytes(Stripes(kRed, kYellow))},
      {"PHOTO.JPG", JpegLike("PBRED sample: photo")},
  };
  if (!PackArchive(baggage / "BIRDS.LZH", sources, birds) ||
      !PackArchive(baggage / "SHAPES.LZH", sources, shapes))
    return 1;

  // Three frames of the bird, 125 palette colours, played once with a scroll
  // bar at 150 ms a frame, magenta transparent, and a macro on a click.
  pbhost::Project project;
  project.windows.push_back(
      {1, "!BIRDS.LZH;BIRD1/BIRD2/BIRD3;5/0/9/150/255/0/255;;JumpId(`birds.hlp'~`flight')"});
  std::ofstream out(folder / pbhost::kProjectFileName, std::ios::binary);
  out << pbhost::WriteProject(project);
  if (!out) {
    std::fprintf(stderr, "pbhost_sample: cannot write the project file\n");
    return 1;
  }
  return 0;
}
