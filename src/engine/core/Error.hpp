#pragma once
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	/// The engine's exception: a message and a type name. Deliberately not derived from std::exception.
	/// Its printed form is "[" + type() + "] " + message.
	class Error
	{
	public:
		Error() = default;
		explicit Error(String&& message) noexcept;
		explicit Error(const String& message);
		explicit Error(const char32* message);
		Error(const Error&) = default;
		Error(Error&&) noexcept = default;
		Error& operator=(const Error&) = default;
		Error& operator=(Error&&) noexcept = default;
		virtual ~Error();

		/// The message.
		[[nodiscard]] const String& what() const noexcept { return m_what; }

		/// "Error", or the subclass's name.
		[[nodiscard]] virtual StringView type() const noexcept;

	protected:
		String m_what;
	};

	/// A platform or start-up failure of an engine component.
	class EngineError : public Error
	{
	public:
		using Error::Error;
		[[nodiscard]] StringView type() const noexcept override;
	};

	/// Text that could not be parsed.
	class ParseError : public Error
	{
	public:
		using Error::Error;
		[[nodiscard]] StringView type() const noexcept override;
	};

	/// A requested feature that is not available.
	class NotImplementedError : public Error
	{
	public:
		using Error::Error;
		[[nodiscard]] StringView type() const noexcept override;
	};
}
