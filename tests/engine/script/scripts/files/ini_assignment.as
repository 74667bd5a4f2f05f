// A document is copied by construction only: assignment does not build.
// expect: No appropriate opAssign method found in 'INI' for value assignment
void test_assignment()
{
	INI a;
	INI b;
	b = a;
}
