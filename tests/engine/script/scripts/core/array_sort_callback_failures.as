// A comparison that fails inside a sort stays inside it: a "less" callback that raises ends its pass (the pass's
// swap still happens and the next position follows), an opCmp that raises counts as not less. The script goes on,
// and every element is still there. A time limit still ends the call.
// timeout-ms: 3000
#include "support.inc"

Array<int> Values()
{
	return { 5, 3, 9, 1, 7, 2, 8 };
}

// The elements of `values` are those of Values().
void ExpectPermutation(const Array<int>& values)
{
	Array<int> sorted = values;
	sorted.sortAsc();
	ExpectArray(sorted, "{1, 2, 3, 5, 7, 8, 9}");
}

void test_a_less_raising_an_exception_ends_its_pass()
{
	Array<int> values = Values();
	values.sort(function(a, b) { Test::Assert(a != 1, "less refused"); return a < b; });
	ExpectArray(values, "{3, 5, 9, 1, 2, 7, 8}");
}

void test_a_less_calling_a_throwing_function_ends_every_pass()
{
	Array<int> values = Values();
	values.sort(function(a, b) { Test::ThrowOutOfRange(); return a < b; });
	ExpectArray(values, "{5, 3, 9, 1, 7, 2, 8}");
}

bool Endless(const int& in a, const int& in b)
{
	return Endless(a, b);
}

void test_a_less_recursing_without_end_ends_every_pass()
{
	Array<int> values = Values();
	values.sort(Endless);
	ExpectArray(values, "{5, 3, 9, 1, 7, 2, 8}");
}

Array<int> g_values = Values();

// expect-timeout
void test_a_less_that_never_returns_runs_into_the_time_limit()
{
	g_values.sort(function(a, b) { while (true) {} return a < b; });
}

void test_after_the_time_limit_every_element_is_there()
{
	ExpectPermutation(g_values);
}

class Odd
{
	int value;
	Odd() {}
	Odd(int v) { value = v; }
	int opCmp(const Odd& other) const
	{
		Test::Assert(value != 4, "opCmp refused");
		return value - other.value;
	}
}

void test_an_opCmp_raising_an_exception_is_not_less()
{
	Array<Odd> objects = { Odd(3), Odd(4), Odd(1) };
	objects.sortAsc();
	Test::AssertEq(objects.size(), 3);
	Test::AssertEq(objects[0].value, 1);
	Test::AssertEq(objects[1].value, 3);
	Test::AssertEq(objects[2].value, 4);
}
