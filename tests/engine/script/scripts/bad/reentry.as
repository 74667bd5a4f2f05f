// Script, C++, script, ... 200 deep: the library refuses past its nesting limit.
void reenter(int depth)
{
	Test::Reenter(depth);
}

// expect-exception: Too many nested script calls
void test_reentry_200_deep()
{
	reenter(200);
}

void test_reentry_10_deep_works()
{
	reenter(10);
}
