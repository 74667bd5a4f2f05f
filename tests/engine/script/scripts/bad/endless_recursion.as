int deeper(int n)
{
	return deeper(n + 1) + 1;
}

// expect-exception: Stack overflow
void test_endless_recursion()
{
	deeper(0);
}
