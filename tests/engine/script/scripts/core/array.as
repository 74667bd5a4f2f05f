// Array<T>: construction, access, growth, sorting and searching over primitives, strings, script classes and
// handles, and the failures a script can catch.
#include "support.inc"

class Item
{
	int value;
	Item() { value = 0; }
	Item(int v) { value = v; }
	int opCmp(const Item& other) const { return value - other.value; }
}

/// Equal by tag, ordered by key: find must take opEquals.
class Tagged
{
	int key;
	int tag;
	Tagged() {}
	Tagged(int k, int t) { key = k; tag = t; }
	bool opEquals(const Tagged& other) const { return tag == other.tag; }
	int opCmp(const Tagged& other) const { return key - other.key; }
}

class Plain
{
	int value;
}

class TwoOrders
{
	int value;
	int opCmp(const TwoOrders& other) const { return 0; }
	int opCmp(const TwoOrders@ other) const { return 0; }
}

Array<int> g_ints;
Array<Item@> g_items;
Array<Plain> g_plain;
Array<TwoOrders> g_twoOrders;

String Values(const Array<Item@>& items)
{
	String text;
	for (uint i = 0; i < items.size(); ++i)
	{
		text += (items[i] is null) ? "n" : Digits(items[i].value);
	}
	return text;
}

void test_construction()
{
	Array<int> empty;
	Test::AssertEq(empty.size(), 0);
	Test::Assert(empty.isEmpty() && empty.empty());
	Array<int> zeros(3);
	ExpectArray(zeros, "{0, 0, 0}");
	Array<int> sevens(2, 7);
	ExpectArray(sevens, "{7, 7}");
	Array<int> listed = { 3, 1, 2 };
	ExpectArray(listed, "{3, 1, 2}");
	Test::AssertEq(listed.count(), 3);
	Array<String> texts(2, "ab");
	Test::Assert(texts[1] == "ab");
	Array<Item> items(2);
	Test::AssertEq(items[1].value, 0);
	Array<Item@> handles(2);
	Test::Assert(handles[0] is null);
	Array<Array<int>> nested = { { 1 }, { 2, 3 } };
	ExpectArray(nested[1], "{2, 3}");
}

void test_access_and_failures()
{
	g_ints = { 10, 20, 30 };
	Test::AssertEq(g_ints[2], 30);
	Test::AssertEq(g_ints.front(), 10);
	Test::AssertEq(g_ints.back(), 30);
	g_ints[1] = 21;
	ExpectArray(g_ints, "{10, 21, 30}");
	ExpectRaised(function() { int x = g_ints[3]; }, "Index out of bounds");
	g_ints.resize(0);
	ExpectRaised(function() { g_ints.front() = 1; }, "Index out of bounds");
	ExpectRaised(function() { g_ints.back() = 1; }, "Index out of bounds");
	ExpectRaised(function() { g_ints.pop_front(); }, "Index out of bounds");
	ExpectRaised(function() { g_ints.pop_back(); }, "Index out of bounds");
	ExpectRaised(function() { g_ints.removeAt(0); }, "Index out of bounds");
	ExpectRaised(function() { g_ints.insertAt(1, 5); }, "Index out of bounds");
	ExpectRaised(function() { int x = g_ints.choice(); }, "Array: Index out of bounds");
	ExpectRaised(function() { Array<int> huge(0xFFFFFFFF); }, "Too large array size");
	ExpectRaised(function() { g_ints.resize(0x40000000); }, "Too large array size");
	ExpectRaised(function() { g_ints.reserve(0xFFFFFFF0); }, "Too large array size");
	// A failed operation leaves the array as it was.
	Test::AssertEq(g_ints.size(), 0);
}

void test_growing_and_shrinking()
{
	Array<int> a = { 1, 2, 3 };
	a.push_back(4);
	a.push_front(0);
	a.insertAt(2, 9);
	a.insert(0, -1);
	ExpectArray(a, "{-1, 0, 1, 9, 2, 3, 4}");
	a.removeAt(3);
	a.pop_front();
	a.pop_back();
	ExpectArray(a, "{0, 1, 2, 3}");
	a << 5 << 6;
	ExpectArray(a, "{0, 1, 2, 3, 5, 6}");
	a.resize(2);
	ExpectArray(a, "{0, 1}");
	a.resize(4);
	ExpectArray(a, "{0, 1, 0, 0}");
	a.reserve(100);
	ExpectArray(a, "{0, 1, 0, 0}");
	a.clear();
	Test::AssertEq(a.size(), 0);
	for (int i = 0; i < 1000; ++i)
	{
		a.push_back(i);
	}
	Test::AssertEq(a.size(), 1000);
	Test::AssertEq(a[999], 999);
	a.reverse();
	Test::AssertEq(a[0], 999);
	Test::AssertEq(a[999], 0);
}

