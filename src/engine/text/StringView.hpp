/*
 * Wraps std::u32string_view so that searches, comparisons and narrowing run on borrowed UTF-32
 * text without a copy. The inline methods forward to the one wrapped view; substr, hashing,
 * encoding conversions and stream output are only declared here. A String converts to this type
 * implicitly, while the way back is an explicit String constructor. The characters must outlive
 * the view, and a String that reallocates or is destroyed leaves its earlier views dangling.
 */
#pragma once
#include <compare>
#include <iosfwd>
#include <string>
#include <string_view>
#include "engine/core/Types.hpp"

namespace vlk
{
	/// A read-only view of UTF-32 text: a pointer and a length in code points. Owns nothing and is not terminated.
	class StringView
	{
	public:
		using value_type = char32;
		using size_type = std::size_t;
		using difference_type = std::ptrdiff_t;
		using const_reference = const char32&;
		using const_pointer = const char32*;
		using const_iterator = std::u32string_view::const_iterator;
		using iterator = const_iterator;
		using const_reverse_iterator = std::u32string_view::const_reverse_iterator;
		using reverse_iterator = const_reverse_iterator;

		// Same value as std::u32string_view::npos, so the searches can return the wrapped result
		// unchanged.
		static constexpr size_type npos = size_type(-1);

		constexpr StringView() noexcept = default;

		// `text` must point to at least `length` readable code points. Zeros inside that range
		// count as ordinary text.
		constexpr StringView(const char32* text, size_type length) noexcept
			: m_view{ text, length }
		{}

		/// From a zero-terminated text; the length is found by scanning for the zero.
		constexpr StringView(const char32* text) noexcept
			: m_view{ text }
		{}

		constexpr StringView(std::u32string_view view) noexcept
			: m_view{ view }
		{}

		// Borrows the string's buffer, so a view made from a temporary is valid only until the end
		// of the full expression.
		StringView(const std::u32string& text) noexcept
			: m_view{ text }
		{}

		// Without this, a literal nullptr would pick the zero-terminated constructor and scan from
		// a null address. A pointer variable that holds null still compiles, so callers must rule
		// it out.
		StringView(std::nullptr_t) = delete;

		[[nodiscard]] constexpr const_iterator begin() const noexcept { return m_view.begin(); }
		[[nodiscard]] constexpr const_iterator end() const noexcept { return m_view.end(); }
		[[nodiscard]] constexpr const_iterator cbegin() const noexcept { return m_view.cbegin(); }
		[[nodiscard]] constexpr const_iterator cend() const noexcept { return m_view.cend(); }
		[[nodiscard]] constexpr const_reverse_iterator rbegin() const noexcept { return m_view.rbegin(); }
		[[nodiscard]] constexpr const_reverse_iterator rend() const noexcept { return m_view.rend(); }

		// No bounds check: `index` must be below size(), and front() and back() need a non-empty
		// view.
		[[nodiscard]] constexpr const char32& operator[](size_type index) const noexcept { return m_view[index]; }
		[[nodiscard]] constexpr const char32& front() const noexcept { return m_view.front(); }
		[[nodiscard]] constexpr const char32& back() const noexcept { return m_view.back(); }
		// Not a C string: after remove_suffix, for example, the text runs on past size(). Pass the
		// length along with the pointer.
		[[nodiscard]] constexpr const char32* data() const noexcept { return m_view.data(); }

		[[nodiscard]] constexpr size_type size() const noexcept { return m_view.size(); }
		[[nodiscard]] constexpr size_type length() const noexcept { return m_view.size(); }
		[[nodiscard]] constexpr size_type max_size() const noexcept { return m_view.max_size(); }
		[[nodiscard]] constexpr bool empty() const noexcept { return m_view.empty(); }
		[[nodiscard]] constexpr bool isEmpty() const noexcept { return m_view.empty(); }
		[[nodiscard]] explicit constexpr operator bool() const noexcept { return !m_view.empty(); }

		// Moves only the view's bounds and leaves the characters alone; `count` must not exceed
		// size(). On "abcd", remove_prefix(1) followed by remove_suffix(1) leaves "bc".
		constexpr void remove_prefix(size_type count) noexcept { m_view.remove_prefix(count); }
		constexpr void remove_suffix(size_type count) noexcept { m_view.remove_suffix(count); }
		constexpr void swap(StringView& other) noexcept { m_view.swap(other.m_view); }

		/// The code points from `pos`, at most `count` of them. Throws std::out_of_range when `pos` > size().
		[[nodiscard]] StringView substr(size_type pos = 0, size_type count = npos) const;

