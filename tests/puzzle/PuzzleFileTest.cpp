/*
 * Checks how puzzle files load: the header bytes, each circle's lattice bytes and tables, and the
 * closing colour table. Turn-table entries 1..N come back unscrambled with the colour-table mask,
 * other entries as stored. Short, oversized or missing files fail and leave nothing loaded. Each
 * test builds bytes with PuzzleFileBytes and loads them through Load, which turns a thrown
 * Exception into its message so the tests can compare error texts.
 */
#include "platform/rtl/ByteFile.h"
#include "platform/rtl/Exceptions.h"
#include "puzzle/PuzzleFileWriter.h"
#include "puzzle/kyPuzzle.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// 8 header bytes, then for each circle 3 bytes (U, V, spare) and three 256-entry tables (3 + 768 =
// 771), then the 256-entry colour table: 8 + 256 = 264 with no circles.
constexpr std::size_t FileSizeOfTwoCircles = 264 + 771 * 2;

// Copies a raw array into the table type the frame returns, so the two compare with EXPECT_EQ.
TByteTable<> ToTable(const TRawTable& raw) {
  TByteTable<> table;
  for (int k = 0; k < 256; ++k)
    table[k] = raw[k];
  return table;
}

class PuzzleFileTest : public testing::Test {
protected:
  // Loads the bytes as a puzzle file and returns the error text, empty when the load succeeded.
  std::string Load(const std::vector<uint8_t>& bytes, const std::string& name = "Test.KYP") {
    // The fixture keeps one Puzzle, so every Load reloads the same object; a later failing load
    // can therefore be checked to wipe an earlier good one.
    const std::string path = Dir.Write(name, bytes);
    try {
      Puzzle.LoadFromFile(path);
      return "";
    } catch (const Exception& e) {
      return e.Message();
    }
  }

  TTempDir Dir;
  TPuzzle Puzzle;
};

TEST_F(PuzzleFileTest, LoadsEveryFieldAndUnscramblesOnlyThePositions) {
  const TRawPuzzle raw = SamplePuzzle();
  const std::vector<uint8_t> bytes = PuzzleFileBytes(raw);
  ASSERT_EQ(bytes.size(), FileSizeOfTwoCircles);
  ASSERT_EQ(Load(bytes), "");

  EXPECT_TRUE(Puzzle.Loaded());
  EXPECT_TRUE(Puzzle.Playable());
  EXPECT_EQ(Puzzle.Edition(), 1);
  EXPECT_EQ(Puzzle.Version(), 1);
  EXPECT_EQ(Puzzle.Base().BaseNumber, 3);
  EXPECT_EQ(Puzzle.Base().TurnsPerRevolution, 6);
  EXPECT_EQ(Puzzle.Base().SlotCount, 3);
  const TFrame& frame = Puzzle.PuzzleFrame();
  EXPECT_EQ(frame.PositionCount(), 6);
  ASSERT_EQ(frame.CircleCount(), 2);
  EXPECT_EQ(frame.Circle(1).LatticeU, -1) << "byte 0xFF is -1";
  EXPECT_EQ(frame.Circle(1).LatticeV, 2);
  EXPECT_EQ(frame.Circle(1).Spare, 7);
  EXPECT_EQ(frame.Circle(2).LatticeU, 1);
  EXPECT_EQ(frame.Circle(1).Slots, ToTable(raw.Circles[0].Slots));
  EXPECT_EQ(frame.Circle(1).LastFrame, 0);
  for (int c = 1; c <= 2; ++c) {
    // Entries 0 and above N carry marks that must come through exactly as stored.
    EXPECT_EQ(frame.TurnTable(c, TTurnDirection::Clockwise), ToTable(raw.Circles[c - 1].Clockwise)) << c;
    EXPECT_EQ(frame.TurnTable(c, TTurnDirection::Anticlockwise), ToTable(raw.Circles[c - 1].Anticlockwise))
        << c;
  }
  EXPECT_EQ(Puzzle.InitialColors(), ToTable(raw.InitialColors));
  // A fresh load starts the game colours at the initial order.
  EXPECT_EQ(Puzzle.Colors(), Puzzle.InitialColors());
  EXPECT_EQ(Puzzle.TableMask(), TableMask(raw.InitialColors));
  EXPECT_FALSE(Puzzle.Tangled());
  EXPECT_EQ(Puzzle.Selected(), 0);
  EXPECT_FALSE(Puzzle.Busy());
}

