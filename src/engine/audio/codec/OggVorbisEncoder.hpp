#pragma once
#include "engine/audio/IAudioEncoder.hpp"

namespace vlk
{
	/// Ogg Vorbis output ("ogg"): one stereo stream at the wave's rate, VBR quality 0.6, ENCODER=Velkor. An empty wave
	/// or a rate libvorbis refuses fails before a file is opened; a short write fails.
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
