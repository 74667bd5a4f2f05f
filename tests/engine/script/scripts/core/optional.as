// Optional<T> and none: empty and held values, assignment, access and its failure.
#include "support.inc"

class Item
{
	int value;
	Item() { value = 0; }
	Item(int v) { value = v; }
}

Optional<int32> g_empty;

void test_holding_and_emptying()
{
	Optional<int32> o;
	Test::Assert(!o.has_value());
	Test::Assert(o == none);
	o = 5;
	Test::Assert(o.has_value());
	Test::Assert(o);
	Test::Assert(!(o == none));
	Test::AssertEq(o.value(), 5);
	o = none;
	Test::Assert(!o.has_value());
	Test::Assert(o == none);
	o.reset(3);
	Test::AssertEq(o.value(), 3);
	o.value() = 4;
	Test::AssertEq(o.value(), 4);
	o.reset();
	Test::Assert(!o);
	Optional<int32> fromNone(none);
	Test::Assert(fromNone == none);
	Optional<int32> fromUnspecified = unspecified;
	Test::Assert(fromUnspecified == none);
	Optional<int32> fromValue(9);
	Test::AssertEq(fromValue.value(), 9);
}

void test_value_or()
{
	Optional<int32> o;
	Test::AssertEq(o.value_or(7), 7);
	o = 5;
	Test::AssertEq(o.value_or(7), 5);
	Optional<String> s;
	Test::Assert(s.value_or("fallback") == "fallback");
}

void test_reading_an_empty_optional_raises()
{
	ExpectRaised(function() { int x = g_empty.value(); }, "Optional: Bad Optional access");
	Test::Assert(!g_empty.has_value());
}

void test_strings_are_owned()
{
	String source = "abc";
	Optional<String> held = source;
	source = "changed";
	Test::Assert(held.value() == "abc");
	Optional<String> copy = held;
	held.value() = "other";
	Test::Assert(copy.value() == "abc");
	Test::Assert(held.value() == "other");
	copy = copy.value();
	Test::Assert(copy.value() == "abc");
	copy = copy;
	Test::Assert(copy.value() == "abc");
	copy.reset(copy.value());
	Test::Assert(copy.value() == "abc");
	Optional<String> none_;
	copy = none_;
	Test::Assert(!copy.has_value());
}

void test_other_subtypes()
{
	Optional<bool> flag = true;
	Test::Assert(flag.value());
	Optional<double> real = 2.5;
	Test::AssertEq(real.value(), 2.5);
	Optional<int8> small = int8(-5);
	Test::AssertEq(small.value(), -5);
	Optional<Item> item = Item(3);
	Test::AssertEq(item.value().value, 3);
	Optional<Item@> handle = Item(4);
	Test::AssertEq(handle.value().value, 4);
	Item@ kept = handle.value();
	handle = none;
	Test::AssertEq(kept.value, 4);
	Optional<Array<int>> values = Array<int> = { 1, 2 };
	ExpectArray(values.value(), "{1, 2}");
	Optional<Optional<int>> nested = Optional<int>(1);
	Test::AssertEq(nested.value().value(), 1);
}
