/*
 * Defines how Error takes its message, by move or by copy, and the type name each class reports, a
 * literal whose view outlives the exception object.
 */
#include "engine/core/Error.hpp"

namespace vlk
{
	Error::Error(String&& message) noexcept
		: m_what{ std::move(message) }
	{}

	Error::Error(const String& message)
		: m_what{ message }
	{}

	Error::Error(const char32* message)
		: m_what{ message }
	{}

	Error::~Error() = default;

	StringView Error::type() const noexcept
	{
		return U"Error";
	}

	StringView EngineError::type() const noexcept
	{
		return U"EngineError";
	}

	StringView ParseError::type() const noexcept
	{
		return U"ParseError";
	}

	StringView NotImplementedError::type() const noexcept
	{
		return U"NotImplementedError";
	}
}
