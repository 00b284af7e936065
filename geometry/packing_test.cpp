// The packed form: run codes of each kind of cell and run length, the bit
// stream and its padding, and the way back from the bytes to the cells.
#include "geometry/packing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "levels/cell.h"
#include "tests/packing_reference.h"

namespace {

constexpr uint8_t F = 0x00;     // floor
constexpr uint8_t W = 0x01;     // wall from the text
constexpr uint8_t A = 30;       // added wall
constexpr uint8_t B = 0x20;     // box
constexpr uint8_t T = 0x40;     // target
constexpr uint8_t S = 0x60;     // box on target

std::vector<uint8_t> Run(uint8_t cell, size_t n) { return std::vector<uint8_t>(n, cell); }

std::vector<uint8_t> Pack(const std::vector<uint8_t>& cells) {
  size_t length = 99;
  uint8_t* packed = PackGrid(cells.size(), cells.data(), &length);
  std::vector<uint8_t> bytes(packed, packed + length);
  free(packed);
  return bytes;
}

struct PackCase {
  const char* name;
  std::vector<uint8_t> cells;
  std::vector<uint8_t> bytes;
};

void PrintTo(const PackCase& c, std::ostream* os) { *os << c.name; }

class PackGridTest : public testing::TestWithParam<PackCase> {};

TEST_P(PackGridTest, GivesTheExactBytes) {
  EXPECT_EQ(Pack(GetParam().cells), GetParam().bytes);
}

// Codes in the comments, 3 bits each, most significant bit first.
INSTANTIATE_TEST_SUITE_P(
    Runs, PackGridTest,
    testing::Values(
        PackCase{"Empty", {}, {}},
        PackCase{"OneFloor", Run(F, 1), {0x00}},                       // 0
        PackCase{"TwoFloors", Run(F, 2), {0x00}},                      // 0 0
        PackCase{"ThreeFloors", Run(F, 3), {0xE0}},                    // 7 0
        PackCase{"TenFloors", Run(F, 10), {0xFC}},                     // 7 7
        PackCase{"ElevenFloors", Run(F, 11), {0xFC, 0x00}},            // 7 7 0
        PackCase{"TwentyFiveFloors", Run(F, 25), {0xFF, 0xFE, 0x80}},  // 7 7 7 7 7 2
        PackCase{"OneWall", Run(W, 1), {0x80}},                        // 4
        PackCase{"TwoWalls", Run(W, 2), {0xA0}},                       // 5
        PackCase{"ThreeWalls", Run(W, 3), {0x94}},                     // 4 5
        PackCase{"FourWalls", Run(W, 4), {0xB4}},                      // 5 5
        PackCase{"FiveWalls", Run(W, 5), {0xB0}},                      // 5 4
        PackCase{"SixWalls", Run(W, 6), {0xC0}},                       // 6 0
        PackCase{"TwelveWalls", Run(W, 12), {0xD8}},                   // 6 6
        PackCase{"FourteenWalls", Run(W, 14), {0xDE, 0x00}},           // 6 7 4
        PackCase{"TwentyWalls", Run(W, 20), {0xDF, 0x10}},             // 6 7 6 1
        PackCase{"AddedAndTextWallsAreOneRun", {W, A, W}, {0x94}},  // 4 5
        PackCase{"ThreeBoxes", Run(B, 3), {0x24, 0x80}},               // 1 1 1
        PackCase{"TwoTargets", Run(T, 2), {0x48}},                     // 2 2
        PackCase{"TwoBoxesOnTargets", Run(S, 2), {0x6C}},              // 3 3
        PackCase{"WallBoxTarget", {W, B, T}, {0x85, 0x00}},            // 4 1 2
        // Eight codes fill exactly three bytes, with no padding byte.
        PackCase{"EightCodes", {B, T, B, T, B, T, B, T}, {0x28, 0xA2, 0x8A}},
        PackCase{"MixedRuns", {F, F, F, W, W, B, F}, {0xE2, 0x90}}),  // 7 0 5 1 0
    [](const testing::TestParamInfo<PackCase>& info) { return std::string(info.param.name); });

// Grids of random cells and shapes, in every orientation: the lengths found
// from the runs of rows and columns are those of the packed forms, and an
// orientation packed from the grid piece by piece gives the packed form of
// the turned grid, each piece a beginning of it.
TEST(OrientedPackingTest, AgreesWithPackingTheTurnedGrid) {
  const std::vector<uint8_t> kinds = {F, F, F, W, W, A, B, T, S, 0xFF};
  std::mt19937 random(7);
  for (int trial = 0; trial < 3000; ++trial) {
    // Now and then a grid of more than a hundred rows or columns.
    const size_t width = random() % (trial % 100 == 0 ? 200 : 40);
    const size_t height = random() % (trial % 100 == 50 ? 200 : 40);
    // Few kinds in a grid give long runs, across the ends of lines too.
    std::vector<uint8_t> chosen(1 + random() % 3);
    for (uint8_t& kind : chosen) kind = kinds[random() % kinds.size()];
    std::vector<uint8_t> cells(width * height);
    for (uint8_t& cell : cells) cell = chosen[random() % chosen.size()];
    size_t lengths[8];
    PackedLengths(cells.data(), width, height, lengths);
    for (uint32_t transform = 0; transform < 8; ++transform) {
      std::vector<uint8_t> turned;
      OrientGrid(cells.data(), width, height, transform, &turned);
      const std::vector<uint8_t> expected = Pack(turned);
      ASSERT_EQ(lengths[transform], expected.size()) << "trial " << trial << ", " << transform;
      std::vector<uint8_t> block(PackBlockSize(cells.size()));
      OrientedPacker packer(cells.data(), WalkOrientation(width, height, transform), block.data());
      size_t ready = 0;
      for (size_t want = 1; ready < expected.size(); want += 1 + random() % 4) {
        ready = packer.PackUntil(want);
        ASSERT_GE(ready, std::min(want, expected.size()));
        ASSERT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + ready),
                  std::vector<uint8_t>(expected.begin(), expected.begin() + ready));
      }
      ASSERT_EQ(packer.PackAll(), expected.size());
    }
  }
}

