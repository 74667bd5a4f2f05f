// String: UTF-32 text with literals from UTF-8, comparison, access, editing and searching.
#include "support.inc"

String g_text;

void test_literals_are_code_points()
{
	Test::AssertEq(String("abc").size(), 3);
	Test::AssertEq(String("é").length(), 1);
	Test::AssertEq(String("日本語").size(), 3);
	Test::AssertEq(String("😀").size(), 1);
	Test::AssertEq(String("😀")[0], 0x1F600);
	Test::AssertEq(String("").size(), 0);
	Test::Assert(String("").isEmpty() && String().empty());
}

void test_comparison()
{
	Test::Assert("abc" == "abc");
	Test::Assert("abc" != "abd");
	Test::Assert("abc" < "abd");
	Test::Assert("ab" < "abc");
	Test::Assert(!("abc" < "abc"));
	String high;
	high.push_back(0x80000000);
	Test::Assert(high > "a");
	String highest;
	highest.push_back(0xFFFFFFFF);
	Test::Assert(highest > high);
	Test::Assert("b" > "abc");
}

void test_access()
{
	g_text = "abc";
	Test::AssertEq(g_text[2], 99);
	g_text[0] = 65;
	Test::Assert(g_text == "Abc");
	Test::AssertEq(g_text.front(), 65);
	Test::AssertEq(g_text.back(), 99);
	ExpectRaised(function() { uint c = g_text[3]; }, "Out of range");
	g_text = "";
	ExpectRaised(function() { uint c = g_text.front(); }, "Out of range");
	ExpectRaised(function() { uint c = g_text.back(); }, "Out of range");
	g_text.pop_back();
	g_text.pop_front();
	Test::Assert(g_text.isEmpty());
}

void test_editing()
{
	String s = "abc";
	s.pop_back_N(10);
	Test::Assert(s.isEmpty());
	s = "abc";
	s.pop_front_N(1);
	Test::Assert(s == "bc");
	s.push_front(97);
	s.push_back(100);
	s << 101 << 102;
	Test::Assert(s == "abcdef", s);
	s = "ab";
	s.resize(5);
	Test::AssertEq(s.size(), 5);
	Test::AssertEq(s[4], 0);
	s.resize(1);
	Test::Assert(s == "a");
	s += "bc";
	Test::Assert(s + "d" == "abcd");
	s.insert(1, "XY");
	Test::Assert(s == "aXYbc", s);
	s.insert(5, "!");
	Test::Assert(s == "aXYbc!", s);
	s.insert(0, s);
	Test::Assert(s == "aXYbc!aXYbc!", s);
	s = "abc";
	s.erase(1);
	Test::Assert(s == "a");
	s = "abcdef";
	s.erase(1, 2);
	Test::Assert(s == "adef");
	s.erase(4);
	Test::Assert(s == "adef");
}

void test_positions_past_the_end_raise_from_the_engine()
{
	g_text = "abc";
	ExpectRaised(function() { g_text.erase(4); }, "Caught an exception from the application");
	ExpectRaised(function() { g_text.insert(4, "x"); }, "Caught an exception from the application");
	Test::Assert(g_text == "abc");
}

void test_substr()
{
	const String s = "abc";
	Test::Assert(s.substr(1) == "bc");
	Test::Assert(s.substr(1, 1) == "b");
	Test::Assert(s.substr(0, -5) == "abc");
	Test::Assert(s.substr(1, 10) == "bc");
	Test::Assert(s.substr(3).isEmpty());
	Test::Assert(s.substr(5, 2).isEmpty());
	Test::Assert(s.substr(0, 0).isEmpty());
	Test::Assert(s.substr() == "abc");
}

void test_searching()
{
	const String s = "abcb";
	Test::AssertEq(s.indexOf("b"), 1);
	Test::AssertEq(s.indexOf("b", 2), 3);
	Test::AssertEq(s.lastIndexOf("b"), 3);
	Test::AssertEq(s.lastIndexOf("b", 2), 1);
	Test::AssertEq(s.indexOf("x"), -1);
	Test::AssertEq(String("abc").indexOf("", 2), 2);
	Test::AssertEq(s.indexOf("cb"), 2);
	Test::AssertEq(s.indexOfAny("cx"), 2);
	Test::AssertEq(s.indexNotOfAny("ab"), 2);
	Test::AssertEq(s.lastIndexOfAny("ab"), 3);
	Test::AssertEq(s.lastIndexNotOfAny("b"), 2);
	Test::AssertEq(s.lastIndexOfAny("a", 0), 0);
	Test::AssertEq(s.indexOfAny("z"), -1);
	Test::AssertEq(s.lastIndexNotOfAny("abc"), -1);
}

void test_copies_are_values()
{
	String a = "one";
	String b = a;
	b += "!";
	Test::Assert(a == "one" && b == "one!");
	a = a;
	Test::Assert(a == "one");
	a += a;
	Test::Assert(a == "oneone");
}
