#pragma once
#include <cstddef>
#include <memory>
#include "engine/core/Optional.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	namespace detail
	{
		struct JSONDetail;
	}

	/// A JSON document or a member of one. Objects keep their keys sorted by their UTF-8 bytes.
	///
	/// Failed loads and access through an invalid JSON give an invalid JSON instead of an exception. A member
	/// (from operator[]) remembers its document and its key path and finds its value again on every use: once
	/// the document is gone, its key removed or its parent no longer an object, it reads as invalid. Copies
	/// share one document.
	class JSON
	{
	public:
		/// A valid null value.
		JSON();
		JSON(const JSON& other);
		/// The source is left a valid null value.
		JSON(JSON&& other) noexcept;
		JSON& operator=(const JSON& other);
		JSON& operator=(JSON&& other) noexcept;
		~JSON();

		/// Reads and parses a text file (any of the text reader's encodings). When it does not open: an invalid
		/// JSON, or with `allowExceptions` an Error.
		[[nodiscard]] static JSON Load(StringView path, bool allowExceptions = false);

		/// Parses text (no comments, nesting up to 512 levels). Malformed text gives an invalid JSON, or with
		/// `allowExceptions` an Error "JSON::Parse(): " + the reason.
		[[nodiscard]] static JSON Parse(StringView text, bool allowExceptions = false);

		/// The member of an object. Throws Error when the value is not an object or has no such key.
		[[nodiscard]] JSON operator[](StringView key) const;

		/// The member of an object, created (null) when missing; a null value becomes an object first.
		[[nodiscard]] JSON operator[](StringView key);

		[[nodiscard]] bool hasElement(StringView key) const;

		/// Removes a member of an object; true when it was there.
		bool remove(StringView key);

		/// Replaces the value by a floating-point number.
		JSON& operator=(double value);

		/// Replaces the value by a string.
		JSON& operator=(StringView value);

		/// The value as a number (double or String); none for another kind or an invalid JSON.
		template <class Type>
		[[nodiscard]] Optional<Type> getOpt() const;

		/// The text, indented by `indentCount` `indentChar`s per level; "" for an invalid JSON. A string that is
		/// not valid Unicode (a surrogate code point) throws nlohmann's type error.
		[[nodiscard]] String format(char32 indentChar = U' ', std::size_t indentCount = 2) const;

		/// Writes format(' ', 2) as UTF-8 with a byte order mark and CR LF line ends. A regular file is
		/// replaced whole through a temporary in its folder, so a failure leaves the old file as it was.
		/// False for an invalid JSON, an unencodable string, or any failure to write.
		bool save(StringView path) const;

		[[nodiscard]] bool isValid() const noexcept;

		[[nodiscard]] explicit operator bool() const noexcept { return isValid(); }

	private:
		JSON(std::shared_ptr<detail::JSONDetail> detail, bool isValid) noexcept;

		[[nodiscard]] static JSON Invalid();

		std::shared_ptr<detail::JSONDetail> m_detail;
		bool m_isValid = true;
	};

	template <>
	[[nodiscard]] Optional<double> JSON::getOpt<double>() const;

	template <>
	[[nodiscard]] Optional<String> JSON::getOpt<String>() const;

	/// Appends format(' ', 2).
	void FormatValueInto(FormatBuffer& buffer, const JSON& value);
}
