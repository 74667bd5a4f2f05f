#pragma once
#include "engine/audio/AudioFormat.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class Wave;

	namespace detail
	{
		/// The file or embedded resource decoded through the decoder component: the format picks the decoder, or
		/// with `Unspecified` (or a format no decoder reports) the first bytes and then the extension do. The empty
		/// wave, without a message, when the path does not open.
		[[nodiscard]] Wave DecodeAudioFile(StringView path, AudioFormat format);

		/// The format by the first 48 bytes alone; `Unknown` when the path does not open or nothing matches.
		[[nodiscard]] AudioFormat DetectAudioFileFormat(StringView path);

		/// Whether the path names an existing regular file or embedded resource; checked before a reader opens it,
		/// since a reader logs what it cannot open.
		[[nodiscard]] bool IsAudioPathReadable(StringView path) noexcept;
	}
}
