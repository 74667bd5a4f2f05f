// A TextStyle is built, copied and passed on, never assigned.
// expect: No appropriate opAssign method found in 'TextStyle' for value assignment

void test_assignment_fails_to_build()
{
	TextStyle a;
	TextStyle b = TextStyle::Default();
	b = a;
}
