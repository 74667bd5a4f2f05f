// FloatRect: the four edges in order, copies, and single precision.

void test_edges_and_copies()
{
	FloatRect r(1, 2, 3, 4);
	Test::AssertEq(double(r.left), 1.0);
	Test::AssertEq(double(r.top), 2.0);
	Test::AssertEq(double(r.right), 3.0);
	Test::AssertEq(double(r.bottom), 4.0);
	FloatRect c(r);
	c.bottom = -0.5;
	Test::AssertEq(double(c.left + c.top + c.right), 6.0);
	Test::AssertEq(double(c.bottom), -0.5);
	Test::AssertEq(double(r.bottom), 4.0);
	// Stored as floats: 0.1 keeps its single-precision bits.
	const FloatRect f(0.1, 0, 0, 0);
	Test::AssertEq(uint64(AsUint32(f.left)), 0x3DCCCCCD);
}
