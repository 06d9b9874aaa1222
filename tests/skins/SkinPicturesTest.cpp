/*
 * Tests how a skin loads its frame pictures from its folder: each test writes a fixture skin
 * folder, reads its description, calls LoadPictures, then checks the pictures, how negative frames
 * share them, and the error text. The fixture class keeps the temporary folder, the skin's
 * subfolder and the skin between Prepare and Load, so Prepare runs first. A failure comes back as
 * the exception's message, and a refused skin must hold no pictures afterwards.
 */
#include "platform/gdi/Bitmap.h"
#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/Exceptions.h"
#include "skins/SkinFolderWriter.h"
#include "skins/kySkin.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

class SkinPicturesTest : public testing::Test {
protected:
  // Writes the fixture as Skins/Test.3/ and reads its description into Skin.
  void Prepare(const TSkinFixture& fixture) {
    // The folder path ends in a slash because file names are appended to it directly.
    Folder = Dir.Folder() + "Skins/Test.3/";
    WriteSkinFolder(Folder, fixture);
    TBase base;
    // The base gets as many slots as the fixture's SlotsTrue holds, and is set before the
    // description is read.
    base.SlotCount = static_cast<uint8_t>(fixture.SlotsTrue.size());
    Skin.SetBase(base);
    Skin.LoadFromTextFile(Folder + "Skin.txt");
    ASSERT_TRUE(Skin.Valid());
  }

  // Loads the pictures and returns the error text, empty when none.
  std::string Load() {
    // Success gives the empty string, so the tests compare the result with "".
    try {
      Skin.LoadPictures(Folder);
      return "";
    } catch (const Exception& e) {
      return e.Message();
    }
  }

  TTempDir Dir;
  std::string Folder;
  TSkin Skin;
};

TEST_F(SkinPicturesTest, LoadsEveryFrameAndLetsTheNegativeFramesShareThem) {
  TSkinFixture fixture;
  fixture.FrameCount = 12;
  Prepare(fixture);
  ASSERT_EQ(Load(), "");
  ASSERT_TRUE(Skin.PicturesLoaded());

  for (int frame : {0, 9, 11}) {
    // The first byte of frame n's Alfa picture is expected to be n, and of its Beta picture 100 +
    // n.
    EXPECT_EQ(Skin.Alfa(frame)->ScanLine(0)[0], frame) << "Alfa" << frame;
    EXPECT_EQ(Skin.Beta(frame)->ScanLine(0)[0], 100 + frame) << "Beta" << frame;
    EXPECT_EQ(Skin.Pict(frame)->Width(), 8);
    EXPECT_EQ(Skin.Pict(frame)->PixelFormat(), TPixelFormat::pf8bit);
  }
  // Frame -k shares the pictures of frame 12 - k: -1 gets frame 11 and -11 gets frame 1, while -12
  // would reach frame 0 and gets nothing.
  for (int k = 1; k <= 11; ++k) {
    EXPECT_EQ(Skin.Pict(-k), Skin.Pict(12 - k)) << k;
    EXPECT_EQ(Skin.Alfa(-k), Skin.Alfa(12 - k)) << k;
    EXPECT_EQ(Skin.Beta(-k), Skin.Beta(12 - k)) << k;
  }
  EXPECT_EQ(Skin.Pict(-12), nullptr);
  EXPECT_EQ(Skin.Beta(12), nullptr);
  EXPECT_EQ(Skin.Alfa(-128), nullptr);

  // The pictures of frames 0..11 and nothing more: three of CellSize x CellSize bytes per frame.
  EXPECT_EQ(Skin.PictureBytes(), 3u * 12u * 8u * 8u);

  // Once freed, both positive and negative frames give null and no bytes are counted.
  Skin.FreePictures();
  EXPECT_FALSE(Skin.PicturesLoaded());
  EXPECT_EQ(Skin.Pict(0), nullptr);
  EXPECT_EQ(Skin.Pict(-1), nullptr);
  EXPECT_EQ(Skin.PictureBytes(), 0u);
}

TEST_F(SkinPicturesTest, OneFrameReadsOnlyTheFilesOfFrameZero) {
  TSkinFixture fixture;
  fixture.FrameCount = 1;
  Prepare(fixture);
  ASSERT_EQ(Load(), "");
  EXPECT_NE(Skin.Pict(0), nullptr);
  EXPECT_EQ(Skin.Pict(-1), nullptr);
  EXPECT_EQ(Skin.Pict(1), nullptr);
}

