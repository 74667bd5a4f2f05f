// velkor: internal
#pragma once
// The string factory through which the script compiler turns literals into String constants: one for the process,
// shared by every script engine and module; each distinct text is decoded once and counted, and goes when the
// last constant handed out for it is released.
#include <angelscript.h>
#include <unordered_map>
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace AngelScript
{
	class CStdStringFactory final : public asIStringFactory
	{
	public:
		/// The process's factory, made on first use and never destroyed.
		[[nodiscard]] static CStdStringFactory& Get();

		/// The cached String of the UTF-8 text (invalid bytes become U+FFFD), one count more.
		const void* GetStringConstant(const char* data, asUINT length) override;

		/// One count less; -1 for null or a constant this factory did not hand out.
		int ReleaseStringConstant(const void* str) override;

		/// The constant as UTF-8, without a terminator: its byte count into `length`, its bytes into `data`.
		int GetRawStringData(const void* str, char* data, asUINT* length) const override;

		/// How many constants of the text are out (0 when it has no entry).
		[[nodiscard]] vlk::int32 referenceCount(vlk::StringView text) const;

	private:
		CStdStringFactory() = default;

		~CStdStringFactory() override = default;

		struct Hash
		{
			[[nodiscard]] std::size_t operator()(const vlk::String& text) const noexcept
			{
				return static_cast<std::size_t>(text.hash());
			}
		};

		std::unordered_map<vlk::String, vlk::int32, Hash> m_constants;
	};
}
