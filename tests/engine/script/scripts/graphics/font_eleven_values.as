// expect: No matching signatures
// The font's call operators take at most ten values.

void test_eleven()
{
	Font f(16);
	DrawableText t = f(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11);
}
