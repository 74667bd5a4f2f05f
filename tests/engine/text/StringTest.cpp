/*
 * Pins down the behaviour of String: searching, editing, error reporting, storage, concatenation,
 * comparison, conversion and hashing. Most groups run a table of cases in a loop and attach a
 * label or the input to a failure. Storage tests compare data() addresses before and after an
 * operation, which tells a reused buffer from a copied one. StringView appears beside String
 * throughout, because the two must compare, concatenate and hash consistently for lookups by view
 * to work.
 */
#include <functional>
#include <sstream>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "engine/text/Hash.hpp"
#include "engine/text/String.hpp"

using namespace vlk;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

namespace
{
	constexpr std::size_t npos = String::npos;

	// Tells inline storage from heap storage by address: inline text starts within the bytes of
	// the String object itself. Comparing as char pointers makes sizeof count in bytes.
	bool IsInline(const String& s)
	{
		const auto* object = reinterpret_cast<const char*>(&s);
		const auto* data = reinterpret_cast<const char*>(s.data());
		return (object <= data) && (data < object + sizeof(String));
	}
}

// Searches, each with a start at 0, inside, at the length, past it and npos; empty and over-long needles.
TEST(StringSearch, Table)
{
	// a stands at 0 and 3, b at 1 and 4, and c at 2; the expected positions below follow from
	// this.
	const String s{ U"abcab" }; // length 5
	const String empty;

	struct Case
	{
		const char* label;
		// Computed while the table is being built, so a search that throws ends the test before
		// any row is compared.
		std::size_t actual;
		std::size_t expected;
	};

	// A forward search begins at the given position, and a start beyond the length finds nothing,
	// not even an empty needle. For the backward searches the position is the highest index at
	// which a match may start: lastIndexOf "ab" from 2 gives 0, because the other match starts at
	// 3. An empty needle matches at the start position itself, up to and including the length, so
	// 5 succeeds and 6 does not. With an empty set, indexOfAny finds nothing while indexNotOfAny
	// accepts the first character it looks at.
	const Case cases[] = {
		{ "indexOf text from 0", s.indexOf(U"ab"), 0 },
		{ "indexOf text inside", s.indexOf(U"ab", 1), 3 },
		{ "indexOf text near end", s.indexOf(U"ab", 4), npos },
		{ "indexOf text at length", s.indexOf(U"b", 5), npos },
		{ "indexOf text npos", s.indexOf(U"ab", npos), npos },
		{ "indexOf empty from 0", s.indexOf(U""), 0 },
		{ "indexOf empty at length", s.indexOf(U"", 5), 5 },
		{ "indexOf empty past length", s.indexOf(U"", 6), npos },
		{ "indexOf over-long", s.indexOf(U"abcabx"), npos },
		{ "indexOf char from 0", s.indexOf(U'b'), 1 },
		{ "indexOf char inside", s.indexOf(U'b', 2), 4 },
		{ "indexOf char at length", s.indexOf(U'a', 5), npos },
		{ "indexOf char past length", s.indexOf(U'a', 6), npos },
		{ "indexOf char npos", s.indexOf(U'a', npos), npos },
		{ "indexOf char missing", s.indexOf(U'z'), npos },
		{ "lastIndexOf text", s.lastIndexOf(U"ab"), 3 },
		{ "lastIndexOf text inside", s.lastIndexOf(U"ab", 2), 0 },
		{ "lastIndexOf text at 0", s.lastIndexOf(U"ab", 0), 0 },
		{ "lastIndexOf text past length", s.lastIndexOf(U"ab", 9), 3 },
		{ "lastIndexOf empty", s.lastIndexOf(U""), 5 },
		{ "lastIndexOf empty inside", s.lastIndexOf(U"", 2), 2 },
		{ "lastIndexOf over-long", s.lastIndexOf(U"abcabx"), npos },
		{ "lastIndexOf char", s.lastIndexOf(U'a'), 3 },
		{ "lastIndexOf char inside", s.lastIndexOf(U'a', 2), 0 },
		{ "lastIndexOf char at length", s.lastIndexOf(U'b', 5), 4 },
		{ "lastIndexOf char missing before", s.lastIndexOf(U'c', 1), npos },
		{ "lastIndexOf char on empty", empty.lastIndexOf(U'a'), npos },
		{ "indexOfAny", s.indexOfAny(U"cb"), 1 },
		{ "indexOfAny inside", s.indexOfAny(U"cb", 3), 4 },
		{ "indexOfAny at length", s.indexOfAny(U"a", 5), npos },
		{ "indexOfAny empty set", s.indexOfAny(U""), npos },
		{ "indexNotOfAny", s.indexNotOfAny(U"ab"), 2 },
		{ "indexNotOfAny empty set", s.indexNotOfAny(U"", 2), 2 },
		{ "indexNotOfAny empty set at length", s.indexNotOfAny(U"", 5), npos },
		{ "indexNotOfAny all in set", s.indexNotOfAny(U"abc"), npos },
		{ "lastIndexOfAny", s.lastIndexOfAny(U"c"), 2 },
		{ "lastIndexOfAny inside", s.lastIndexOfAny(U"a", 2), 0 },
		{ "lastIndexOfAny empty set", s.lastIndexOfAny(U""), npos },
		{ "lastIndexOfAny on empty", empty.lastIndexOfAny(U"a"), npos },
		{ "lastIndexNotOfAny", s.lastIndexNotOfAny(U"b"), 3 },
		{ "lastIndexNotOfAny empty set", s.lastIndexNotOfAny(U"", 2), 2 },
		{ "lastIndexNotOfAny empty set npos", s.lastIndexNotOfAny(U""), 4 },
		{ "lastIndexNotOfAny all in set", s.lastIndexNotOfAny(U"abc"), npos },
		{ "lastIndexNotOfAny on empty", empty.lastIndexNotOfAny(U""), npos },
	};
	for (const Case& c : cases)
	{
		// EXPECT lets the loop go on, so one run reports every wrong row, identified by its label.
		EXPECT_EQ(c.actual, c.expected) << c.label;
	}

	EXPECT_TRUE(s.includes(U""));
	EXPECT_TRUE(s.includes(U"ca"));
	EXPECT_FALSE(s.includes(U"cb"));
	EXPECT_TRUE(s.includes(U'c'));
	EXPECT_FALSE(s.includes(U'z'));
	EXPECT_TRUE(s.starts_with(U"abc"));
	// A prefix longer than the text is a plain false, not an error.
	EXPECT_FALSE(s.starts_with(U"abcabc"));
	EXPECT_TRUE(s.ends_with(U'b'));
	EXPECT_FALSE(s.ends_with(U'a'));
	// The zero that terminates the storage is not part of the text, so an empty String does not
	// end with U'\0'.
	EXPECT_FALSE(empty.ends_with(U'\0'));
}

