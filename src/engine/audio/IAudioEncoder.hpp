#pragma once
#include "engine/core/Array.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class ByteBuffer;
	class IWriter;
	class Wave;

	/// One audio file format's encoder; stateless like the decoders.
	class IAudioEncoder
	{
	public:
		virtual ~IAudioEncoder() = default;

		[[nodiscard]] virtual StringView name() const = 0;

		/// Lower case, without the dot.
		[[nodiscard]] virtual const Array<String>& fileExtensions() const = 0;

		/// Writes the file at `path`, replacing it through a synced temporary, so that a failure (a full disk) leaves
		/// the old file whole. Refusals are decided before anything is written.
		virtual bool save(const Wave& wave, StringView path) const = 0;

		/// The whole file in memory; empty on failure.
		[[nodiscard]] virtual ByteBuffer encode(const Wave& wave) const = 0;

		/// Writes at the writer's position; false when it is closed, the wave is refused or a write fails.
		virtual bool encode(const Wave& wave, IWriter& writer) const = 0;
	};
}
