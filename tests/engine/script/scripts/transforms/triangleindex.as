// TriangleIndex: three 16-bit vertex indices, zero when built without arguments.

void test_default_and_copy()
{
	TriangleIndex t;
	Test::AssertEq(t.i0, 0);
	Test::AssertEq(t.i1, 0);
	Test::AssertEq(t.i2, 0);
	t.i0 = 1;
	t.i1 = 65535;
	t.i2 = 65536 + 7;
	const TriangleIndex copy(t);
	Test::AssertEq(copy.i0, 1);
	Test::AssertEq(copy.i1, 65535);
	Test::AssertEq(copy.i2, 7);
	TriangleIndex assigned;
	assigned = copy;
	Test::AssertEq(assigned.i1, 65535);
	Test::AssertEq(TriangleIndex().i2, 0);
}