// Every failing operation throws the standard type with its exact text and leaves the text as it was.
TEST(StringErrors, ThrowAndLeaveUnchanged)
{
	// Selects the exception type in the loop below. ThrowsMessage takes that type as a template
	// argument, so a runtime value has to be turned into one of two branches.
	enum class Kind
	{
		OutOfRange,
		Length
	};
	struct Case
	{
		const char* label;
		// std::function lets lambdas of different types share one array, and the non-const
		// reference lets them edit the String under test.
		std::function<void(String&)> operation;
		Kind kind;
		const char* what;
	};

	// The text is "abc", so 3 is still a valid position for substr, insert and erase, and 4 is the
	// first bad one; at() needs an existing character and already fails at 3. The length rows
	// exceed the limit as a sum: appending max_size() - 2 to 3 characters gives max_size() + 1.
	// Rows that pass s.data() with a huge count have only three characters behind the pointer, so
	// the length must be refused before any text is read.
	const Case cases[] = {
		{ "substr(4)", [](String& s) { (void)s.substr(4); }, Kind::OutOfRange, "invalid string position" },
		{ "insert(4, text)", [](String& s) { s.insert(4, U"x"); }, Kind::OutOfRange, "invalid string position" },
		{ "insert(4, 1, ch)", [](String& s) { s.insert(4, 1, U'x'); }, Kind::OutOfRange, "invalid string position" },
		{ "erase(4)", [](String& s) { s.erase(4); }, Kind::OutOfRange, "invalid string position" },
		{ "at(3)", [](String& s) { (void)s.at(3); }, Kind::OutOfRange, "invalid string position" },
		{ "const at(3)", [](String& s) { (void)std::as_const(s).at(3); }, Kind::OutOfRange, "invalid string position" },
		{ "insert(0, max_size(), ch)", [](String& s) { s.insert(0, s.max_size(), U'x'); }, Kind::Length,
			"string too long" },
		{ "insert(0, text, max_size())", [](String& s) { s.insert(0, s.data(), s.max_size()); }, Kind::Length,
			"string too long" },
		{ "append(max_size(), ch)", [](String& s) { s.append(s.max_size(), U'x'); }, Kind::Length, "string too long" },
		{ "append(text, max_size() - 2)", [](String& s) { s.append(s.data(), s.max_size() - 2); }, Kind::Length,
			"string too long" },
		{ "reserve(max_size() + 1)", [](String& s) { s.reserve(s.max_size() + 1); }, Kind::Length, "string too long" },
		{ "resize(max_size() + 1)", [](String& s) { s.resize(s.max_size() + 1); }, Kind::Length, "string too long" },
		{ "assign(max_size() + 1, ch)", [](String& s) { s.assign(s.max_size() + 1, U'x'); }, Kind::Length,
			"string too long" },
		{ "padLeft(npos)", [](String& s) { (void)s.padLeft(npos); }, Kind::Length, "string too long" },
		{ "copy + huge",
			[](String& s) {
				(void)(s + StringView{ s.data(), s.max_size() - 1 });
			},
			Kind::Length, "string too long" },
	};

	for (const Case& c : cases)
	{
		// A fresh String for each row keeps one operation from affecting the next.
		String s{ U"abc" };
		// Comparing the capacity afterwards also catches an operation that reallocates before it
		// throws.
		const std::size_t capacity = s.capacity();
		// The matcher calls its subject without arguments, so the row's operation is bound to s
		// here.
		const auto run = [&] { c.operation(s); };
		if (c.kind == Kind::OutOfRange)
		{
			EXPECT_THAT(run, ThrowsMessage<std::out_of_range>(StrEq(c.what))) << c.label;
		}
		else
		{
			EXPECT_THAT(run, ThrowsMessage<std::length_error>(StrEq(c.what))) << c.label;
		}
		EXPECT_EQ(s, U"abc") << c.label;
		EXPECT_EQ(s.capacity(), capacity) << c.label;
	}

	// StringView reports a bad start with the same exception type but its own message text.
	EXPECT_THAT([] { (void)StringView{ U"abc" }.substr(4); },
		ThrowsMessage<std::out_of_range>(StrEq("StringView::substr(): index out of range")));
	// A start equal to the length is allowed and gives an empty view.
	EXPECT_EQ(StringView{ U"abc" }.substr(3), U"");
}