// Every cell as the unpacking gives it back: its kind, walls of all codes
// as text walls (the frame too), nothing else.
uint8_t AsUnpacked(uint8_t cell) {
  if (IsWall(cell)) return W;
  return static_cast<uint8_t>(cell & (B | T));
}

// Random grids, all kinds of cells that an examined grid holds and runs of
// every length: unpacking the packed form gives the cells back.
TEST(UnpackCellsTest, GivesBackTheCellsOfAnyPackedForm) {
  const std::vector<uint8_t> kinds = {F, F, F, W, W, A, B, T, S};
  std::mt19937 random(11);
  for (int trial = 0; trial < 2000; ++trial) {
    std::vector<uint8_t> chosen(1 + random() % 4);
    for (uint8_t& kind : chosen) kind = kinds[random() % kinds.size()];
    std::vector<uint8_t> cells(random() % (trial % 50 == 0 ? 2000 : 120));
    for (uint8_t& cell : cells) cell = chosen[random() % chosen.size()];
    const std::vector<uint8_t> packed = Pack(cells);
    std::vector<uint8_t> back(cells.size() + 1, 0xEE);
    ASSERT_TRUE(UnpackCells(packed.data(), packed.size(), cells.size(), back.data()))
        << "trial " << trial;
    for (size_t k = 0; k < cells.size(); ++k) {
      ASSERT_EQ(back[k], AsUnpacked(cells[k])) << "trial " << trial << ", cell " << k;
    }
    ASSERT_EQ(back[cells.size()], 0xEE) << "written past the cells";
  }
}

// A form that does not hold exactly the cells asked for is refused: the
// grid's size comes from elsewhere, and a wrong one must not pass.
TEST(UnpackCellsTest, RefusesAFormOfAnotherCellCount) {
  struct SizeCase {
    const char* name;
    std::vector<uint8_t> cells;
    size_t asked;
  };
  const SizeCase cases[] = {
      {"FewerCellsAsked", ::Run(F, 10), 9},            // 7 7: ten floors in one code pair
      {"MoreCellsAsked", ::Run(W, 6), 7},              // 6 0
      {"CodesLeftOver", {B, T, B, T, B, T, B, T}, 5},
      {"PaddingIsNoCell", ::Run(B, 2), 3},             // 1 1 and two zero bits
  };
  for (const SizeCase& c : cases) {
    const std::vector<uint8_t> packed = Pack(c.cells);
    std::vector<uint8_t> back(c.asked + 16);
    EXPECT_FALSE(UnpackCells(packed.data(), packed.size(), c.asked, back.data())) << c.name;
  }
  // A byte more than the codes need.
  std::vector<uint8_t> padded = Pack(::Run(T, 3));
  padded.push_back(0);
  std::vector<uint8_t> back(3);
  EXPECT_FALSE(UnpackCells(padded.data(), padded.size(), 3, back.data()));
}

}  // namespace
