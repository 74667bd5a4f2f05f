// A Camera2D is copied by construction only.
// expect: No appropriate opAssign method found in 'Camera2D' for value assignment

void test_assignment_fails_to_build()
{
	Camera2D a;
	Camera2D b;
	b = a;
}
