// A TextEditState is not assignable: its copies must not share state.
// expect: No appropriate opAssign method found in 'TextEditState' for value assignment

void test_assignment_fails_to_build()
{
	TextEditState a;
	TextEditState b;
	b = a;
}
