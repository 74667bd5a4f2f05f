/*
 * Pins down the behaviour of the dynamic array, the two-dimensional grid and the optional, along
 * with the widths of the integer types. The array tests use a fixture holding 1, 2, 3, which gtest
 * builds anew for each test, so one test's changes do not reach another. Failing calls run as
 * lambdas under ThrowsMessage, which checks the exception type and its exact text, and the
 * container is then compared to show that the failure left it alone. The grid tests also read
 * data() directly, which fixes the storage layout as well as the values.
 */
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "engine/core/Array.hpp"
#include "engine/core/Grid.hpp"
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"

using namespace vlk;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

static_assert(sizeof(int8) == 1 && sizeof(int16) == 2 && sizeof(int32) == 4 && sizeof(int64) == 8);
static_assert(sizeof(uint8) == 1 && sizeof(uint16) == 2 && sizeof(uint32) == 4 && sizeof(uint64) == 8);
static_assert(sizeof(char32) == 4 && std::is_unsigned_v<char32>);

class ArrayTest : public ::testing::Test
{
protected:
	Array<int> three{ 1, 2, 3 };

	void expectUnchanged() const { EXPECT_EQ(three, (Array<int>{ 1, 2, 3 })); }
};

TEST_F(ArrayTest, FailuresThrowTheirTextsAndLeaveTheArray)
{
	enum class Kind
	{
		OutOfRange,
		Length
	};
	struct Case
	{
		const char* label;
		std::function<void(Array<int>&)> operation;
		Kind kind;
		const char* what;
	};
	// Index 3, equal to size(), is the first one past the end, and max_size() + 1 is the smallest
	// length over the limit. The insert case asks for just max_size() elements, which is still too
	// many because the three already held count as well.
	const Case cases[] = {
		{ "at(size())", [](Array<int>& a) { (void)a.at(a.size()); }, Kind::OutOfRange, "invalid vector subscript" },
		{ "const at(size())", [](Array<int>& a) { (void)std::as_const(a).at(3); }, Kind::OutOfRange,
			"invalid vector subscript" },
		{ "reserve(max_size() + 1)", [](Array<int>& a) { a.reserve(a.max_size() + 1); }, Kind::Length,
			"vector too long" },
		{ "resize(max_size() + 1)", [](Array<int>& a) { a.resize(a.max_size() + 1); }, Kind::Length,
			"vector too long" },
		{ "resize(max_size() + 1, v)", [](Array<int>& a) { a.resize(a.max_size() + 1, 7); }, Kind::Length,
			"vector too long" },
		{ "insert(end, max_size(), v)", [](Array<int>& a) { a.insert(a.end(), a.max_size(), 7); }, Kind::Length,
			"vector too long" },
		{ "assign(max_size() + 1, v)", [](Array<int>& a) { a.assign(a.max_size() + 1, 7); }, Kind::Length,
			"vector too long" },
	};
	for (const Case& c : cases)
	{
		// Equal contents alone would not reveal a failed call that had already reallocated, so the
		// capacity is compared too.
		const std::size_t capacity = three.capacity();
		const auto run = [&] { c.operation(three); };
		if (c.kind == Kind::OutOfRange)
		{
			EXPECT_THAT(run, ThrowsMessage<std::out_of_range>(StrEq(c.what))) << c.label;
		}
		else
		{
			EXPECT_THAT(run, ThrowsMessage<std::length_error>(StrEq(c.what))) << c.label;
		}
		expectUnchanged();
		EXPECT_EQ(three.capacity(), capacity) << c.label;
	}

	// A failed constructor leaves no object to compare, so this case stands outside the table.
	EXPECT_THAT(
		[&] { Array<int> tooLong(three.max_size() + 1); }, ThrowsMessage<std::length_error>(StrEq("vector too long")));
	EXPECT_EQ(three.at(2), 3);
}

TEST_F(ArrayTest, FrontAndBackRemoval)
{
	three.push_front(0);
	EXPECT_EQ(three, (Array<int>{ 0, 1, 2, 3 }));
	three.pop_front();
	expectUnchanged();

	three.pop_back_N(2);
	EXPECT_EQ(three, Array<int>{ 1 });
	three.pop_back();
	EXPECT_TRUE(three.isEmpty());
	// Popping from an empty array is allowed and does nothing, unlike std::vector, where it is
	// undefined.
	three.pop_back();
	three.pop_front();
	EXPECT_TRUE(three.isEmpty());

	Array<int> a{ 1, 2, 3 };
	// A count above the size removes what there is: 10 asked for, 3 removed.
	a.pop_front_N(10);
	EXPECT_TRUE(a.isEmpty());
	// In a condition an array is true when it holds elements.
	EXPECT_FALSE(a);

	Array<int> b{ 1, 2, 3, 4 };
	b.pop_front_N(1);
	EXPECT_EQ(b, (Array<int>{ 2, 3, 4 }));
	b.pop_back_N(10);
	EXPECT_TRUE(b.isEmpty());
	EXPECT_TRUE(Array<int>{ 5 });
}