void test_inserting_arrays()
{
	Array<int> a = { 1, 2, 3 };
	Array<int> b = { 7, 8 };
	a.insert(1, b);
	ExpectArray(a, "{1, 7, 8, 2, 3}");
	a.insertAt(5, b);
	ExpectArray(a, "{1, 7, 8, 2, 3, 7, 8}");
	Array<int> self = { 1, 2, 3 };
	self.insert(1, self);
	ExpectArray(self, "{1, 1, 2, 3, 2, 3}");
	Array<int> front = { 1, 2 };
	front.insertAt(0, front);
	ExpectArray(front, "{1, 2, 1, 2}");
	Array<int> back = { 1, 2 };
	back.insertAt(2, back);
	ExpectArray(back, "{1, 2, 1, 2}");
}

void test_values_from_the_array_itself()
{
	// Each append outgrows the buffer the appended value lives in.
	Array<int> ints = { 5 };
	for (int i = 0; i < 40; ++i)
	{
		ints.push_back(ints[ints.size() - 1]);
		ints.insertAt(0, ints[0]);
	}
	Test::AssertEq(ints.size(), 81);
	Test::AssertEq(ints.find(0), -1);
	Array<String> texts = { "abc" };
	for (int i = 0; i < 40; ++i)
	{
		texts.push_back(texts[texts.size() - 1]);
		texts.push_front(texts[0]);
	}
	Test::AssertEq(texts.size(), 81);
	Test::Assert(texts[80] == "abc" && texts[0] == "abc");
	Array<Item> items = { Item(7) };
	for (int i = 0; i < 40; ++i)
	{
		items.push_back(items[0]);
	}
	Test::AssertEq(items[40].value, 7);
	Array<Item@> handles = { Item(3) };
	for (int i = 0; i < 40; ++i)
	{
		handles.push_back(handles[handles.size() - 1]);
	}
	Test::Assert(handles[40] is handles[0]);
	Array<String> copied = texts;
	copied = copied;
	Test::AssertEq(copied.size(), 81);
}

void test_sorting_primitives()
{
	Array<int> a = { 3, 1, 2 };
	a.sortDesc();
	ExpectArray(a, "{3, 2, 1}");
	Array<int> b = { 3, 2, 1 };
	b.sortAsc(1, 2);
	ExpectArray(b, "{3, 1, 2}");
	// Fewer than two elements to sort: nothing happens, nothing is raised.
	b.sortAsc(2, 1);
	b.sortAsc(5, 1);
	b.sortDesc(7, 0);
	ExpectArray(b, "{3, 1, 2}");
	b.sort();
	ExpectArray(b, "{1, 2, 3}");
	g_ints = { 1, 2 };
	ExpectRaised(function() { g_ints.sortAsc(1, uint(-1)); }, "Index out of bounds");
	ExpectRaised(function() { g_ints.sortDesc(2, 2); }, "Index out of bounds");
	Array<int64> large = { 0x100000000, 1 };
	large.sortAsc();
	Test::AssertEq(large[0], 1);
	Test::AssertEq(large[1], 0x100000000);
	Array<int64> one = { 1 };
	Test::AssertEq(one.find(0x100000001), -1);
	Array<uint> unsigned = { 0xFFFFFFFF, 1 };
	unsigned.sortAsc();
	Test::AssertEq(unsigned[0], 1);
	Array<int8> small = { -1, 127, -128 };
	small.sortAsc();
	Test::AssertEq(small[0], -128);
	Array<bool> flags = { true, false, true };
	flags.sortAsc();
	Test::Assert(!flags[0] && flags[1] && flags[2]);
	Array<double> reals = { 2.5, -1.0, 0.5 };
	reals.sortDesc();
	Test::AssertEq(reals[0], 2.5);
	Test::AssertEq(reals[2], -1.0);
}

void test_sorting_floats_with_nan()
{
	// Nothing moves past a NaN: the stretches on either side are sorted on their own.
	const double nan = ParseDouble("nan");
	Array<double> values = { 3.0, 1.0, nan, 2.0, -1.0 };
	values.sortAsc();
	Test::AssertEq(values[0], 1.0);
	Test::AssertEq(values[1], 3.0);
	Test::Assert(IsNaN(values[2]));
	Test::AssertEq(values[3], -1.0);
	Test::AssertEq(values[4], 2.0);
	Test::AssertEq(values.find(nan), -1);
	// Equal values keep their order: -0.0 stays before 0.0 and after it.
	Array<double> zeros = { -0.0, 0.0, -1.0 };
	zeros.sortAsc();
	Test::AssertBits(zeros[1], 0x8000000000000000);
	Test::AssertBits(zeros[2], 0);
	Test::AssertEq(zeros.find(0.0), 1);
}