// The capacity of 3 does not count the terminating zero, so inline storage has room for four code
// points. The terminator is checked at data()[size()] for the empty, the full inline and the heap
// text.
TEST(StringStorage, InlineUpToThreeCodePoints)
{
	String s;
	EXPECT_EQ(s.size(), 0u);
	EXPECT_EQ(s.capacity(), 3u);
	EXPECT_EQ(s.data()[0], U'\0');

	s = U"abc";
	EXPECT_TRUE(IsInline(s));
	EXPECT_EQ(s.capacity(), 3u);
	EXPECT_EQ(s.data()[3], U'\0');

	// The fourth character no longer fits inline and forces the move to the heap, which has to
	// carry the old text and the terminator along.
	s.push_back(U'd');
	EXPECT_FALSE(IsInline(s));
	EXPECT_GE(s.capacity(), 4u);
	EXPECT_EQ(s.data()[4], U'\0');
	EXPECT_EQ(s, U"abcd");
}

TEST(StringStorage, MoveTakesTheBufferAndLeavesSourceInlineAndEmpty)
{
	String source{ U"a text on the heap" };
	// Kept to identify the heap block: finding the same address after a move proves that the
	// pointer was handed over and the characters were not copied.
	const char32* buffer = source.data();

	String constructed{ std::move(source) };
	EXPECT_EQ(constructed.data(), buffer);
	// The standard promises only a valid but unspecified state for a moved-from std::string; here
	// an empty source with inline capacity is part of the contract.
	EXPECT_TRUE(source.isEmpty());
	EXPECT_EQ(source.capacity(), 3u);

	// The target's own heap buffer is freed rather than handed back to the source.
	String target{ U"another heap text" };
	// Exchanging the two buffers would also give target the right text, but constructed would then
	// hold a heap block; the capacity and inline checks below rule that out.
	target = std::move(constructed);
	EXPECT_EQ(target.data(), buffer);
	EXPECT_EQ(target, U"a text on the heap");
	EXPECT_TRUE(constructed.isEmpty());
	EXPECT_EQ(constructed.capacity(), 3u);
	EXPECT_TRUE(IsInline(constructed));

	// Self-move must keep the text, so the assignment may not release or reset its own buffer
	// before taking it over.
	target = std::move(target);
	EXPECT_EQ(target, U"a text on the heap");
}