		[[nodiscard]] constexpr bool starts_with(StringView text) const noexcept
		{
			return m_view.starts_with(text.m_view);
		}
		[[nodiscard]] constexpr bool starts_with(char32 ch) const noexcept { return m_view.starts_with(ch); }
		[[nodiscard]] constexpr bool ends_with(StringView text) const noexcept { return m_view.ends_with(text.m_view); }
		[[nodiscard]] constexpr bool ends_with(char32 ch) const noexcept { return m_view.ends_with(ch); }
		[[nodiscard]] constexpr bool includes(StringView text) const noexcept
		{
			return m_view.find(text.m_view) != npos;
		}
		[[nodiscard]] constexpr bool includes(char32 ch) const noexcept { return m_view.find(ch) != npos; }

		// A `pos` past the end gives npos instead of throwing, unlike substr. An empty `text` is
		// found at `pos` itself while `pos` <= size().
		[[nodiscard]] constexpr size_type indexOf(StringView text, size_type pos = 0) const noexcept
		{
			return m_view.find(text.m_view, pos);
		}
		[[nodiscard]] constexpr size_type indexOf(char32 ch, size_type pos = 0) const noexcept
		{
			return m_view.find(ch, pos);
		}
		// `pos` is the highest index where a match may start, not where it must end. In "abcabc",
		// searching "bc" gives 4 with `pos` 4, but 1 with `pos` 3.
		[[nodiscard]] constexpr size_type lastIndexOf(StringView text, size_type pos = npos) const noexcept
		{
			return m_view.rfind(text.m_view, pos);
		}
		[[nodiscard]] constexpr size_type lastIndexOf(char32 ch, size_type pos = npos) const noexcept
		{
			return m_view.rfind(ch, pos);
		}
		// `set` is a list of single code points in no particular order, not a substring. An empty
		// `set` gives npos here, whereas indexNotOfAny then returns `pos` if it is below size().
		[[nodiscard]] constexpr size_type indexOfAny(StringView set, size_type pos = 0) const noexcept
		{
			return m_view.find_first_of(set.m_view, pos);
		}
		[[nodiscard]] constexpr size_type indexNotOfAny(StringView set, size_type pos = 0) const noexcept
		{
			return m_view.find_first_not_of(set.m_view, pos);
		}
		[[nodiscard]] constexpr size_type lastIndexOfAny(StringView set, size_type pos = npos) const noexcept
		{
			return m_view.find_last_of(set.m_view, pos);
		}
		// Adding 1 to the result gives the length left after trimming `set` from the end: "ab  "
		// with " " gives 1, so 2 are kept. If nothing remains, npos + 1 wraps to 0.
		[[nodiscard]] constexpr size_type lastIndexNotOfAny(StringView set, size_type pos = npos) const noexcept
		{
			return m_view.find_last_not_of(set.m_view, pos);
		}

		// Only the sign has meaning. Order goes by code point value, not by locale, and a prefix
		// sorts before the longer text.
		[[nodiscard]] constexpr int compare(StringView other) const noexcept { return m_view.compare(other.m_view); }

		/// 64-bit FNV-1a over the code points as little-endian 4-byte units; equal to String::hash of the same text.
		[[nodiscard]] uint64 hash() const noexcept;

		[[nodiscard]] std::string toUTF8() const;
		[[nodiscard]] std::u16string toUTF16() const;
		/// The text in the narrow system code page (UTF-8 on this platform).
		[[nodiscard]] std::string toANSI() const;

		[[nodiscard]] constexpr std::u32string_view view() const noexcept { return m_view; }
		[[nodiscard]] constexpr operator std::u32string_view() const noexcept { return m_view; }

		[[nodiscard]] friend constexpr bool operator==(StringView a, StringView b) noexcept
		{
			return a.m_view == b.m_view;
		}
		// Together with operator==, this lets the compiler derive !=, <, <=, > and >=.
		[[nodiscard]] friend constexpr std::strong_ordering operator<=>(StringView a, StringView b) noexcept
		{
			return a.m_view <=> b.m_view;
		}

	private:
		std::u32string_view m_view;
	};

	/// Writes the text converted to the narrow system code page.
	std::ostream& operator<<(std::ostream& output, StringView text);

	/// Shows the text as UTF-8 in GoogleTest messages.
	void PrintTo(StringView text, std::ostream* output);

	inline namespace Literals
	{
		// The compiler supplies the length, so zeros inside the literal are kept. Literals have
		// static storage, so the view stays valid for the whole run.
		[[nodiscard]] constexpr StringView operator""_sv(const char32* text, std::size_t length) noexcept
		{
			return StringView{ text, length };
		}
	}
}
