// A ScopedViewport2D is neither copied nor assigned: each guard restores what it saved itself.
// expect: No appropriate opAssign method found in 'ScopedViewport2D' for value assignment

void test_assignment_fails_to_build()
{
	ScopedViewport2D a(0, 0, 10, 10);
	ScopedViewport2D b(5, 5, 10, 10);
	b = a;
}