TEST_F(ArrayTest, ClearKeepsCapacityReleaseFreesIt)
{
	three.reserve(100);
	three.clear();
	EXPECT_TRUE(three.isEmpty());
	EXPECT_GE(three.capacity(), 100u);

	three = { 4, 5 };
	three.release();
	EXPECT_TRUE(three.isEmpty());
	EXPECT_EQ(three.capacity(), 0u);
}

TEST_F(ArrayTest, SequenceMembers)
{
	Array<int> a;
	a.assign(3, 9);
	EXPECT_EQ(a, (Array<int>{ 9, 9, 9 }));
	// The count comes before the value: two copies of 1, not one copy of 2.
	a.insert(a.end(), 2, 1);
	EXPECT_EQ(a, (Array<int>{ 9, 9, 9, 1, 1 }));
	a.resize(2);
	EXPECT_EQ(a, (Array<int>{ 9, 9 }));
	a.resize(4);
	// Elements added by growth without a value are zero.
	EXPECT_EQ(a, (Array<int>{ 9, 9, 0, 0 }));
	a << 5 << 6;
	EXPECT_EQ(a.back(), 6);
	EXPECT_EQ(a.front(), 9);
	// The end is exclusive: from 9, 9, 0, 0, 5, 6 the indices 1 to 3 go, leaving 9, 5, 6.
	a.erase(a.begin() + 1, a.begin() + 4);
	EXPECT_EQ(a, (Array<int>{ 9, 5, 6 }));
	const Array<int> leading(a.begin(), a.begin() + 2);
	EXPECT_EQ(leading, (Array<int>{ 9, 5 }));
	// The order is lexicographic, so a proper prefix is the smaller one.
	EXPECT_LT(leading, a);
}

TEST(Grid, ConstructionAndRows)
{
	const Grid<int> zeros(3, 2);
	EXPECT_EQ(zeros.width(), 3u);
	EXPECT_EQ(zeros.height(), 2u);
	EXPECT_EQ(zeros.num_elements(), 6u);
	for (const int v : zeros)
	{
		EXPECT_EQ(v, 0);
	}

	Grid<int> g(3, 2, 7);
	// The row comes first: y = 1, x = 2 at width 3 is element 1 * 3 + 2 = 5.
	g[1][2] = 42;
	EXPECT_EQ(g.data()[5], 42); // row-major, no padding
	EXPECT_EQ(g[0][0], 7);
	EXPECT_EQ(g[1].size(), 3u);

	EXPECT_TRUE(Grid<int>{}.isEmpty());
	EXPECT_TRUE(Grid<int>(0, 5).isEmpty());
	EXPECT_FALSE(g.isEmpty());
}

TEST(Grid, ResizeKeepsTopLeftAndZeroesTheRest)
{
	Grid<int> g(3, 2);
	int value = 1;
	for (std::size_t y = 0; y < 2; ++y)
	{
		for (std::size_t x = 0; x < 3; ++x)
		{
			g[y][x] = value++;
		}
	}
	// 1 2 3
	// 4 5 6
	g.resize(2, 3);
	EXPECT_EQ(g.width(), 2u);
	EXPECT_EQ(g.height(), 3u);
	// The rows are repacked for the new width: 4 moves from index 3 to index 2, 3 and 6 fall away,
	// and the added row is zero.
	const int expected[] = { 1, 2, 4, 5, 0, 0 };
	for (std::size_t i = 0; i < 6; ++i)
	{
		EXPECT_EQ(g.data()[i], expected[i]) << i;
	}
}

TEST(Grid, OverflowingSizesAreTooLong)
{
	Grid<int> g(2, 2, 1);
	// Both products wrap in 64 bits: SIZE_MAX * 2 becomes SIZE_MAX - 1, and 2^40 * 2^40 becomes 0,
	// which would pass for an empty grid if only the product were checked.
	for (const auto& [w, h] :
		{ std::pair{ SIZE_MAX, std::size_t{ 2 } }, std::pair{ std::size_t{ 1 } << 40, std::size_t{ 1 } << 40 } })
	{
		EXPECT_THAT([&] { g.resize(w, h); }, ThrowsMessage<std::length_error>(StrEq("vector too long")));
		EXPECT_EQ(g, Grid<int>(2, 2, 1));
	}
	EXPECT_THROW(Grid<int>(SIZE_MAX / 2, 3), std::length_error);
}

TEST(Optional, NoneIsEmpty)
{
	Optional<int> value = 3;
	EXPECT_TRUE(value.has_value());
	value = none;
	EXPECT_FALSE(value.has_value());
	const Optional<int> empty{ none };
	EXPECT_EQ(empty.value_or(5), 5);
	static_assert(std::is_same_v<None_t, std::nullopt_t>);
}