TEST(StringEdit, SubstrInsertErase)
{
	const String abc{ U"abc" };
	EXPECT_EQ(abc.substr(3), U"");
	// A count reaching past the end is cut to what is left: 100 from position 1 yields two
	// characters.
	EXPECT_EQ(abc.substr(1, 100), U"bc");
	EXPECT_EQ(abc.substr(0, 2), U"ab");
	EXPECT_EQ(abc.substr(), U"abc");

	String s{ U"abc" };
	// Position 3 equals the length, so this insertion appends.
	s.insert(3, U"de");
	EXPECT_EQ(s, U"abcde");
	// This overload takes position, count and character, in that order.
	s.insert(0, 2, U'-');
	EXPECT_EQ(s, U"--abcde");
	s.erase(0, 2);
	EXPECT_EQ(s, U"abcde");
	// npos as the count means everything up to the end.
	s.erase(3, npos);
	EXPECT_EQ(s, U"abc");
	// Erasing at the length is valid and removes nothing; one position further would throw.
	s.erase(3);
	EXPECT_EQ(s, U"abc");
	s.erase(1, 1);
	EXPECT_EQ(s, U"ac");
}

// The inserted text may lie inside the String itself, also when the insertion reallocates.
TEST(StringEdit, InsertOwnText)
{
	String s{ U"abc" };
	// The six resulting characters exceed the inline capacity of 3, so the text moves while the
	// argument still points at the old storage, which must be read before it is overwritten or
	// dropped. The result is "a", then "abc", then "bc".
	s.insert(1, s.data(), s.size());
	EXPECT_EQ(s, U"aabcbc");

	String t{ U"abcdef" };
	// Gives up spare capacity first, so that growing from 6 to 12 characters cannot count on room
	// already being there.
	t.shrink_to_fit();
	t.insert(2, t);
	EXPECT_EQ(t, U"ababcdefcdef");

	String u{ U"0123456789" };
	// The view covers "789" at the end of the text, which is exactly the part an insertion at the
	// front pushes back. The three characters must still be the original ones when they are
	// copied.
	u.insert(0, StringView{ u }.substr(7));
	EXPECT_EQ(u, U"7890123456789");
}

