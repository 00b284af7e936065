// Tests of VPtrArray: the growth rule, insertion with index clipping and
// clearing, removal, and what destroying an owning or a non-owning array
// does to its items.
#include "base/ptr_array.h"

#include <ostream>
#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace {

// An item that writes its name into a shared log when it is destroyed.
struct Recorder {
  Recorder(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
  // Logging in the destructor makes the log's order the order in which an owning array deleted its
  // items.
  ~Recorder() { log->push_back(name); }
  std::vector<std::string>* log;
  std::string name;
};

// Three distinct addresses to store; the arrays that hold them do not own them, so nothing deletes
// these globals.
int A = 1, B = 2, C = 3;

// Copies every slot from begin to end, null slots included, so one EXPECT_EQ checks both the count
// and the order.
std::vector<int*> Contents(const VPtrArray<int>& array) {
  return std::vector<int*>(array.begin(), array.end());
}

TEST(VPtrArrayTest, GrowsByTenPercentPlusEleven) {
  // Below a capacity of 100 the tenth-part term is 0, so each step adds 11 up to 110. After that
  // it adds 10 * (capacity / 100) + 11: 110 + 10 + 11 = 131, and 215 + 20 + 11 = 246, which holds
  // all 240 items.
  const std::vector<uint32_t> expected = {0,  11, 22,  33,  44,  55,  66,  77,
                                          88, 99, 110, 131, 152, 173, 194, 215, 246};
  VPtrArray<int> array;
  // Starts with the empty array's 0 and records a capacity only when it changes, so there is one
  // entry per reallocation.
  std::vector<uint32_t> capacities = {array.Capacity()};
  for (int i = 0; i < 240; ++i) {
    ASSERT_TRUE(array.Add(&A));
    if (array.Capacity() != capacities.back()) capacities.push_back(array.Capacity());
  }
  EXPECT_EQ(capacities, expected);
  EXPECT_EQ(array.Count(), 240u);
}

struct InsertCase {
  const char* name;
  std::vector<int*> before;
  // May lie above the count; InsertAt then clips it to the count.
  uint32_t index;
  std::vector<int*> after;  // with the new slot cleared
};

// The case's name where a failing test names its parameter.
void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

class VPtrArrayInsertTest : public ::testing::TestWithParam<InsertCase> {};

TEST_P(VPtrArrayInsertTest, ClearedSlotAtTheClippedIndex) {
  const InsertCase& c = GetParam();
  VPtrArray<int> array;
  for (int* item : c.before) array.Add(item);
  ASSERT_TRUE(array.InsertAt(c.index, true));
  EXPECT_EQ(Contents(array), c.after);
}

// With two items, index 9 is clipped to 2 and lands at the end; with no items, 5 is clipped to 0.
const InsertCase kInsertCases[] = {
    {"Front", {&A, &B}, 0, {nullptr, &A, &B}},
    {"Middle", {&A, &B}, 1, {&A, nullptr, &B}},
    {"AtTheCount", {&A, &B}, 2, {&A, &B, nullptr}},
    {"PastTheCountAppends", {&A, &B}, 9, {&A, &B, nullptr}},
    {"IntoEmpty", {}, 5, {nullptr}},
};

INSTANTIATE_TEST_SUITE_P(Positions, VPtrArrayInsertTest, ::testing::ValuesIn(kInsertCases),
                         [](const ::testing::TestParamInfo<InsertCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(VPtrArrayTest, UnclearedSlotTakesWhatTheCallerStores) {
  VPtrArray<int> array;
  array.Add(&A);
  array.Add(&B);
  // With clear false, memmove leaves the old pointer at slot 1, a copy of &B, until the caller
  // overwrites it.
  ASSERT_TRUE(array.InsertAt(1, false));
  array[1] = &C;
  EXPECT_EQ(Contents(array), (std::vector<int*>{&A, &C, &B}));
}

// Each front insertion shifts all earlier items up by one, through several reallocations (300
// items pass 246, 277 and 308). The last value inserted comes first, so slot i holds values[299 -
// i].
TEST(VPtrArrayTest, InsertionsAtTheFrontKeepTheOrderAcrossGrowth) {
  // Sized once and never resized, so the element addresses stored in the array stay valid.
  std::vector<int> values(300);
  VPtrArray<int> array;
  for (int& v : values) {
    ASSERT_TRUE(array.InsertAt(0, false));
    array[0] = &v;
  }
  ASSERT_EQ(array.Count(), 300u);
  for (uint32_t i = 0; i < 300; ++i) EXPECT_EQ(array[i], &values[299 - i]) << i;
}

TEST(VPtrArrayTest, ReserveOnlyGrows) {
  VPtrArray<int> array;
  array.Add(&A);
  // The first Add to an empty array reserves 0 + 0 + 11 = 11 slots.
  ASSERT_EQ(array.Capacity(), 11u);
  EXPECT_FALSE(array.Reserve(11));
  EXPECT_FALSE(array.Reserve(3));
  EXPECT_EQ(array.Capacity(), 11u);
  EXPECT_TRUE(array.Reserve(40));
  EXPECT_EQ(array.Capacity(), 40u);
  EXPECT_EQ(Contents(array), std::vector<int*>{&A});
}

TEST(VPtrArrayTest, RemoveAtClosesTheGap) {
  VPtrArray<int> array;
  for (int* item : {&A, &B, &C}) array.Add(item);
  EXPECT_EQ(array.RemoveAt(1), &B);
  EXPECT_EQ(Contents(array), (std::vector<int*>{&A, &C}));
  // After the removal the count is 2, so index 2 is out of range: Read returns null and nothing
  // moves.
  EXPECT_EQ(array.RemoveAt(2), nullptr);
  EXPECT_EQ(Contents(array), (std::vector<int*>{&A, &C}));
}

TEST(VPtrArrayTest, OwningArrayDeletesItsItemsLastFirst) {
  std::vector<std::string> log;
  {
    VPtrArray<Recorder> array(true);
    array.Add(new Recorder(&log, "first"));
    array.InsertAt(1, true);  // a null slot is passed over
    array.Add(new Recorder(&log, "second"));
    array.Add(new Recorder(&log, "third"));
  }
  // Destruction clears from the last slot to the first, so the names come out in the reverse order
  // of insertion.
  EXPECT_EQ(log, (std::vector<std::string>{"third", "second", "first"}));
}

TEST(VPtrArrayTest, ClearOfAnOwningArrayDeletesAndEmpties) {
  std::vector<std::string> log;
  // log is declared before array, so it is destroyed after the array and still exists when the
  // array's destructor deletes "c".
  VPtrArray<Recorder> array(true);
  array.Add(new Recorder(&log, "a"));
  array.Add(new Recorder(&log, "b"));
  array.Clear();
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(array.Count(), 0u);
  array.Add(new Recorder(&log, "c"));  // usable again; deleted at the end
}

TEST(VPtrArrayTest, NonOwningArrayLeavesItsItemsAlive) {
  std::vector<std::string> log;
  // kept lives on the stack, and the empty log shows that neither Clear nor the destructor deleted
  // it.
  Recorder kept(&log, "kept");
  {
    VPtrArray<Recorder> array;
    array.Add(&kept);
    array.Clear();
    array.Add(&kept);
  }
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(kept.name, "kept");
}

}  // namespace