TEST_F(PuzzleFileTest, TrailingBytesAreIgnoredAndTheNameMayDifferInCase) {
  std::vector<uint8_t> bytes = PuzzleFileBytes(SamplePuzzle());
  bytes.insert(bytes.end(), {1, 2, 3});
  Dir.Write("ROUND.KYP", bytes);
  // Written as ROUND.KYP and opened as Round.kyp, so the load finds the file whatever the case of
  // its name.
  Puzzle.LoadFromFile(Dir.Folder() + "Round.kyp");
  EXPECT_TRUE(Puzzle.Loaded());
}

// The format ends with the colour table; whatever follows is never read, however long it is (here a
// terabyte, stored sparse), and a pipe named like a puzzle is refused at once.
TEST_F(PuzzleFileTest, ReadsNoFurtherThanTheFormatAndRefusesPipes) {
  // The file is padded out to 2^40 bytes after the real puzzle; the load still succeeds.
  Puzzle.LoadFromFile(Dir.WriteSparse("Long.KYP", PuzzleFileBytes(SamplePuzzle()), uint64_t{1} << 40));
  EXPECT_TRUE(Puzzle.Loaded());
  const TTimeLimit limit(30);
  const std::string pipe = Dir.MakePipe("Pipe.KYP");
  try {
    Puzzle.LoadFromFile(pipe);
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "File access denied");
  }
}

TEST_F(PuzzleFileTest, AShortFileFailsAndLeavesNoUsablePuzzle) {
  const std::vector<uint8_t> bytes = PuzzleFileBytes(SamplePuzzle());
  // Cuts inside the header (0, 1, 7), just after it (8), inside circle 1 (500), just after circle
  // 1 (8 + 771), just before the colour table (total - 256) and one byte short of the end.
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{500},
                           std::size_t{8 + 771}, FileSizeOfTwoCircles - 256, FileSizeOfTwoCircles - 1}) {
    EXPECT_EQ(Load({bytes.begin(), bytes.begin() + static_cast<long>(size)}), "Read beyond end of file")
        << size;
    EXPECT_FALSE(Puzzle.Loaded()) << size;
    EXPECT_FALSE(Puzzle.Playable()) << size;
    EXPECT_EQ(Puzzle.PuzzleFrame().CircleCount(), 0) << "nothing half-read is kept, size " << size;
  }
}

TEST_F(PuzzleFileTest, AFailedReadForgetsThePuzzleReadBefore) {
  ASSERT_EQ(Load(PuzzleFileBytes(SamplePuzzle())), "");
  ASSERT_TRUE(Puzzle.Loaded());
  // Edition 1, version 1, base 3, and then the file ends inside the header.
  EXPECT_EQ(Load({1, 1, 3}), "Read beyond end of file");
  EXPECT_FALSE(Puzzle.Loaded());
  EXPECT_FALSE(Puzzle.Playable());
  // The base of the earlier puzzle is reset as well, not only the loaded flag.
  EXPECT_EQ(Puzzle.Base().BaseNumber, 0);
}

TEST_F(PuzzleFileTest, MissingFile) {
  try {
    Puzzle.LoadFromFile(Dir.Folder() + "Missing.KYP");
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "File not found");
  }
  EXPECT_FALSE(Puzzle.Loaded());
}

TEST_F(PuzzleFileTest, ANinthCircleIsARangeError) {
  TRawPuzzle raw = SamplePuzzle();
  // Seven copies of circle 1 are added, so the circle-count byte reads 9.
  raw.Circles.resize(9, raw.Circles[0]);
  EXPECT_EQ(Load(PuzzleFileBytes(raw)), "Range check error");
  EXPECT_FALSE(Puzzle.Loaded());
}

TEST_F(PuzzleFileTest, EightCirclesLoad) {
  TRawPuzzle raw = SamplePuzzle();
  // Six copies of circle 2; the eighth circle's table must match circle 2's, showing the last
  // circle is read and unscrambled too.
  raw.Circles.resize(8, raw.Circles[1]);
  ASSERT_EQ(Load(PuzzleFileBytes(raw)), "");
  EXPECT_EQ(Puzzle.PuzzleFrame().CircleCount(), 8);
  EXPECT_EQ(Puzzle.PuzzleFrame().TurnTable(8, TTurnDirection::Clockwise), ToTable(raw.Circles[1].Clockwise));
}