TEST(StringEdit, FrontBackMembers)
{
	String s{ U"bc" };
	s.push_front(U'a');
	s.push_back(U'd');
	EXPECT_EQ(s, U"abcd");
	EXPECT_EQ(s.front(), U'a');
	EXPECT_EQ(s.back(), U'd');
	s.pop_front();
	s.pop_back();
	EXPECT_EQ(s, U"bc");
	s.pop_back_N(1);
	EXPECT_EQ(s, U"b");

	String t{ U"abcdef" };
	t.pop_front_N(2);
	EXPECT_EQ(t, U"cdef");
	// Counts larger than the text are limited to its length: asking for 10 of 4 characters empties
	// it.
	t.pop_back_N(10);
	EXPECT_TRUE(t.isEmpty());
	// Popping from an empty String does nothing, whereas the same call on a std::string is
	// undefined behaviour.
	t.pop_back();
	t.pop_front();
	t.pop_front_N(3);
	EXPECT_TRUE(t.isEmpty());

	String u{ U"xyz" };
	u.pop_front_N(10);
	EXPECT_TRUE(u.isEmpty());

	String w{ U"a1b1" };
	// Removes every occurrence of the character, not just the first.
	w.remove(U'1');
	EXPECT_EQ(w, U"ab");
	// replace edits the String itself, while replaced leaves its source alone and returns the
	// result.
	w.replace(U'a', U'b');
	EXPECT_EQ(w, U"bb");
	EXPECT_EQ(String{ U"aXa" }.replaced(U'a', U'b'), U"bXb");

	String v;
	v.reserve(10);
	EXPECT_GE(v.capacity(), 10u);
	// The array has no terminating zero, so append has to go by the count it is given.
	const char32 range[] = { U'p', U'q', U'r' };
	v.append(range, 2);
	v += U'!';
	v[0] = U'P';
	EXPECT_EQ(v, U"Pq!");
	EXPECT_EQ(v.at(1), U'q');
	EXPECT_EQ(v.size(), 3u);
	String collected;
	for (const char32 ch : v)
	{
		// Putting each character in front reverses the text, so "Pq!" becomes "!qP".
		collected.push_front(ch);
	}
	EXPECT_EQ(collected, U"!qP");
}

TEST(StringEdit, ReplacedTexts)
{
	struct Case
	{
		const char32* source;
		const char32* oldText;
		const char32* newText;
		const char32* expected;
	};
	// Matches are taken from left to right without overlapping: in "aaa" the pair at 0 becomes "b"
	// and the single a left over stays, giving "ba". An empty search text matches nothing and
	// leaves the source as it is, so the loop cannot stall on a match of length zero.
	const Case cases[] = {
		{ U"aaa", U"aa", U"b", U"ba" },
		{ U"abcabc", U"bc", U"X", U"aXaX" },
		{ U"a.b.c", U".", U"--", U"a--b--c" },
		{ U"abc", U"abc", U"", U"" },
		{ U"abc", U"", U"X", U"abc" },
		{ U"xyz", U"q", U"r", U"xyz" },
		{ U"", U"a", U"b", U"" },
		{ U"ab", U"abc", U"X", U"ab" },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(String{ c.source }.replaced(c.oldText, c.newText), c.expected) << String{ c.source }.toUTF8();
	}
}

