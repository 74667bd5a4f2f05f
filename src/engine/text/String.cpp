// String's members that are not inline, over its one std::u32string, and StringView's that need the codec or the
// hash. Every growth is checked against max_size() before it happens and every position before it is used, so a
// failure throws ("string too long", "invalid string position") with the text unchanged. Searches and the hash go
// through StringView, the encodings through TextCodec.
#include <bit>
#include <istream>
#include <ostream>
#include <stdexcept>
#include "engine/text/Hash.hpp"
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk
{
	namespace
	{
		// The hash is defined over little-endian units; on such a host that is the code points' own memory.
		static_assert(std::endian::native == std::endian::little);

		[[noreturn]] void ThrowInvalidPosition()
		{
			throw std::out_of_range{ "invalid string position" };
		}

		[[noreturn]] void ThrowTooLong()
		{
			throw std::length_error{ "string too long" };
		}

		// The control characters up to the space, and 127 to 159. U+00A0 and U+3000 are kept, so
		// this set differs from the one the number parsers trim.
		constexpr bool IsTrimmed(const char32 ch) noexcept
		{
			return (ch <= 32) || ((127 <= ch) && (ch <= 159));
		}

		String Concat(const char32* a, const std::size_t aSize, const char32* b, const std::size_t bSize)
		{
			String result;
			// Compares with the room left instead of adding the sizes, as a sum could wrap. aSize
			// is the length of an existing text or 1, so the subtraction does not wrap.
			if (bSize > result.max_size() - aSize)
			{
				ThrowTooLong();
			}
			// Reserving the sum up front means one allocation at most for both appends.
			result.reserve(aSize + bSize);
			result.append(a, aSize);
			result.append(b, bSize);
			return result;
		}
	}

	////////////////////////////////////////////////////////////////
	// Construction and assignment

	String::String(const char32* text)
		: m_string(text)
	{}

	String::String(const char32* text, const size_type count)
	{
		// m_string is still empty at this point, so the check compares count with max_size()
		// itself.
		checkGrowth(count);
		m_string.assign(text, count);
	}

	String::String(const size_type count, const char32 ch)
	{
		checkGrowth(count);
		m_string.assign(count, ch);
	}

	String::String(const StringView text)
		: String(text.data(), text.size())
	{}

	String::String(const string_type& text)
		: m_string(text)
	{}

	String::String(string_type&& text) noexcept
		: m_string(std::move(text))
	{}

	String::String(std::initializer_list<char32> list)
		: m_string(list)
	{}

	String& String::operator=(String&& other) noexcept
	{
		// Without this test, moving a string into itself would clear its text before the move.
		if (this != &other)
		{
			// Free our buffer first: std::u32string would hand it to `other`, which must end up inline and empty.
			m_string.clear();
			m_string.shrink_to_fit();
			m_string = std::move(other.m_string);
		}
		return *this;
	}

	String& String::operator=(const StringView text)
	{
		return assign(text);
	}

	String& String::operator=(const char32* text)
	{
		return assign(StringView{ text });
	}

	String& String::assign(const StringView text)
	{
		return assign(text.data(), text.size());
	}

	String& String::assign(const char32* text, const size_type count)
	{
		// An assignment replaces the text, so count is the whole new size and is held against
		// max_size(), not against the room left as in checkGrowth.
		if (count > max_size())
		{
			ThrowTooLong();
		}
		m_string.assign(text, count);
		return *this;
	}

	String& String::assign(const size_type count, const char32 ch)
	{
		if (count > max_size())
		{
			ThrowTooLong();
		}
		m_string.assign(count, ch);
		return *this;
	}

	String& String::assign(String&& text) noexcept
	{
		return (*this = std::move(text));
	}

	////////////////////////////////////////////////////////////////
	// Element access and capacity

	char32& String::at(const size_type index)
	{
		// index == size() is refused too, so the terminator cannot be reached this way.
		if (index >= m_string.size())
		{
			ThrowInvalidPosition();
		}
		return m_string[index];
	}

	const char32& String::at(const size_type index) const
	{
		if (index >= m_string.size())
		{
			ThrowInvalidPosition();
		}
		return m_string[index];
	}

	void String::reserve(const size_type count)
	{
		if (count > max_size())
		{
			ThrowTooLong();
		}
		m_string.reserve(count);
	}

	void String::shrink_to_fit()
	{
		m_string.shrink_to_fit();
	}

	void String::release() noexcept
	{
		// clear() keeps the capacity; the buffer can go only once the text is empty, hence this
		// order.
		m_string.clear();
		m_string.shrink_to_fit();
	}

	void String::checkGrowth(const size_type count) const
	{
		// Written as a subtraction because size() + count could wrap for a huge count and pass.
		// The size is at most max_size(), so the difference cannot go below zero.
		if (count > m_string.max_size() - m_string.size())
		{
			ThrowTooLong();
		}
	}

	////////////////////////////////////////////////////////////////
	// Appending, inserting and erasing

	void String::push_back(const char32 ch)
	{
		checkGrowth(1);
		m_string.push_back(ch);
	}

	void String::push_front(const char32 ch)
	{
		// Shifts the whole text by one place, so each call costs time in proportion to the length.
		insert(0, 1, ch);
	}

	void String::pop_back() noexcept
	{
		// Popping an empty std::u32string is undefined, so an empty text is left as it is.
		if (!m_string.empty())
		{
			m_string.pop_back();
		}
	}

	void String::pop_front() noexcept
	{
		pop_front_N(1);
	}

	void String::pop_back_N(const size_type count) noexcept
	{
		// Clamps count to the size: taking 5 from "abc" resizes to 3 - 3 = 0. An unclamped
		// subtraction would wrap to a huge size.
		m_string.resize(m_string.size() - (count < m_string.size() ? count : m_string.size()));
	}

	void String::pop_front_N(const size_type count) noexcept
	{
		// std::u32string::erase clamps the count itself, and position 0 is valid even in an empty
		// text, so nothing throws here.
		m_string.erase(0, count);
	}

	String& String::append(const String& text)
	{
		return append(text.data(), text.size());
	}

	String& String::append(const StringView text)
	{
		return append(text.data(), text.size());
	}

	String& String::append(const char32* text)
	{
		return append(StringView{ text });
	}

	String& String::append(const char32* text, const size_type count)
	{
		checkGrowth(count);
		m_string.append(text, count);
		return *this;
	}

	String& String::append(const size_type count, const char32 ch)
	{
		checkGrowth(count);
		m_string.append(count, ch);
		return *this;
	}

	String& String::operator+=(const char32 ch)
	{
		push_back(ch);
		return *this;
	}

	String& String::insert(const size_type pos, const char32* text, const size_type count)
	{
		// pos == size() is allowed and appends. The position is checked before the growth, so if
		// both are wrong the position is reported.
		if (pos > m_string.size())
		{
			ThrowInvalidPosition();
		}
		checkGrowth(count);
		// std::u32string::insert copes with `text` inside our own buffer.
		m_string.insert(pos, text, count);
		return *this;
	}

	String& String::insert(const size_type pos, const StringView text)
	{
		return insert(pos, text.data(), text.size());
	}

	String& String::insert(const size_type pos, const char32* text)
	{
		return insert(pos, StringView{ text });
	}

	String& String::insert(const size_type pos, const size_type count, const char32 ch)
	{
		if (pos > m_string.size())
		{
			ThrowInvalidPosition();
		}
		checkGrowth(count);
		m_string.insert(pos, count, ch);
		return *this;
	}

	String& String::erase(const size_type pos, const size_type count)
	{
		if (pos > m_string.size())
		{
			ThrowInvalidPosition();
		}
		// A count past the end is clamped, so npos erases the rest. With pos == size() nothing is
		// removed.
		m_string.erase(pos, count);
		return *this;
	}

	String::iterator String::erase(const const_iterator pos) noexcept
	{
		// pos must point at a character of this string; that is not checked. The result points at
		// the character that followed the erased one.
		return m_string.erase(pos);
	}

	String::iterator String::erase(const const_iterator first, const const_iterator last) noexcept
	{
		return m_string.erase(first, last);
	}

	void String::resize(const size_type count)
	{
		resize(count, U'\0');
	}

	void String::resize(const size_type count, const char32 ch)
	{
		// count is the new total size. When it grows, ch fills the new places; when it shrinks, ch
		// is not used.
		if (count > max_size())
		{
			ThrowTooLong();
		}
		m_string.resize(count, ch);
	}

	////////////////////////////////////////////////////////////////
	// Search

	bool String::includes(const StringView text) const noexcept
	{
		return view().includes(text);
	}

	bool String::includes(const char32 ch) const noexcept
	{
		return view().includes(ch);
	}

	bool String::starts_with(const StringView text) const noexcept
	{
		return view().starts_with(text);
	}

	bool String::starts_with(const char32 ch) const noexcept
	{
		return view().starts_with(ch);
	}

	bool String::ends_with(const StringView text) const noexcept
	{
		return view().ends_with(text);
	}

	bool String::ends_with(const char32 ch) const noexcept
	{
		return view().ends_with(ch);
	}

	String::size_type String::indexOf(const StringView text, const size_type pos) const noexcept
	{
		// The searches test no position themselves: pos goes to the view as given, and nothing
		// throws, unlike in substr or insert.
		return view().indexOf(text, pos);
	}

	String::size_type String::indexOf(const char32 ch, const size_type pos) const noexcept
	{
		return view().indexOf(ch, pos);
	}

	String::size_type String::lastIndexOf(const StringView text, const size_type pos) const noexcept
	{
		return view().lastIndexOf(text, pos);
	}

	String::size_type String::lastIndexOf(const char32 ch, const size_type pos) const noexcept
	{
		return view().lastIndexOf(ch, pos);
	}

	String::size_type String::indexOfAny(const StringView set, const size_type pos) const noexcept
	{
		return view().indexOfAny(set, pos);
	}

	String::size_type String::indexNotOfAny(const StringView set, const size_type pos) const noexcept
	{
		return view().indexNotOfAny(set, pos);
	}

	String::size_type String::lastIndexOfAny(const StringView set, const size_type pos) const noexcept
	{
		return view().lastIndexOfAny(set, pos);
	}

	String::size_type String::lastIndexNotOfAny(const StringView set, const size_type pos) const noexcept
	{
		return view().lastIndexNotOfAny(set, pos);
	}

	int String::compare(const StringView other) const noexcept
	{
		return view().compare(other);
	}

	////////////////////////////////////////////////////////////////
	// Derived texts and in-place edits

	String String::substr(const size_type pos, const size_type count) const
	{
		if (pos > m_string.size())
		{
			ThrowInvalidPosition();
		}
		const size_type rest = m_string.size() - pos;
		// Clamping to the rest lets npos mean "to the end": "hello" from 3 with count 10 has a
		// rest of 2 and gives "lo". pos == size() gives an empty text.
		return String{ m_string.data() + pos, (count < rest) ? count : rest };
	}

	String& String::lowercase() & noexcept
	{
		for (char32& ch : m_string)
		{
			// ASCII letters only: 'A' is 65 and becomes 97, 'a', while an accented capital stays
			// as it is. The length does not change, so nothing is allocated.
			if ((U'A' <= ch) && (ch <= U'Z'))
			{
				ch += 32;
			}
		}
		return *this;
	}

	String String::lowercase() && noexcept
	{
		// Inside the member *this is an lvalue, so this calls the & overload above and not itself.
		// The move then hands the buffer to the result instead of copying it.
		return std::move(lowercase());
	}

	String String::padLeft(const size_type width, const char32 fill) const&
	{
		// The copy is a temporary, so the && overload below does the work and this string stays
		// unchanged.
		return String{ *this }.padLeft(width, fill);
	}

	String String::padLeft(const size_type width, const char32 fill) &&
	{
		// width is the total length wanted: "7" with width 3 and fill '0' gets two zeros and
		// becomes "007". A text that is long enough is returned uncut.
		if (m_string.size() < width)
		{
			insert(0, width - m_string.size(), fill);
		}
		return std::move(*this);
	}

	String& String::remove(const char32 ch) & noexcept
	{
		// Removes every occurrence in one pass and keeps the order of the others.
		std::erase(m_string, ch);
		return *this;
	}

	String String::remove(const char32 ch) && noexcept
	{
		return std::move(remove(ch));
	}

	String& String::replace(const char32 from, const char32 to) & noexcept
	{
		for (char32& ch : m_string)
		{
			if (ch == from)
			{
				ch = to;
			}
		}
		return *this;
	}

	String String::replace(const char32 from, const char32 to) && noexcept
	{
		return std::move(replace(from, to));
	}

	String String::replaced(const char32 from, const char32 to) const&
	{
		// Works on a copy; the chain calls the && overload of replace, so that copy is moved into
		// the result.
		return String{ *this }.replace(from, to);
	}

	String String::replaced(const char32 from, const char32 to) && noexcept
	{
		return std::move(replace(from, to));
	}

	String String::replaced(const StringView oldText, const StringView newText) const
	{
		// An empty oldText would add nothing to `from` after a match, so the loop below could not
		// get past it. The text is returned unchanged instead.
		if (oldText.isEmpty())
		{
			return *this;
		}

		String result;
		// If newText is at least as long as oldText, the result is no shorter than the source and
		// needs this room in any case. Otherwise it may be shorter, and nothing is reserved.
		if (newText.size() >= oldText.size())
		{
			result.reserve(m_string.size());
		}

		const StringView source = view();
		size_type from = 0;
		// Copies the gap before each match, then newText. For "aXbXc" with "X" to "--": found 1
		// adds "a--", found 3 adds "b--", and the tail "c" follows. The search goes on behind the
		// match in the source, so inserted text is not searched again and matches do not overlap:
		// "aaa" with "aa" to "b" gives "ba".
		for (size_type found; (found = source.indexOf(oldText, from)) != npos; from = found + oldText.size())
		{
			result.append(source.data() + from, found - from);
			result.append(newText);
		}
		// The tail after the last match, or the whole source when there was none.
		result.append(source.data() + from, source.size() - from);
		return result;
	}

	String& String::rtrim() & noexcept
	{
		size_type end = m_string.size();
		// The test for 0 must come first, since end - 1 would wrap on an empty text. A text of
		// nothing but trimmed characters ends up empty.
		while ((end != 0) && IsTrimmed(m_string[end - 1]))
		{
			--end;
		}
		m_string.resize(end);
		return *this;
	}

	String String::rtrim() && noexcept
	{
		return std::move(rtrim());
	}

	String& String::trim() & noexcept
	{
		// Trimming the end first leaves fewer characters for the erase at the front to shift. Both
		// steps only shorten the text, so no memory is needed.
		rtrim();
		size_type begin = 0;
		while ((begin != m_string.size()) && IsTrimmed(m_string[begin]))
		{
			++begin;
		}
		m_string.erase(0, begin);
		return *this;
	}

	String String::trim() && noexcept
	{
		return std::move(trim());
	}

	Array<String> String::split(const char32 separator) const
	{
		Array<String> pieces;
		// An empty text gives no pieces at all, not one empty piece.
		if (m_string.empty())
		{
			return pieces;
		}

		size_type begin = 0;
		for (size_type i = 0; i < m_string.size(); ++i)
		{
			// Neighbouring separators give empty pieces: "a,,b," splits into "a", "", "b" and "".
			// So n separators give n + 1 pieces.
			if (m_string[i] == separator)
			{
				pieces.emplace_back(m_string.data() + begin, i - begin);
				begin = i + 1;
			}
		}
		// Added without a test, so a separator at the end yields a last empty piece; begin is then
		// size(), and the count is 0.
		pieces.emplace_back(m_string.data() + begin, m_string.size() - begin);
		return pieces;
	}

	String String::xmlEscaped() const
	{
		String result;
		// A lower bound: each character yields at least one, and an escaped one more, so the
		// result may still grow past it.
		result.reserve(m_string.size());
		for (const char32 ch : m_string)
		{
			switch (ch)
			{
			case U'"':
				// The count is the length of the literal, ampersand and semicolon included, and
				// must change with it. As the result is not read again, the ampersands written
				// here are not escaped a second time.
				result.append(U"&quot;", 6);
				break;
			case U'&':
				result.append(U"&amp;", 5);
				break;
			case U'\'':
				result.append(U"&apos;", 6);
				break;
			case U'<':
				result.append(U"&lt;", 4);
				break;
			case U'>':
				result.append(U"&gt;", 4);
				break;
			default:
				result.push_back(ch);
				break;
			}
		}
		return result;
	}

	////////////////////////////////////////////////////////////////
	// Conversions and hash

	std::string String::toUTF8() const
	{
		return TextCodec::EncodeUTF8(*this);
	}

	std::u16string String::toUTF16() const
	{
		return TextCodec::ToUTF16(*this);
	}

	std::string String::toANSI() const
	{
		return TextCodec::ToANSI(*this);
	}

	uint64 String::hash() const noexcept
	{
		// Goes through the view, so a String and a StringView of the same text have the same hash.
		return view().hash();
	}

	////////////////////////////////////////////////////////////////
	// Concatenation

	// Both texts are temporaries: the result takes the buffer that spares an allocation, a's when b fits in its
	// spare room (or when b's spare room could not hold a either), else b's with a put in front.
	String operator+(String&& a, String&& b)
	{
		// With a full at 10 of 10 and b at 2 of 20, b does not fit into a, but its 18 spare places
		// can take a's 10, so b's buffer is used. If neither has the room, a is appended to and
		// reallocates.
		if ((b.size() <= (a.capacity() - a.size())) || ((b.capacity() - b.size()) < a.size()))
		{
			a.append(b);
			return std::move(a);
		}
		b.insert(0, a);
		return std::move(b);
	}

	String operator+(String&& a, const String& b)
	{
		a.append(b);
		// a is a named reference, so the move is spelled out to pass its grown buffer on to the
		// result.
		return std::move(a);
	}

	String operator+(String&& a, const StringView b)
	{
		a.append(b);
		return std::move(a);
	}

	String operator+(String&& a, const char32* b)
	{
		a.append(b);
		return std::move(a);
	}

	String operator+(String&& a, const char32 b)
	{
		a.push_back(b);
		return std::move(a);
	}

	String operator+(const String& a, String&& b)
	{
		// Reuses b's buffer; the text already in it is shifted to make room for a in front.
		b.insert(0, a);
		return std::move(b);
	}

	String operator+(const StringView a, String&& b)
	{
		b.insert(0, a);
		return std::move(b);
	}

	String operator+(const char32* a, String&& b)
	{
		b.insert(0, a);
		return std::move(b);
	}

	String operator+(const char32 a, String&& b)
	{
		b.push_front(a);
		return std::move(b);
	}

	String operator+(const String& a, const String& b)
	{
		// Neither operand may be changed, so a new text is built, as in the other overloads below
		// that take no temporary String.
		return Concat(a.data(), a.size(), b.data(), b.size());
	}

	String operator+(const String& a, const StringView b)
	{
		return Concat(a.data(), a.size(), b.data(), b.size());
	}

	String operator+(const StringView a, const String& b)
	{
		return Concat(a.data(), a.size(), b.data(), b.size());
	}

	String operator+(const String& a, const char32* b)
	{
		// The view finds the length once; Concat needs it for both the growth check and the copy.
		const StringView bView{ b };
		return Concat(a.data(), a.size(), bView.data(), bView.size());
	}

	String operator+(const char32* a, const String& b)
	{
		const StringView aView{ a };
		return Concat(aView.data(), aView.size(), b.data(), b.size());
	}

	String operator+(const char32* a, const StringView b)
	{
		const StringView aView{ a };
		return Concat(aView.data(), aView.size(), b.data(), b.size());
	}

	String operator+(const StringView a, const char32* b)
	{
		const StringView bView{ b };
		return Concat(a.data(), a.size(), bView.data(), bView.size());
	}

	String operator+(const String& a, const char32 b)
	{
		// The address of the parameter serves as a text of length 1. It is valid until the return,
		// and Concat has copied it by then.
		return Concat(a.data(), a.size(), &b, 1);
	}

	String operator+(const StringView a, const char32 b)
	{
		return Concat(a.data(), a.size(), &b, 1);
	}

	String operator+(const char32 a, const String& b)
	{
		return Concat(&a, 1, b.data(), b.size());
	}

	String operator+(const char32 a, const StringView b)
	{
		return Concat(&a, 1, b.data(), b.size());
	}

	////////////////////////////////////////////////////////////////
	// Streams

	std::ostream& operator<<(std::ostream& output, const String& text)
	{
		return output << text.view();
	}

	std::wistream& operator>>(std::wistream& input, String& text)
	{
		std::wstring word;
		// Reads one word: leading white space is skipped and the next white space ends it. If the
		// read fails, word is still empty, and text is set to empty as well.
		input >> word;
		// wchar_t is 32 bits here: each unit is one code point.
		text.assign(String{ word.begin(), word.end() });
		return input;
	}

	void PrintTo(const String& text, std::ostream* output)
	{
		PrintTo(text.view(), output);
	}

	////////////////////////////////////////////////////////////////
	// StringView

	StringView StringView::substr(const size_type pos, const size_type count) const
	{
		// pos == size() is allowed and gives an empty view, and a count past the end is clamped by
		// the library's substr. The result refers to the same memory, so it must not outlive the
		// text behind it.
		if (pos > m_view.size())
		{
			throw std::out_of_range{ "StringView::substr(): index out of range" };
		}
		return StringView{ m_view.substr(pos, count) };
	}

	uint64 StringView::hash() const noexcept
	{
		// The length is in bytes: a view of 3 code points hashes 12 bytes.
		return Hash::FNV1a(m_view.data(), m_view.size() * sizeof(char32));
	}

	std::string StringView::toUTF8() const
	{
		return TextCodec::EncodeUTF8(*this);
	}

	std::u16string StringView::toUTF16() const
	{
		return TextCodec::ToUTF16(*this);
	}

	std::string StringView::toANSI() const
	{
		return TextCodec::ToANSI(*this);
	}

	std::ostream& operator<<(std::ostream& output, const StringView text)
	{
		// The stream gets the ANSI form without quotes, while PrintTo below writes UTF-8 in
		// quotes.
		return output << text.toANSI();
	}

	void PrintTo(const StringView text, std::ostream* output)
	{
		*output << '"' << text.toUTF8() << '"';
	}
}
