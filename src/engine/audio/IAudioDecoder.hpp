#pragma once
#include "engine/audio/AudioDecodeFailure.hpp"
#include "engine/audio/AudioFormat.hpp"
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class IReader;
	class Wave;

	/// One audio file format's decoder. Decoders hold no state, so one object serves every call and thread.
	class IAudioDecoder
	{
	public:
		/// The bytes a signature test sees: the file's first bytes, zero-filled up to this size.
		static constexpr int64 HeaderSize = 48;

		virtual ~IAudioDecoder() = default;

		[[nodiscard]] virtual StringView name() const = 0;

		[[nodiscard]] virtual bool matchesSignature(const uint8 (&header)[HeaderSize]) const = 0;

		/// Lower case, without the dot.
		[[nodiscard]] virtual const Array<String>& fileExtensions() const = 0;

		[[nodiscard]] virtual AudioFormat format() const noexcept = 0;

		/// Decodes from the reader's position; the hint is the file's name, possibly empty. The empty wave on
		/// failure.
		[[nodiscard]] virtual Wave decode(IReader& reader, StringView hint) const = 0;

		/// As above, telling why the wave is empty: a decoder that finds the input in its format but is stopped by
		/// something outside it (a SoundFont or a library it needs) sets the cause. By default every failure is the
		/// input's.
		[[nodiscard]] virtual Wave decode(IReader& reader, StringView hint, AudioDecodeFailure& failure) const;

		/// Opens the file or resource and decodes it; the empty wave, without a message, when it does not open.
		[[nodiscard]] virtual Wave decode(StringView path) const;
	};
}
