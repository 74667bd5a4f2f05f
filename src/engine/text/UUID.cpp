/*
 * Fills sixteen bytes from the kernel's random source, stamps the version and variant bits over
 * them, and prints a UUID as hyphenated hexadecimal.
 */
#include "engine/text/UUID.hpp"
#include <cerrno>
#include <system_error>
#include <sys/random.h>
#include "engine/text/String.hpp"

namespace vlk
{
	namespace
	{
		// std::system_error's own what() appends the text of the error code; this one reads exactly the message.
		class GetrandomError final : public std::system_error
		{
		public:
			explicit GetrandomError(const int error)
				: std::system_error{ error, std::system_category() }
			{}

			[[nodiscard]] const char* what() const noexcept override { return "getrandom failed"; }
		};
	}

	UUID UUID::Generate()
	{
		std::array<uint8, 16> bytes;
		std::size_t filled = 0;
		// getrandom may return fewer bytes than asked: after 10, the next call requests 6 at
		// offset 10.
		while (filled < bytes.size())
		{
			const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
			if (got < 0)
			{
				// A signal interrupted the call; nothing was counted, so the same request is
				// repeated.
				if (errno == EINTR)
				{
					continue;
				}
				throw GetrandomError{ errno };
			}
			filled += std::size_t(got);
		}
		// Replaces only the high nibble: 0xB7 becomes 0x47.
		bytes[6] = uint8((bytes[6] & 0x0F) | 0x40); // version 4
		bytes[8] = uint8((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
		return UUID{ bytes };
	}

	String UUID::str() const
	{
		constexpr char32 digits[] = U"0123456789abcdef";
		String text;
		text.reserve(36);
		for (std::size_t i = 0; i < m_bytes.size(); ++i)
		{
			// 32 digits and these 4 hyphens make the 36 characters reserved.
			if (i == 4 || i == 6 || i == 8 || i == 10)
			{
				text.push_back(U'-');
			}
			text.push_back(digits[m_bytes[i] >> 4]);
			text.push_back(digits[m_bytes[i] & 0x0F]);
		}
		return text;
	}
}
