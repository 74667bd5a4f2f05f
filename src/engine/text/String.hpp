#pragma once
// String, the engine's and the application's one text type (UTF-32), with its concatenation and stream operators.
// Every area and the script host hold text in it; it crosses to libraries and the system as UTF-8 (toUTF8, see
// TextCodec).
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <utility>
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	/// UTF-32 text: the engine's and the application's only text type.
	///
	/// Holds one std::u32string, so up to 3 code points live inline without allocating. Positions and counts are in
	/// code points. A position past the end throws std::out_of_range "invalid string position"; growth past
	/// max_size() throws std::length_error "string too long". Either leaves the text unchanged.
	class String
	{
	public:
		using string_type = std::u32string;
		using traits_type = string_type::traits_type;
		using allocator_type = string_type::allocator_type;
		using value_type = char32;
		using size_type = std::size_t;
		using difference_type = std::ptrdiff_t;
		using reference = char32&;
		using const_reference = const char32&;
		using pointer = char32*;
		using const_pointer = const char32*;
		using iterator = string_type::iterator;
		using const_iterator = string_type::const_iterator;
		using reverse_iterator = string_type::reverse_iterator;
		using const_reverse_iterator = string_type::const_reverse_iterator;

		static constexpr size_type npos = size_type(-1);

		// Construction and assignment

		String() noexcept = default;
		String(const String& other) = default;
		/// Takes the buffer; `other` is left empty with the inline capacity.
		String(String&& other) noexcept = default;

		/// From a zero-terminated text.
		String(const char32* text);
		String(const char32* text, size_type count);
		String(size_type count, char32 ch);
		explicit String(StringView text);
		explicit String(const string_type& text);
		explicit String(string_type&& text) noexcept;
		String(std::initializer_list<char32> list);

		template <class Iterator, class = typename std::iterator_traits<Iterator>::iterator_category>
		String(Iterator first, Iterator last)
			: m_string(first, last)
		{}

		String(std::nullptr_t) = delete;

		String& operator=(const String& other) = default;
		/// Frees this text's buffer, then takes `other`'s; `other` is left empty with the inline capacity.
		String& operator=(String&& other) noexcept;
		String& operator=(StringView text);
		String& operator=(const char32* text);
		String& operator=(std::nullptr_t) = delete;

		String& assign(StringView text);
		String& assign(const char32* text, size_type count);
		String& assign(size_type count, char32 ch);
		String& assign(String&& text) noexcept;

		// Element access and iterators

		/// Throws std::out_of_range "invalid string position" when `index` >= size().
		[[nodiscard]] char32& at(size_type index);
		[[nodiscard]] const char32& at(size_type index) const;

		[[nodiscard]] char32& operator[](size_type index) noexcept { return m_string[index]; }
		[[nodiscard]] const char32& operator[](size_type index) const noexcept { return m_string[index]; }

		[[nodiscard]] char32& front() noexcept { return m_string.front(); }
		[[nodiscard]] const char32& front() const noexcept { return m_string.front(); }
		[[nodiscard]] char32& back() noexcept { return m_string.back(); }
		[[nodiscard]] const char32& back() const noexcept { return m_string.back(); }

		[[nodiscard]] const char32* c_str() const noexcept { return m_string.c_str(); }
		[[nodiscard]] const char32* data() const noexcept { return m_string.data(); }
		[[nodiscard]] char32* data() noexcept { return m_string.data(); }

		[[nodiscard]] iterator begin() noexcept { return m_string.begin(); }
		[[nodiscard]] const_iterator begin() const noexcept { return m_string.begin(); }
		[[nodiscard]] const_iterator cbegin() const noexcept { return m_string.cbegin(); }
		[[nodiscard]] iterator end() noexcept { return m_string.end(); }
		[[nodiscard]] const_iterator end() const noexcept { return m_string.end(); }
		[[nodiscard]] const_iterator cend() const noexcept { return m_string.cend(); }
		[[nodiscard]] reverse_iterator rbegin() noexcept { return m_string.rbegin(); }
		[[nodiscard]] const_reverse_iterator rbegin() const noexcept { return m_string.rbegin(); }
		[[nodiscard]] reverse_iterator rend() noexcept { return m_string.rend(); }
		[[nodiscard]] const_reverse_iterator rend() const noexcept { return m_string.rend(); }

		// Capacity

		[[nodiscard]] bool empty() const noexcept { return m_string.empty(); }
		[[nodiscard]] bool isEmpty() const noexcept { return m_string.empty(); }
		[[nodiscard]] explicit operator bool() const noexcept { return !m_string.empty(); }
		[[nodiscard]] size_type size() const noexcept { return m_string.size(); }
		[[nodiscard]] size_type length() const noexcept { return m_string.size(); }
		[[nodiscard]] size_type max_size() const noexcept { return m_string.max_size(); }
		[[nodiscard]] size_type capacity() const noexcept { return m_string.capacity(); }

		void reserve(size_type count);
		void shrink_to_fit();
		void clear() noexcept { m_string.clear(); }
		/// Removes every code point and frees the heap buffer.
		void release() noexcept;

		// Appending and inserting

		/// Appends one code point.
		void push_back(char32 ch);
		/// Inserts one code point at the front.
		void push_front(char32 ch);
		/// Removes the last code point; an empty text stays empty.
		void pop_back() noexcept;
		/// Removes the first code point; an empty text stays empty.
		void pop_front() noexcept;
		/// Removes the last min(count, size()) code points.
		void pop_back_N(size_type count) noexcept;
		/// Removes the first min(count, size()) code points.
		void pop_front_N(size_type count) noexcept;

		String& append(const String& text);
		String& append(StringView text);
		String& append(const char32* text);
		String& append(const char32* text, size_type count);
		String& append(size_type count, char32 ch);

		String& operator+=(const String& text) { return append(text); }
		String& operator+=(StringView text) { return append(text); }
		String& operator+=(const char32* text) { return append(text); }
		String& operator+=(char32 ch);

		/// Inserts `count` code points of `text` before `pos` (`pos` == size() appends). `text` may lie inside this String.
		String& insert(size_type pos, const char32* text, size_type count);
		String& insert(size_type pos, StringView text);
		String& insert(size_type pos, const char32* text);
		String& insert(size_type pos, size_type count, char32 ch);

		/// Removes min(count, size() - pos) code points from `pos`.
		String& erase(size_type pos = 0, size_type count = npos);
		iterator erase(const_iterator pos) noexcept;
		iterator erase(const_iterator first, const_iterator last) noexcept;

		void resize(size_type count);
		void resize(size_type count, char32 ch);
		void swap(String& other) noexcept { m_string.swap(other.m_string); }

		// Search

		[[nodiscard]] bool includes(StringView text) const noexcept;
		[[nodiscard]] bool includes(char32 ch) const noexcept;
		[[nodiscard]] bool starts_with(StringView text) const noexcept;
		[[nodiscard]] bool starts_with(char32 ch) const noexcept;
		[[nodiscard]] bool ends_with(StringView text) const noexcept;
		[[nodiscard]] bool ends_with(char32 ch) const noexcept;

		[[nodiscard]] size_type indexOf(StringView text, size_type pos = 0) const noexcept;
		[[nodiscard]] size_type indexOf(char32 ch, size_type pos = 0) const noexcept;
		[[nodiscard]] size_type lastIndexOf(StringView text, size_type pos = npos) const noexcept;
		[[nodiscard]] size_type lastIndexOf(char32 ch, size_type pos = npos) const noexcept;
		[[nodiscard]] size_type indexOfAny(StringView set, size_type pos = 0) const noexcept;
		[[nodiscard]] size_type indexNotOfAny(StringView set, size_type pos = 0) const noexcept;
		[[nodiscard]] size_type lastIndexOfAny(StringView set, size_type pos = npos) const noexcept;
		[[nodiscard]] size_type lastIndexNotOfAny(StringView set, size_type pos = npos) const noexcept;

		[[nodiscard]] int compare(StringView other) const noexcept;

		// Derived texts and in-place edits

		/// The code points from `pos`, at most `count` of them.
		[[nodiscard]] String substr(size_type pos = 0, size_type count = npos) const;

		/// Adds 32 to exactly 'A'-'Z'; every other code point stays.
		String& lowercase() & noexcept;
		[[nodiscard]] String lowercase() && noexcept;

		/// Fills at the front with `fill` up to `width` code points.
		[[nodiscard]] String padLeft(size_type width, char32 fill = U' ') const&;
		[[nodiscard]] String padLeft(size_type width, char32 fill = U' ') &&;

		/// Removes every occurrence of `ch`.
		String& remove(char32 ch) & noexcept;
		[[nodiscard]] String remove(char32 ch) && noexcept;

		/// Every `from` becomes `to`.
		String& replace(char32 from, char32 to) & noexcept;
		[[nodiscard]] String replace(char32 from, char32 to) && noexcept;
		[[nodiscard]] String replaced(char32 from, char32 to) const&;
		[[nodiscard]] String replaced(char32 from, char32 to) && noexcept;

		/// Every non-overlapping occurrence of `oldText`, left to right, replaced by `newText`.
		/// An empty `oldText` gives an unchanged copy.
		[[nodiscard]] String replaced(StringView oldText, StringView newText) const;

		/// Removes trailing code points 0-32 and 127-159.
		String& rtrim() & noexcept;
		[[nodiscard]] String rtrim() && noexcept;
		/// Removes code points 0-32 and 127-159 from both ends.
		String& trim() & noexcept;
		[[nodiscard]] String trim() && noexcept;

		/// The pieces between `separator`s, empty pieces kept; an empty text gives no piece.
		[[nodiscard]] Array<String> split(char32 separator) const;

		/// A copy with " & ' < > replaced by their XML entities.
		[[nodiscard]] String xmlEscaped() const;

		// Conversions

		[[nodiscard]] std::string toUTF8() const;
		[[nodiscard]] std::u16string toUTF16() const;
		/// The text in the narrow system code page (UTF-8 on this platform).
		[[nodiscard]] std::string toANSI() const;

		/// 64-bit FNV-1a over the code points as little-endian 4-byte units.
		[[nodiscard]] uint64 hash() const noexcept;

		[[nodiscard]] operator StringView() const noexcept { return StringView{ m_string.data(), m_string.size() }; }
		[[nodiscard]] StringView view() const noexcept { return StringView{ m_string.data(), m_string.size() }; }
		[[nodiscard]] const string_type& str() const& noexcept { return m_string; }
		[[nodiscard]] string_type str() && noexcept { return std::move(m_string); }

		// Comparison by code point

		[[nodiscard]] friend bool operator==(const String& a, const String& b) noexcept
		{
			return a.m_string == b.m_string;
		}
		[[nodiscard]] friend bool operator==(const String& a, StringView b) noexcept { return a.view() == b; }
		[[nodiscard]] friend bool operator==(const String& a, const char32* b) noexcept
		{
			return a.view() == StringView{ b };
		}
		[[nodiscard]] friend std::strong_ordering operator<=>(const String& a, const String& b) noexcept
		{
			return a.view() <=> b.view();
		}
		[[nodiscard]] friend std::strong_ordering operator<=>(const String& a, StringView b) noexcept
		{
			return a.view() <=> b;
		}
		[[nodiscard]] friend std::strong_ordering operator<=>(const String& a, const char32* b) noexcept
		{
			return a.view() <=> StringView{ b };
		}

		friend void swap(String& a, String& b) noexcept { a.swap(b); }

	private:
		string_type m_string;

		void checkGrowth(size_type count) const;
	};

	// Concatenation: a temporary operand lends its buffer; otherwise the result is reserved once.

	[[nodiscard]] String operator+(String&& a, String&& b);
	[[nodiscard]] String operator+(String&& a, const String& b);
	[[nodiscard]] String operator+(String&& a, StringView b);
	[[nodiscard]] String operator+(String&& a, const char32* b);
	[[nodiscard]] String operator+(String&& a, char32 b);
	[[nodiscard]] String operator+(const String& a, String&& b);
	[[nodiscard]] String operator+(StringView a, String&& b);
	[[nodiscard]] String operator+(const char32* a, String&& b);
	[[nodiscard]] String operator+(char32 a, String&& b);
	[[nodiscard]] String operator+(const String& a, const String& b);
	[[nodiscard]] String operator+(const String& a, StringView b);
	[[nodiscard]] String operator+(StringView a, const String& b);
	[[nodiscard]] String operator+(const String& a, const char32* b);
	[[nodiscard]] String operator+(const char32* a, const String& b);
	[[nodiscard]] String operator+(const char32* a, StringView b);
	[[nodiscard]] String operator+(StringView a, const char32* b);
	[[nodiscard]] String operator+(const String& a, char32 b);
	[[nodiscard]] String operator+(StringView a, char32 b);
	[[nodiscard]] String operator+(char32 a, const String& b);
	[[nodiscard]] String operator+(char32 a, StringView b);

	/// Writes the text converted to the narrow system code page.
	std::ostream& operator<<(std::ostream& output, const String& text);

	/// Reads one word (up to white space); each wide unit becomes one code point.
	std::wistream& operator>>(std::wistream& input, String& text);

	/// Shows the text as UTF-8 in GoogleTest messages.
	void PrintTo(const String& text, std::ostream* output);

	/// Transparent hash for String-keyed tables, so that a StringView finds a String key without a copy.
	struct StringHash
	{
		using is_transparent = void;

		[[nodiscard]] uint64 operator()(StringView text) const noexcept { return text.hash(); }
	};

	/// Transparent equality to go with StringHash.
	struct StringEqual
	{
		using is_transparent = void;

		[[nodiscard]] bool operator()(StringView a, StringView b) const noexcept { return a == b; }
	};

	inline namespace Literals
	{
		[[nodiscard]] inline String operator""_s(const char32* text, std::size_t length)
		{
			return String{ text, length };
		}
	}
}

template <>
struct std::hash<vlk::String>
{
	[[nodiscard]] std::size_t operator()(const vlk::String& text) const noexcept { return text.hash(); }
};

template <>
struct std::hash<vlk::StringView>
{
	[[nodiscard]] std::size_t operator()(vlk::StringView text) const noexcept { return text.hash(); }
};
