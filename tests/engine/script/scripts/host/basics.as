// The runner's own assertions and the language's basics on the full registration table.
int square(int x)
{
	return x * x;
}

void test_integers()
{
	Test::AssertEq(square(12), 144);
	Test::AssertEq(int64(7) / 2, 3);
	Test::Assert(-7 % 3 == -1);
}

void test_doubles()
{
	Test::AssertEq(0.5 + 0.5, 1.0);
	Test::AssertEq(3.0 * 0.5, 1.5);
	Test::AssertNear(1.0 / 3.0, 0.3333, 0.0001);
	Test::AssertBits(-0.0, 0x8000000000000000);
	Test::AssertBits(1.0, 0x3ff0000000000000);
}

class Counter
{
	int count = 0;
	void add(int n) { count += n; }
}

void test_classes_and_handles()
{
	Counter c;
	c.add(2);
	Counter@ h = c;
	h.add(3);
	Test::AssertEq(c.count, 5);
}

enum Direction { Left, Right }

void test_enums_need_their_scope()
{
	Direction d = Direction::Right;
	Test::AssertEq(int(d), 1);
}

void test_character_literals_are_numbers()
{
	Test::AssertEq('A', 65);
}

void test_a_caught_exception_lets_the_case_pass()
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
