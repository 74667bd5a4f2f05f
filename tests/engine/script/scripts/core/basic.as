// The option constants, the generic numeric functions, char32 and its character classes, and the floating-point
// tests and bit casts.

void test_option_constants()
{
	Test::Assert(CloseRing::Yes && Loop::Yes && Antialiased::Yes && StartImmediately::Yes);
	Test::Assert(!CloseRing::No && !Loop::No && !Centering::No && !AllowHoles::No && !InvertColor::No);
	Test::Assert(SkipValidation::Yes != SkipValidation::No);
	Test::Assert(TransformCursor::Yes && AllowScaleUp::Yes);
}

void test_named_arguments_make_values()
{
	Arg::center_Vec2 center = Arg::center(1.5, 2.5);
	Arg::topLeft_Vec2 topLeft = Arg::topLeft(0.0, 1.0);
	Arg::sampleRate_uint32 rate = (Arg::sampleRate = 44100);
	Arg::sampleRate_uint32 copy = rate;
	Arg::center_Vec2 zero;
	Test::AssertText(rate, "[sampleRate_uint32 value (Format not implemented)]");
}

void test_max_min_clamp()
{
	Test::AssertEq(Max(3, 5), 5);
	Test::AssertEq(Min(3, 5), 3);
	Test::AssertEq(Max(uint8(200), uint8(100)), 200);
	Test::AssertEq(Min(int64(-5), int64(2)), -5);
	Test::AssertEq(Max(uint64(0xFFFFFFFFFFFFFFFF), uint64(1)), -1);
	Test::AssertEq(Clamp(5, 10, 0), 10);
	Test::AssertEq(Clamp(-3, 0, 10), 0);
	Test::AssertEq(Clamp(12, 0, 10), 10);
	Test::AssertEq(Clamp(7, 0, 10), 7);
	const double nan = ParseDouble("nan");
	Test::Assert(IsNaN(Max(nan, 1.0)));
	Test::AssertEq(Max(1.0, nan), 1.0);
	Test::Assert(IsNaN(Min(nan, 1.0)));
	Test::AssertEq(Min(1.0, nan), 1.0);
	Test::Assert(IsNaN(Clamp(nan, 0.0, 1.0)));
	Test::AssertEq(Clamp(float(2.5), float(0), float(1)), 1.0);
}

void test_ranges()
{
	Test::Assert(InRange(5, 0, 5) && InRange(0, 0, 5));
	Test::Assert(!InRange(6, 0, 5) && !InRange(-1, 0, 5));
	Test::Assert(!InOpenRange(5, 0, 5) && InOpenRange(4, 0, 5));
	Test::Assert(InRange(uint16(3), uint16(3), uint16(3)));
	const double nan = ParseDouble("nan");
	Test::Assert(!InRange(nan, 0.0, 1.0));
	Test::Assert(!InOpenRange(nan, 0.0, 1.0));
}

void test_abs_and_distance()
{
	Test::AssertEq(Abs(int8(-128)), -128);
	Test::AssertEq(Abs(int8(-127)), 127);
	Test::AssertEq(Abs(int16(-7)), 7);
	Test::AssertEq(Abs(int64(-0x7FFFFFFFFFFFFFFF)), 0x7FFFFFFFFFFFFFFF);
	Test::AssertBits(Abs(-0.0), 0x8000000000000000);
	Test::AssertEq(Abs(-2.5), 2.5);
	Test::AssertEq(Abs(float(-1.5)), 1.5);
	Test::AssertEq(AbsDiff(uint8(0), uint8(255)), 255);
	Test::AssertEq(AbsDiff(uint8(255), uint8(0)), 255);
	Test::AssertEq(AbsDiff(int8(-128), int8(127)), -1);
	Test::AssertEq(AbsDiff(3, 10), 7);
	Test::AssertEq(AbsDiff(uint64(1), uint64(0xFFFFFFFFFFFFFFFF)), -2);
	Test::AssertEq(AbsDiff(1.0, 3.5), 2.5);
}

void test_odd_and_even()
{
	Test::Assert(IsOdd(3) && !IsOdd(4) && IsEven(0) && IsEven(-2) && IsOdd(-1));
	Test::Assert(IsOdd(uint8(255)) && IsEven(uint64(0xFFFFFFFFFFFFFFFE)) && IsOdd(int64(-3)));
}

