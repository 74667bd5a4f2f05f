// A sort whose "less" callback fails stops with that failure, and every element is still there.
// timeout-ms: 3000
#include "support.inc"

Array<int> g_values = { 5, 3, 9, 1, 7, 2, 8 };

void ExpectPermutation()
{
	Array<int> sorted = g_values;
	sorted.sortAsc();
	ExpectArray(sorted, "{1, 2, 3, 5, 7, 8, 9}");
}

// expect-exception: less refused
void test_a_less_raising_an_exception_stops_the_sort()
{
	g_values.sort(function(a, b) { Test::Assert(a != 1, "less refused"); return a < b; });
}

void test_after_the_exception_every_element_is_there()
{
	ExpectPermutation();
}

// expect-exception: Caught an exception from the application
void test_a_less_calling_a_throwing_function_stops_the_sort()
{
	g_values.sort(function(a, b) { Test::ThrowOutOfRange(); return a < b; });
}

void test_after_the_application_exception_every_element_is_there()
{
	ExpectPermutation();
}

bool Endless(const int& in a, const int& in b)
{
	return Endless(a, b);
}

// expect-exception: Stack overflow
void test_a_less_recursing_without_end_stops_the_sort()
{
	g_values.sort(Endless);
}

void test_after_the_stack_overflow_every_element_is_there()
{
	ExpectPermutation();
}

// expect-timeout
void test_a_less_that_never_returns_runs_into_the_time_limit()
{
	g_values.sort(function(a, b) { while (true) {} return a < b; });
}

void test_after_the_time_limit_every_element_is_there()
{
	ExpectPermutation();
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

Array<Odd> g_objects = { Odd(3), Odd(4), Odd(1) };

// expect-exception: opCmp refused
void test_an_opCmp_raising_an_exception_stops_the_sort()
{
	g_objects.sortAsc();
}

void test_after_opCmp_failed_every_object_is_there()
{
	int sum = 0;
	for (uint i = 0; i < g_objects.size(); ++i)
	{
		sum += g_objects[i].value * g_objects[i].value;
	}
	Test::AssertEq(g_objects.size(), 3);
	Test::AssertEq(sum, 9 + 16 + 1);
}
