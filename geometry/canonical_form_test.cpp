// The canonical form: its order, carrying a canonical cell back onto a
// level's grid, and the canonical grid rebuilt from the packed bytes.
#include "geometry/canonical_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "geometry/examine.h"
#include "levels/cell.h"
#include "tests/drawn_levels.h"

namespace {

using drawn::Rows;

CanonicalForm Form(const std::vector<uint8_t>& bytes, int32_t width, int32_t height) {
  CanonicalForm form;
  form.packedSize = static_cast<int32_t>(bytes.size());
  form.packed.reset(new uint8_t[bytes.size() + 1]);
  if (!bytes.empty()) memcpy(form.packed.get(), bytes.data(), bytes.size());
  form.normWidth = width;
  form.normHeight = height;
  return form;
}

int Sign(int value) { return (value > 0) - (value < 0); }

struct OrderCase {
  const char* name;
  std::vector<uint8_t> aBytes;
  int32_t aWidth, aHeight;
  std::vector<uint8_t> bBytes;
  int32_t bWidth, bHeight;
  int order;  // sign of CompareCanonicalForms(a, b)
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class CompareCanonicalFormsTest : public testing::TestWithParam<OrderCase> {};

TEST_P(CompareCanonicalFormsTest, OrdersBySizeThenWidthHeightAndBytes) {
  const OrderCase& c = GetParam();
  CanonicalForm a = Form(c.aBytes, c.aWidth, c.aHeight);
  CanonicalForm b = Form(c.bBytes, c.bWidth, c.bHeight);
  a.normManPos = 1;  // the man is not part of the order
  b.normManPos = 2;
  EXPECT_EQ(Sign(CompareCanonicalForms(a, b)), c.order);
  EXPECT_EQ(Sign(CompareCanonicalForms(b, a)), -c.order);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, CompareCanonicalFormsTest,
    testing::Values(
        OrderCase{"ShorterFirstWhateverItsBytesAndSize", {0xFF}, 9, 9, {0x00, 0x00}, 1, 1, -1},
        OrderCase{"SameBytesNarrowerFirst", {0xA0}, 1, 2, {0xA0}, 2, 1, -1},
        OrderCase{"WidthBeforeBytes", {0xFF}, 1, 9, {0x00}, 2, 1, -1},
        OrderCase{"HeightBeforeBytes", {0xFF}, 2, 1, {0x00}, 2, 3, -1},
        OrderCase{"BytesAreUnsigned", {0x00, 0x7F}, 2, 2, {0x00, 0x80}, 2, 2, -1},
        OrderCase{"FirstDifferingByteDecides", {0x01, 0xFF, 0xFF, 0xFF, 0xFF}, 3, 3,
                  {0x02, 0x00, 0x00, 0x00, 0x00}, 3, 3, -1},
        OrderCase{"LastByteDecides", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 5, 5,
                  {1, 2, 3, 4, 5, 6, 7, 8, 8}, 5, 5, 1},
        OrderCase{"EqualFormsAreEqual", {0x12, 0x34}, 2, 3, {0x12, 0x34}, 2, 3, 0},
        OrderCase{"EmptyFormsAreEqual", {}, 0, 0, {}, 0, 0, 0}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

struct MappingCase {
  uint32_t transform;
  int32_t cell;
};

void PrintTo(const MappingCase& c, std::ostream* os) { *os << "transform " << c.transform; }

// A level grid 10 wide and 8 high trimmed by 2 rows and 3 columns; its
// canonical grid is 4 wide and 3 high.
class KeyPositionToGridTest : public testing::TestWithParam<MappingCase> {
 protected:
  KeyPositionToGridTest() {
    level.width = 10;
    level.height = 8;
    placement.trimTop = 2;
    placement.trimLeft = 3;
  }
  c_SokobanLevel level;
  Placement placement;
};

// Position 1 is row 0, column 1.
TEST_P(KeyPositionToGridTest, UndoesTheTurnAndTheTrim) {
  placement.normTransform = GetParam().transform;
  EXPECT_EQ(KeyPositionToGrid(1, 4, 3, level, placement), GetParam().cell);
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, KeyPositionToGridTest,
    testing::Values(MappingCase{0, 2 * 10 + 4},    // row 0 + 2, column 1 + 3
                    MappingCase{1, 4 * 10 + 4},    // row (3 - 1 - 0) + 2
                    MappingCase{2, 2 * 10 + 5},    // column (4 - 1 - 1) + 3
                    MappingCase{3, 4 * 10 + 5},    // both reversed
                    MappingCase{4, 3 * 10 + 3},    // row 1 + 2, column 0 + 3
                    MappingCase{5, 3 * 10 + 5},    // row 1 + 2, column 2 + 3
                    MappingCase{6, 4 * 10 + 3},    // row 2 + 2, column 0 + 3
                    MappingCase{7, 4 * 10 + 5}),   // row 2 + 2, column 2 + 3
    [](const testing::TestParamInfo<MappingCase>& info) {
      return "Transform" + std::to_string(info.param.transform);
    });

TEST_F(KeyPositionToGridTest, GivesMinusOneOutsideEitherGrid) {
  EXPECT_EQ(KeyPositionToGrid(-1, 4, 3, level, placement), -1);
  EXPECT_EQ(KeyPositionToGrid(12, 4, 3, level, placement), -1);  // past the canonical grid
  EXPECT_EQ(KeyPositionToGrid(0, 0, 3, level, placement), -1);
  EXPECT_EQ(KeyPositionToGrid(0, 4, 0, level, placement), -1);
  placement.trimTop = 7;  // row 7 + 1 is below the level's grid
  EXPECT_EQ(KeyPositionToGrid(4, 4, 3, level, placement), -1);
  placement.trimTop = 2;
  placement.trimLeft = 9;  // column 9 + 1 is right of it
  EXPECT_EQ(KeyPositionToGrid(1, 4, 3, level, placement), -1);
}

// Every turn and mirror of an asymmetric level: the canonical man mapped
// back lands on the man of that level's own grid.
TEST(KeyPositionToGridOnLevelsTest, CarriesTheCanonicalManBackOntoEachOrientation) {
  const Rows rows = {"#########", "#  .  $ #", "# #$#   #", "#  . @  #", "#########"};
  for (uint32_t transform = 0; transform < 8; ++transform) {
    auto level = drawn::Level(drawn::OrientRows(rows, transform));
    GeometryWorkspace workspace;
    const Examination exam = Examine(*level, GeometryOptions(), false, &workspace);
    const CanonicalForm& form = exam.form;
    EXPECT_EQ(KeyPositionToGrid(form.normManPos, form.normWidth, form.normHeight, *level,
                                exam.placement),
              level->manPos)
        << "orientation " << transform;
  }
}

// The canonical grid as characters, row by row.
std::string GridText(const std::vector<uint8_t>& cells, int32_t width) {
  std::string text;
  for (size_t k = 0; k < cells.size(); ++k) {
    const uint8_t cell = cells[k];
    text += IsWall(cell) ? '#' : HasBox(cell) ? (HasTarget(cell) ? '*' : '$')
                                              : (HasTarget(cell) ? '.' : ' ');
    if ((k + 1) % static_cast<size_t>(width) == 0) text += '\n';
  }
  return text;
}

// The grid rebuilt from the packed form is the cleaned, trimmed level in
// the orientation that was kept, the same for every turn of the level.
TEST(UnpackCanonicalGridTest, RebuildsTheGridOfTheFormInEveryOrientation) {
  const Rows rows = {"#########", "#  .  $ #", "# #$#   #", "#  . @  #", "#########"};
  std::string first;
  for (uint32_t transform = 0; transform < 8; ++transform) {
    auto level = drawn::Level(drawn::OrientRows(rows, transform));
    GeometryWorkspace workspace;
    const Examination exam = Examine(*level, GeometryOptions(), false, &workspace);
    const CanonicalFormView view{exam.form.packed.get(), exam.form.packedSize,
                                 exam.form.normWidth, exam.form.normHeight, 0};
    std::vector<uint8_t> cells;
    ASSERT_TRUE(UnpackCanonicalGrid(view, &cells));
    const std::string text = GridText(cells, view.normWidth);
    if (transform == 0) first = text;
    EXPECT_EQ(text, first) << "orientation " << transform;
  }
  // Seven wide and three high in some orientation, the playing area only.
  EXPECT_EQ(first.size(), 7u * 3u + 3u);
  EXPECT_EQ(std::count(first.begin(), first.end(), '$'), 2);
  EXPECT_EQ(std::count(first.begin(), first.end(), '.'), 2);
  EXPECT_EQ(std::count(first.begin(), first.end(), '#'), 2);
}

TEST(UnpackCanonicalGridTest, RefusesASizeTheBytesDoNotHold) {
  const CanonicalForm form = Form({0xFC}, 5, 2);  // 7 7: ten floors
  CanonicalFormView view{form.packed.get(), form.packedSize, 5, 2, 0};
  std::vector<uint8_t> cells;
  EXPECT_TRUE(UnpackCanonicalGrid(view, &cells));
  EXPECT_EQ(cells, std::vector<uint8_t>(10, kFloor));
  view.normWidth = 4;
  EXPECT_FALSE(UnpackCanonicalGrid(view, &cells));
}

}  // namespace
