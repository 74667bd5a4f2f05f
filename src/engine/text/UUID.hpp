#pragma once
#include <array>
#include "engine/core/Types.hpp"

namespace vlk
{
	class String;

	/// A 128-bit identifier in RFC 4122 byte order.
	class UUID
	{
	public:
		/// The nil UUID (all zero).
		constexpr UUID() noexcept = default;

		explicit constexpr UUID(const std::array<uint8, 16>& bytes) noexcept
			: m_bytes{ bytes }
		{}

		/// A random (version 4) UUID from the system's random source. Throws a std::system_error whose what() is
		/// exactly "getrandom failed" (the errno in its code()) when the system gives no random bytes.
		[[nodiscard]] static UUID Generate();

		/// The 36-character lower-case form: 8-4-4-4-12 hexadecimal digits.
		[[nodiscard]] String str() const;

		[[nodiscard]] constexpr const std::array<uint8, 16>& bytes() const noexcept { return m_bytes; }

		[[nodiscard]] constexpr bool isNil() const noexcept { return m_bytes == std::array<uint8, 16>{}; }

		[[nodiscard]] friend constexpr bool operator==(const UUID&, const UUID&) noexcept = default;

	private:
		std::array<uint8, 16> m_bytes{};
	};
}