void test_sorting_objects_and_handles()
{
	Array<Item> items = { Item(3), Item(1), Item(2) };
	items.sortAsc();
	Test::AssertEq(items[0].value, 1);
	Test::AssertEq(items[2].value, 3);
	items.sortDesc(1, 2);
	Test::AssertEq(items[1].value, 3);
	Array<String> texts = { "b", "c", "a", "ab" };
	texts.sortAsc();
	Test::Assert(texts[0] == "a" && texts[1] == "ab" && texts[3] == "c");
	Array<Item@> handles = { Item(3), null, Item(1), null };
	handles.sortAsc();
	Test::Assert(Values(handles) == "nn13", Values(handles));
	handles.sortDesc();
	Test::Assert(Values(handles) == "31nn", Values(handles));
	Array<Item@> many;
	for (int i = 0; i < 100; ++i)
	{
		many.push_back(Item((i * 37) % 100));
	}
	many.sortAsc();
	for (int i = 0; i < 100; ++i)
	{
		Test::AssertEq(many[i].value, i);
	}
}

void test_sorting_needs_one_opCmp()
{
	ExpectRaised(function() { g_plain.sortAsc(); }, "Type 'Plain' does not have a matching opCmp method");
	ExpectRaised(function() { g_twoOrders.sortDesc(); }, "Type 'TwoOrders' has multiple matching opCmp methods");
	ExpectRaised(function() { int i = g_plain.find(Plain()); },
		"Type 'Plain' does not have a matching opEquals or opCmp method");
}

void test_sorting_with_a_callback()
{
	Array<int> a = { 5, 3, 9, 1, 7 };
	a.sort(function(x, y) { return x > y; });
	ExpectArray(a, "{9, 7, 5, 3, 1}");
	a.sort(function(x, y) { return x < y; }, 0, uint(-1));
	ExpectArray(a, "{1, 3, 5, 7, 9}");
	a.sort(function(x, y) { return x > y; }, 3);
	ExpectArray(a, "{1, 3, 5, 9, 7}");
	a.sort(function(x, y) { return x > y; }, 1, 2);
	ExpectArray(a, "{1, 5, 3, 9, 7}");
	g_ints = { 2, 1 };
	ExpectRaised(function() { g_ints.sort(function(x, y) { return x < y; }, 2); }, "Index out of bounds");
	Array<String> texts = { "bb", "a", "ccc" };
	texts.sort(function(x, y) { return x.size() > y.size(); });
	Test::Assert(texts[0] == "ccc" && texts[2] == "a");
	Array<Item@> handles = { Item(2), null, Item(1) };
	handles.sort(function(x, y) { return (y is null) || ((x !is null) && (x.value < y.value)); });
	Test::Assert(Values(handles) == "12n", Values(handles));
}

void test_finding()
{
	Array<int> a = { 4, 5, 4, 6 };
	Test::AssertEq(a.find(4), 0);
	Test::AssertEq(a.find(1, 4), 2);
	Test::AssertEq(a.find(3, 4), -1);
	Test::AssertEq(a.find(9, 4), -1);
	// The compiler hands an element passed as "const T&in" over as a copy, so only handles find themselves.
	Test::AssertEq(a.findByRef(a[0]), -1);
	Array<Tagged> tagged = { Tagged(1, 10), Tagged(2, 20) };
	Test::AssertEq(tagged.find(Tagged(2, 10)), 0);
	Array<Item@> handles = { Item(1), null, Item(2) };
	Test::AssertEq(handles.find(null), 1);
	Item@ two = handles[2];
	Test::AssertEq(handles.findByRef(two), 2);
	Test::AssertEq(handles.findByRef(Item(2)), -1);
	Test::AssertEq(handles.find(Item(2)), 2);
	Array<String> texts = { "x", "y" };
	Test::AssertEq(texts.find("y"), 1);
	Test::AssertEq(texts.findByRef(texts[1]), -1);
}

void test_equality_and_assignment()
{
	Array<int> a = { 1, 2 };
	Array<int> b = { 1, 2 };
	Test::Assert(a == b);
	b[1] = 3;
	Test::Assert(a != b);
	Test::Assert(a != Array<int> = { 1 });
	Array<double> nans = { ParseDouble("nan") };
	Test::Assert(nans != nans);
	Array<String> s = { "a" };
	Test::Assert(s == Array<String> = { "a" });
	Array<Plain@> plain = { Plain(), null };
	Array<Plain@> same = plain;
	Test::Assert(plain == same);
	Array<Plain> values = { Plain() };
	Test::Assert(!(values == values));
	a = b;
	ExpectArray(a, "{1, 3}");
	b.push_back(4);
	ExpectArray(a, "{1, 3}");
}

void test_choice()
{
	Array<int> one = { 42 };
	Test::AssertEq(one.choice(), 42);
	Array<int> three = { 0, 1, 2 };
	Array<int> seen(3);
	for (int i = 0; i < 300; ++i)
	{
		seen[three.choice()] += 1;
	}
	for (uint i = 0; i < 3; ++i)
	{
		Test::Assert(seen[i] > 50, "a value drawn " + Digits(seen[i]) + " times in 300");
	}
}