TEST(StringEdit, DerivedTexts)
{
	using Transform = std::function<String(const String&)>;
	// The row's input is const, so the wrappers for trim, rtrim and lowercase work on a temporary
	// copy. xmlEscaped can be called on the const text directly.
	const Transform trim = [](const String& s) { return String{ s }.trim(); };
	const Transform rtrim = [](const String& s) { return String{ s }.rtrim(); };
	const Transform lowercase = [](const String& s) { return String{ s }.lowercase(); };
	const Transform xml = [](const String& s) { return s.xmlEscaped(); };

	struct Case
	{
		const char* label;
		Transform transform;
		const char32* input;
		const char32* expected;
	};
	// Trimming removes spaces and control codes, including U+007F, U+0085 and U+009F, but stops at
	// the wide spaces U+00A0 and U+3000. Lowercasing changes A to Z alone; '@' and '[' are the
	// direct neighbours of that range and stay. Each special character is escaped once, so the
	// ampersand of a new entity is not escaped again. The padLeft width is the total length: "ab"
	// padded to 5 gains three zeros, and longer text is not cut.
	const Case cases[] = {
		{ "rtrim spaces, tabs, line feeds", rtrim, U"a b \t\r\n ", U"a b" },
		{ "rtrim DEL and C1", rtrim, U"a\u007F\u0085\u009F", U"a" },
		{ "rtrim keeps U+00A0", rtrim, U"a \u00A0", U"a \u00A0" },
		{ "rtrim keeps U+3000", rtrim, U"a\u3000", U"a\u3000" },
		{ "rtrim keeps leading", rtrim, U"  a", U"  a" },
		{ "trim both ends", trim, U"\t a b \n", U"a b" },
		{ "trim keeps leading U+3000", trim, U"\u3000 a ", U"\u3000 a" },
		{ "trim only spaces", trim, U"    ", U"" },
		{ "trim control codes", trim, U"\u0001a\u0085", U"a" },
		{ "trim empty", trim, U"", U"" },
		{ "lowercase ASCII only", lowercase, U"ABZ@[az\u00C4", U"abz@[az\u00C4" },
		{ "xmlEscaped each entity", xml, U"\"&'<>", U"&quot;&amp;&apos;&lt;&gt;" },
		{ "xmlEscaped keeps the rest", xml, U"a<b\u00E9", U"a&lt;b\u00E9" },
		{ "padLeft fills", [](const String& s) { return s.padLeft(5, U'0'); }, U"ab", U"000ab" },
		{ "padLeft on a temporary", [](const String& s) { return String{ s }.padLeft(3, U'*'); }, U"", U"***" },
		{ "padLeft wider text unchanged", [](const String& s) { return s.padLeft(2); }, U"abcdef", U"abcdef" },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(c.transform(c.input), c.expected) << c.label;
	}

	String inPlace{ U"Ab " };
	// On a named String lowercase() hands back the object itself, so the chained rtrim() edits
	// inPlace: "Ab " becomes "ab " and then "ab".
	inPlace.lowercase().rtrim();
	EXPECT_EQ(inPlace, U"ab");
}

TEST(StringEdit, Split)
{
	struct Case
	{
		const char32* input;
		Array<String> expected;
	};
	// Each separator adds one piece, so leading and trailing separators produce empty pieces and
	// "," gives two. Empty input is the exception: it gives no pieces, not one empty piece.
	const Case cases[] = {
		{ U"", {} },
		{ U"a", { String{ U"a" } } },
		{ U"a,b,", { String{ U"a" }, String{ U"b" }, String{} } },
		{ U",a,", { String{}, String{ U"a" }, String{} } },
		{ U",", { String{}, String{} } },
		{ U"one,two,three", { String{ U"one" }, String{ U"two" }, String{ U"three" } } },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(String{ c.input }.split(U','), c.expected) << String{ c.input }.toUTF8();
	}
}

TEST(StringConcatenation, Results)
{
	// The operands mix String, StringView, literal and single character in both orders, with named
	// and temporary Strings, because each pairing may resolve to a different overload.
	const String ab{ U"ab" };
	const StringView cd{ U"cd" };
	EXPECT_EQ(ab + ab, U"abab");
	EXPECT_EQ(ab + cd, U"abcd");
	EXPECT_EQ(cd + ab, U"cdab");
	EXPECT_EQ(ab + U"x", U"abx");
	EXPECT_EQ(U"x" + ab, U"xab");
	EXPECT_EQ(U"x" + cd, U"xcd");
	EXPECT_EQ(cd + U"x", U"cdx");
	EXPECT_EQ(ab + U'!', U"ab!");
	EXPECT_EQ(cd + U'!', U"cd!");
	EXPECT_EQ(U'!' + ab, U"!ab");
	EXPECT_EQ(U'!' + cd, U"!cd");
	EXPECT_EQ(String{ U"l" } + String{ U"r" }, U"lr");
	EXPECT_EQ(String{ U"l" } + ab, U"lab");
	EXPECT_EQ(String{ U"l" } + cd, U"lcd");
	EXPECT_EQ(String{ U"l" } + U"x", U"lx");
	EXPECT_EQ(String{ U"l" } + U'x', U"lx");
	EXPECT_EQ(ab + String{ U"r" }, U"abr");
	EXPECT_EQ(cd + String{ U"r" }, U"cdr");
	EXPECT_EQ(U"x" + String{ U"r" }, U"xr");
	EXPECT_EQ(U'x' + String{ U"r" }, U"xr");
}