TEST_F(SkinPicturesTest, FileNamesMayDifferInCaseAndPicturesMayBeLarger) {
  TSkinFixture fixture;
  fixture.FrameCount = 2;
  Prepare(fixture);
  // Upper-casing these three names checks that the loader still finds them whatever their case.
  for (const char* name : {"Pict00.jpg", "Alfa00.bmp", "Beta01.bmp"}) {
    std::filesystem::rename(Folder + name, Folder + UpperCaseAscii(name));
  }
  // Frame 1's pictures are rewritten at 12 pixels, larger than the cell of 8, and are accepted at
  // that width.
  WriteFramePictures(Folder, 1, 12);
  ASSERT_EQ(Load(), "");
  EXPECT_EQ(Skin.Beta(1)->Width(), 12);
  EXPECT_EQ(Skin.Alfa(0)->ScanLine(0)[0], 0);
}

TEST_F(SkinPicturesTest, UnusableSkinsAreRefusedWithTheFolderOrFileNamed) {
  struct Case {
    const char* name;
    void (*spoil)(TSkinFixture& fixture, const std::string& folder);
    std::string error; // the folder stands for "@"
  };
  // Each case spoils a default fixture, either its settings before Skin.txt is written or one of
  // its written files.
  const Case cases[] = {
      {"no frames", [](TSkinFixture& f, const std::string&) { f.FrameCount = 0; },
       "The skin in @ has 0 frames; a skin has 1 to 128 frames."},
      {"129 frames", [](TSkinFixture& f, const std::string&) { f.FrameCount = 129; },
       "The skin in @ has 129 frames; a skin has 1 to 128 frames."},
      {"no cell", [](TSkinFixture& f, const std::string&) { f.CellSize = 0; },
       "The skin in @ has a cell size of 0 pixels; it must be at least 1."},
      {"missing file",
       [](TSkinFixture&, const std::string& folder) { std::filesystem::remove(folder + "Alfa01.bmp"); },
       "Cannot open file @Alfa01.bmp"},
      {"24-bit opacity",
       [](TSkinFixture&, const std::string& folder) {
         // The right size, but 24-bit pixels instead of 8-bit indices.
         SaveBmpFile(TBitmap(8, 8, TPixelFormat::pf24bit), folder + "Alfa02.bmp");
       },
       "The picture @Alfa02.bmp does not store 8-bit pixel indices."},
      {"small labels",
       [](TSkinFixture&, const std::string& folder) {
         // One row short of the 8 x 8 cell.
         SaveBmpFile(FixturePicture(8, 7, [](int, int) { return 1; }), folder + "Beta01.bmp");
       },
       "The picture @Beta01.bmp is smaller than the skin's cell of 8 x 8 pixels."},
      {"narrow shading",
       [](TSkinFixture&, const std::string& folder) {
         SaveJpegFile(FixturePicture(7, 8, [](int, int) { return 1; }), folder + "Pict00.jpg", 90);
       },
       "The picture @Pict00.jpg is smaller than the skin's cell of 8 x 8 pixels."},
      {"broken bitmap",
       [](TSkinFixture&, const std::string& folder) {
         // Cut to 20 bytes, too short to hold a whole bitmap.
         std::filesystem::resize_file(folder + "Beta00.bmp", 20);
       },
       "Bitmap image is not valid"},
  };
  // Each case gets a temporary folder of its own, so a spoiled file never reaches the next case.
  for (const Case& c : cases) {
    TTempDir dir;
    const std::string folder = dir.Folder() + "Skins/Test.3/";
    TSkinFixture fixture;
    WriteSkinFolder(folder, fixture);
    c.spoil(fixture, folder);
    // The description is written after the spoiling, so a changed frame count or cell size ends up
    // in Skin.txt.
    dir.Write("Skins/Test.3/Skin.txt", fixture.Description());

    TSkin skin;
    TBase base;
    base.SlotCount = 3;
    skin.SetBase(base);
    skin.LoadFromTextFile(folder + "Skin.txt");
    std::string error;
    try {
      skin.LoadPictures(folder);
    } catch (const Exception& e) {
      error = e.Message();
    }
    std::string expected = c.error;
    // Only the first '@' is replaced; no expected text holds more than one.
    if (const std::size_t at = expected.find('@'); at != std::string::npos) expected.replace(at, 1, folder);
    EXPECT_EQ(error, expected) << c.name;
    // Whichever file fails, the pictures read before it are not kept.
    EXPECT_FALSE(skin.PicturesLoaded()) << "nothing is kept: " << c.name;
  }
}

TEST_F(SkinPicturesTest, ABrokenJpegReportsTheDecodersErrorNumber) {
  Prepare(TSkinFixture{});
  // Cut to 30 bytes, so the JPEG decoder fails partway.
  std::filesystem::resize_file(Folder + "Pict01.jpg", 30);
  const std::string error = Load();
  // rfind from position 0 checks that the message starts with the prefix.
  EXPECT_EQ(error.rfind("JPEG error #", 0), 0u) << error;
  EXPECT_FALSE(Skin.PicturesLoaded());
}

} // namespace
