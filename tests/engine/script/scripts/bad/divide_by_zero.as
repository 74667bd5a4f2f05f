int divide(int a, int b)
{
	return a / b;
}

// expect-exception: Divide by zero
void test_divide_by_zero()
{
	Test::AssertEq(divide(1, 0), 0);
}

void test_the_next_case_runs()
{
	Test::AssertEq(divide(6, 3), 2);
}