// A temporary operand lends its buffer to the result.
TEST(StringConcatenation, ReusesTemporaryBuffers)
{
	{
		String a{ U"left" };
		a.reserve(100);
		// The address must be noted before the move. With 100 characters reserved, the nine of the
		// result fit without a reallocation.
		const char32* buffer = a.data();
		const String b{ U"right" };
		const String r = std::move(a) + b;
		EXPECT_EQ(r.data(), buffer);
		EXPECT_EQ(r, U"leftright");
	}
	{
		// Both temporary, the left one has room: the left buffer.
		String a{ U"left" };
		// The right operand has room as well, so this also settles the choice: when both would do,
		// the left buffer wins.
		a.reserve(100);
		String b{ U"right" };
		b.reserve(100);
		const char32* buffer = a.data();
		const String r = std::move(a) + std::move(b);
		EXPECT_EQ(r.data(), buffer);
		EXPECT_EQ(r, U"leftright");
	}
	{
		// Both temporary, only the right one has room: the right buffer, left text in front.
		String a{ U"left side" };
		// Without spare room the left buffer cannot take the 14 characters of the result, which
		// leaves the right one.
		a.shrink_to_fit();
		String b{ U"right" };
		b.reserve(100);
		const char32* buffer = b.data();
		const String r = std::move(a) + std::move(b);
		EXPECT_EQ(r.data(), buffer);
		EXPECT_EQ(r, U"left sideright");
	}
	{
		String b{ U"right" };
		b.reserve(100);
		const char32* buffer = b.data();
		// A const left operand cannot give up its buffer, so "right" has to shift by four places
		// in its own block to let "left" in.
		const String a{ U"left" };
		const String r = a + std::move(b);
		EXPECT_EQ(r.data(), buffer);
		EXPECT_EQ(r, U"leftright");
	}
	{
		String b{ U"right" };
		b.reserve(100);
		const char32* buffer = b.data();
		const String r = U'<' + std::move(b);
		EXPECT_EQ(r.data(), buffer);
		EXPECT_EQ(r, U"<right");
	}
}

// Ordering is by code point value, which differs from comparing UTF-16 units: U+1F600 begins with
// the unit 0xD83D there and would sort before U+FFFF. A text that is a prefix of another sorts
// first.
TEST(StringComparison, ByCodePoint)
{
	const String abc{ U"abc" };
	EXPECT_TRUE(abc == U"abc");
	EXPECT_TRUE(abc == StringView{ U"abc" });
	EXPECT_TRUE(abc == String{ U"abc" });
	EXPECT_TRUE(StringView{ U"abc" } == abc);
	EXPECT_FALSE(abc == U"ab");
	EXPECT_TRUE(abc != U"abd");
	EXPECT_TRUE(String{} == U"");
	EXPECT_TRUE(String{} == StringView{});

	EXPECT_LT(abc, U"abd");
	EXPECT_LT(String{ U"ab" }, abc);
	EXPECT_LT(String{}, U"a");
	EXPECT_LT(abc, String{ U"b" });
	EXPECT_GT(abc, StringView{ U"ab" });
	// By code point value: U+1F600 sorts after U+FFFF, U+00E9 after 'z'.
	EXPECT_LT(String{ U"\uFFFF" }, U"\U0001F600");
	EXPECT_LT(String{ U"z" }, String{ U"\u00E9" });
	EXPECT_EQ(abc <=> U"abc", std::strong_ordering::equal);
}

