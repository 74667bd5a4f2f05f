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

// Script values of it are padded to a 4-byte step; a brace list of them compiles and keeps each index.
void test_a_brace_list_keeps_each_index()
{
	TriangleIndex a;
	a.i0 = 0;
	a.i1 = 1;
	a.i2 = 2;
	TriangleIndex b;
	b.i0 = 65535;
	b.i1 = 3;
	b.i2 = 4;
	Array<TriangleIndex> list = { a, b, a };
	Test::AssertEq(list.size(), 3);
	Test::AssertEq(list[0].i2, 2);
	Test::AssertEq(list[1].i0, 65535);
	Test::AssertEq(list[1].i1, 3);
	Test::AssertEq(list[1].i2, 4);
	Test::AssertEq(list[2].i0, 0);
	Test::AssertEq(list[2].i1, 1);
}
