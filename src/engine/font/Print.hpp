#pragma once
#include <memory>
#include <utility>
#include "engine/text/Format.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	/// The line of a `Print << a << b;` statement: values are formatted into it, and it is written to the print
	/// overlay as one line when the buffer dies.
	class PrintBuffer
	{
	public:
		PrintBuffer();

		PrintBuffer(PrintBuffer&& other) noexcept;

		PrintBuffer(const PrintBuffer&) = delete;
		PrintBuffer& operator=(const PrintBuffer&) = delete;
		PrintBuffer& operator=(PrintBuffer&&) = delete;

		/// Writes the collected line, unless it was moved away.
		~PrintBuffer();

		template <class Type>
		PrintBuffer& operator<<(const Type& value) &
		{
			FormatValueInto(*formatData, value);
			return *this;
		}

		template <class Type>
		PrintBuffer&& operator<<(const Type& value) &&
		{
			FormatValueInto(*formatData, value);
			return std::move(*this);
		}

		/// The text so far and the decimal places of floating-point values (5).
		std::unique_ptr<FormatBuffer> formatData;
	};

	/// The type of `Print`: each `<<` on it starts one line.
	struct Print_impl
	{
		template <class Type>
		PrintBuffer operator<<(const Type& value) const
		{
			PrintBuffer buffer;
			buffer << value;
			return buffer;
		}
	};

	/// `Print::Write` and `Print::WriteLine`; the object `Print` below hides the class name elsewhere.
	class Print
	{
	public:
		/// Appends to the open line; every line feed starts a new line.
		static void Write(const String& text);

		/// As Write, then ends the line.
		static void WriteLine(const String& text);
	};

	/// `Print << value << ...;` writes one line to the print overlay.
	inline constexpr Print_impl Print{};

	/// Removes every printed line and every queued text.
	void ClearPrint();
}