TEST(StringConversion, UTF8UTF16ANSIAndStreams)
{
	const String s{ U"a\u00E9\U0001F600" };
	// One, two and four bytes for the three code points; the same text takes four UTF-16 units, as
	// the emoji needs a pair.
	EXPECT_EQ(s.toUTF8(), "a\xC3\xA9\xF0\x9F\x98\x80");
	EXPECT_EQ(s.toUTF16(), u"a\u00E9\U0001F600");
	// The ANSI conversion gives the same bytes as UTF-8 for this text.
	EXPECT_EQ(s.toANSI(), "a\xC3\xA9\xF0\x9F\x98\x80");
	EXPECT_EQ(StringView{ s }.toUTF8(), s.toUTF8());
	EXPECT_EQ(StringView{ s }.toUTF16(), s.toUTF16());

	std::ostringstream narrow;
	narrow << s << '|' << StringView{ U"x" };
	EXPECT_EQ(narrow.str(), "a\xC3\xA9\xF0\x9F\x98\x80|x");

	std::wistringstream wide{ L"  first\u00E9 second" };
	// The old content shows that extraction replaces the text instead of appending to it. As with
	// std::wstring, leading whitespace is skipped and the word ends at the next space.
	String word{ U"old" };
	wide >> word;
	EXPECT_EQ(word, U"first\u00E9");
	wide >> word;
	EXPECT_EQ(word, U"second");

	std::ostringstream printed;
	// GoogleTest looks for a PrintTo overload to show values in failure messages; this one writes
	// UTF-8 between double quotes.
	PrintTo(s, &printed);
	EXPECT_EQ(printed.str(), "\"a\xC3\xA9\xF0\x9F\x98\x80\"");
}

TEST(StringHash, FNV1aOverCodePoints)
{
	// With nothing to mix in, the result is the start value of the hash, the same one the byte
	// function gives for length 0 below.
	EXPECT_EQ(String{}.hash(), 0xcbf29ce484222325ull);
	// Differs from the hash of the single byte "a" in the next line, so a String hash cannot be
	// compared with one taken over narrow text.
	EXPECT_EQ(String{ U"a" }.hash(), 0xac804b820e4fe984ull);
	EXPECT_EQ(Hash::FNV1a("a", 1), 0xaf63dc4c8601ec8cull);
	EXPECT_EQ(Hash::FNV1a("foobar", 6), 0x85944171f73967e8ull);
	EXPECT_EQ(Hash::FNV1a(nullptr, 0), 0xcbf29ce484222325ull);

	const String text{ U"\u3042 key \U0001F600" };
	EXPECT_EQ(text.hash(), StringView{ text }.hash());
	// Equal text must hash alike through both types, otherwise looking up a String key by a
	// StringView would search the wrong bucket.
	EXPECT_EQ(std::hash<String>{}(text), std::hash<StringView>{}(StringView{ text }));
	EXPECT_NE(text.hash(), String{ U"\u3042 key" }.hash());
}

TEST(StringHash, StringViewFindsStringKey)
{
	// Naming StringHash and StringEqual is what lets find and contains take a view or a literal
	// without building a String key first.
	std::unordered_map<String, int, StringHash, StringEqual> table;
	table.emplace(String{ U"alpha" }, 1);
	table.emplace(String{ U"beta" }, 2);

	const char32 buffer[] = U"xbetax";
	// The view covers "beta" inside "xbetax" and is followed by an x, not a zero, so hashing and
	// comparing must respect its length.
	const StringView key{ buffer + 1, 4 };
	const auto it = table.find(key);
	ASSERT_NE(it, table.end());
	EXPECT_EQ(it->second, 2);
	EXPECT_EQ(table.find(StringView{ U"gamma" }), table.end());
	EXPECT_TRUE(table.contains(U"alpha"));

	// The default hash and equality work too, but here the lookup key has to be a String.
	std::unordered_map<String, int> plain;
	plain[String{ U"k" }] = 7;
	EXPECT_EQ(plain.at(String{ U"k" }), 7);
}
