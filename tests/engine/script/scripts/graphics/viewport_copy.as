// A ScopedViewport2D has no copy constructor.
// expect: No matching signatures to 'ScopedViewport2D(ScopedViewport2D)'

void test_copy_fails_to_build()
{
	ScopedViewport2D a(0, 0, 10, 10);
	ScopedViewport2D b(a);
}
