/* A library that exists only beside the test program, for the library-loading tests. */
int velkor_test_library_answer(void)
{
	return 42;
}
