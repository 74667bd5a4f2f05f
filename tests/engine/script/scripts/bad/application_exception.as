// A bound function that throws std::out_of_range ends the call with the exception's type and text, unless caught.
// expect-exception: [std::out_of_range] Test::ThrowOutOfRange() index out of range
void test_uncaught()
{
	Test::ThrowOutOfRange();
}

void test_caught_by_the_script()
{
	bool caught = false;
	try
	{
		Test::ThrowOutOfRange();
	}
	catch
	{
		caught = true;
	}
	Test::Assert(caught);
}