void test_swap()
{
	int a = 1;
	int b = 2;
	std::swap(a, b);
	Test::AssertEq(a, 2);
	Test::AssertEq(b, 1);
	double x = 0.5;
	double y = 1.5;
	std::swap(x, y);
	Test::AssertEq(x, 1.5);
	uint8 p = 1;
	uint8 q = 200;
	std::swap(p, q);
	Test::AssertEq(p, 200);
}

void test_char32()
{
	char32 c;
	c = 65;
	Test::AssertEq(c, 65);
	c += 2;
	Test::AssertEq(c, 67);
	c -= 1;
	Test::AssertEq(c, 66);
	char32 d = c + 1;
	Test::AssertEq(d, 67);
	Test::AssertEq(d - 3, 64);
	char32 e;
	e = 66;
	Test::Assert(c == e);
	Test::Assert(c < d && d > c);
	char32 wrapped;
	wrapped = 0;
	wrapped -= 1;
	Test::AssertEq(uint32(wrapped), 0xFFFFFFFF);
	char32 high;
	high = 0x80000000;
	Test::Assert(high > d);
	Test::AssertEq(ToUpper('a'), 65);
	Test::AssertEq(ToLower('Z'), 122);
	Test::AssertEq(ToLower(0xC0), 0xC0);
}

void test_character_classes()
{
	Test::Assert(IsASCII(127) && !IsASCII(128));
	Test::Assert(IsDigit('0') && IsDigit('9') && !IsDigit('a'));
	Test::Assert(IsLower('q') && !IsLower('Q') && IsUpper('Q') && !IsUpper(0xC0));
	Test::Assert(IsAlpha('z') && !IsAlpha('1') && IsAlnum('1') && !IsAlnum('_'));
	Test::Assert(IsXdigit('f') && IsXdigit('F') && !IsXdigit('g'));
	Test::Assert(IsControl(0) && IsControl(127) && IsControl(159) && !IsControl(160));
	Test::Assert(IsBlank(9) && IsBlank(32) && IsBlank(0x3000) && !IsBlank(10));
	Test::Assert(IsSpace(10) && IsSpace(13) && IsSpace(0x3000) && !IsSpace(14));
	Test::Assert(IsPrint('a') && IsPrint(' ') && !IsPrint(7) && !IsPrint(0x85));
	Test::Assert(IsPrint(0x3042) && IsPrint(0xE9));
	Test::Assert(IsPrint(0x10000) && IsPrint(0x10FFFF) && IsPrint(0xFFFF));
}

void test_case_insensitive()
{
	Test::AssertEq(CaseInsensitiveCompare('a', 'B'), -1);
	Test::AssertEq(CaseInsensitiveCompare('a', '['), 1);
	Test::AssertEq(CaseInsensitiveCompare('A', '['), -1);
	Test::AssertEq(CaseInsensitiveCompare('q', 'Q'), 0);
	Test::AssertEq(CaseInsensitiveCompare('z', 'A'), 1);
	Test::Assert(CaseInsensitiveEquals('a', 'A') && CaseInsensitiveEquals('[', '[') && !CaseInsensitiveEquals('a', 'b'));
}

void test_floating_point()
{
	const double nan = ParseDouble("nan");
	const double inf = ParseDouble("inf");
	Test::Assert(IsNaN(nan) && !IsNaN(1.0) && IsNaN(float(nan)));
	Test::Assert(!IsFinite(nan) && !IsFinite(inf) && IsFinite(0.0) && IsFinite(float(1)));
	Test::Assert(IsInfinity(inf) && IsInfinity(-inf) && !IsInfinity(nan));
	// The largest finite double, read exactly (the script scanner may miss it by a unit).
	Test::Assert(!IsInfinity(ParseDouble("1.7976931348623157e308")));
	Test::Assert(!IsInfinity(float(3.4e38)));
	Test::AssertEq(AsUint64(-0.0), 0x8000000000000000);
	Test::AssertEq(AsUint64(1.0), 0x3FF0000000000000);
	Test::AssertEq(AsUint32(float(1)), 0x3F800000);
	Test::AssertEq(AsUint32(float(-0.0)), 0x80000000);
}
