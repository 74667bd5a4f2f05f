// A bound function that throws std::out_of_range ends the call with the library's text for it, unless caught.
// expect-exception: Caught an exception from the application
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