TEST_F(PuzzleFileTest, TheMaskCountsEveryColourEntry) {
  // Changing InitialColors[0], which is not a position, still changes the mask by one, so every
  // unscrambled entry 1..N comes out XORed with the difference of the two masks.
  const TRawPuzzle raw = SamplePuzzle();
  std::vector<uint8_t> bytes = PuzzleFileBytes(raw);
  // The colour table is the last 256 bytes, so this is colour entry 0, which holds 0 and becomes
  // 1.
  const std::size_t colour0 = bytes.size() - 256;
  bytes[colour0] = static_cast<uint8_t>(bytes[colour0] + 1);
  ASSERT_EQ(Load(bytes), "");

  const uint8_t oldMask = TableMask(raw.InitialColors);
  EXPECT_EQ(Puzzle.TableMask(), static_cast<uint8_t>(oldMask + 1));
  // The writer scrambled with the old mask and the loader unscrambles with the new one, so each
  // entry 1..6 comes out as raw ^ old ^ new.
  const uint8_t difference = oldMask ^ Puzzle.TableMask();
  const TByteTable<>& table = Puzzle.PuzzleFrame().TurnTable(2, TTurnDirection::Anticlockwise);
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(table[k], raw.Circles[1].Anticlockwise[k] ^ difference) << k;
  // Entry 0 is not a position, so the XOR leaves its mark 0xAB as stored.
  EXPECT_EQ(table[0], 0xAB);
}

TEST_F(PuzzleFileTest, XorTablesIsItsOwnInverse) {
  const std::vector<uint8_t> bytes = PuzzleFileBytes(SamplePuzzle());
  ASSERT_EQ(Load(bytes), "");
  TPuzzle again;
  // Loading the same file into a second puzzle gives the same tables, so loading leaves the file's
  // bytes as they were.
  again.LoadFromFile(Dir.Folder() + "Test.KYP");
  EXPECT_EQ(again.PuzzleFrame().TurnTable(1, TTurnDirection::Clockwise),
            Puzzle.PuzzleFrame().TurnTable(1, TTurnDirection::Clockwise));

  // A frame read on its own keeps the stored bytes; one XOR unscrambles, a second gives them back.
  TByteFile file(Dir.Folder() + "Test.KYP");
  // Reading the first six header bytes here leaves ReadData to start at the position-count byte.
  uint8_t head[6];
  file.Read(head, sizeof head);
  TFrame frame;
  frame.ReadData(file);
  frame.XorTables(Puzzle.TableMask());
  EXPECT_EQ(frame.TurnTable(2, TTurnDirection::Anticlockwise),
            Puzzle.PuzzleFrame().TurnTable(2, TTurnDirection::Anticlockwise));
  frame.XorTables(Puzzle.TableMask());
  const TByteTable<>& stored = frame.TurnTable(1, TTurnDirection::Clockwise);
  // 8 header bytes, then circle 1's U, V, spare (3) and its slot table (256) come before its
  // clockwise table.
  const auto storedFirst = bytes.begin() + 8 + 259;
  EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.end()),
            std::vector<uint8_t>(storedFirst, storedFirst + 256));
}

TEST_F(PuzzleFileTest, OtherVersionsLoadUnplayableWithTheTablesAsStored) {
  // For any version but 1 the writer uses mask 0, and the loader unscrambles nothing, so the
  // tables equal the raw ones.
  for (uint8_t version : {0, 2, 255}) {
    TRawPuzzle raw = SamplePuzzle();
    raw.Version = version;
    ASSERT_EQ(Load(PuzzleFileBytes(raw)), "") << int(version);
    EXPECT_TRUE(Puzzle.Loaded());
    EXPECT_FALSE(Puzzle.Playable());
    EXPECT_EQ(Puzzle.Version(), version);
    EXPECT_EQ(Puzzle.PuzzleFrame().TurnTable(1, TTurnDirection::Clockwise),
              ToTable(raw.Circles[0].Clockwise));
  }
}

TEST_F(PuzzleFileTest, APuzzleWithoutCircles) {
  TRawPuzzle raw = SamplePuzzle();
  raw.Circles.clear();
  const std::vector<uint8_t> bytes = PuzzleFileBytes(raw);
  // Only the header and the colour table remain: 8 + 256 bytes.
  ASSERT_EQ(bytes.size(), 264u);
  ASSERT_EQ(Load(bytes), "");
  EXPECT_EQ(Puzzle.PuzzleFrame().CircleCount(), 0);
  // With no circles the colours never move away from the initial order, so the puzzle counts as
  // solved.
  EXPECT_TRUE(Puzzle.IsSolved());
  EXPECT_THROW(Puzzle.PuzzleFrame().Circle(1), ERangeError);
}

} // namespace
