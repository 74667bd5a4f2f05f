#pragma once
#include "engine/audio/IAudioEncoder.hpp"

namespace vlk
{
	/// Ogg Vorbis output ("ogg"). Writing waits for its own work: every form fails before a file is opened.
	class OggVorbisEncoder : public IAudioEncoder
	{
	public:
		[[nodiscard]] StringView name() const override;
		[[nodiscard]] const Array<String>& fileExtensions() const override;
		bool save(const Wave& wave, StringView path) const override;
		[[nodiscard]] ByteBuffer encode(const Wave& wave) const override;
		bool encode(const Wave& wave, IWriter& writer) const override;
	};
}
