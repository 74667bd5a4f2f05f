/*
 * Keeps an ordered list of audio encoders and forwards each save or encode to the one found by
 * name. A caller that has only a file extension first asks encoderNameFor for the name, then
 * passes that name on. An unknown name is not an exception here: it yields false or an empty
 * buffer.
 */
#include "engine/audio/CAudioEncoder.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/codec/OggVorbisEncoder.hpp"
#include "engine/audio/codec/WAVEEncoder.hpp"
#include "engine/audio/detail/CodecList.hpp"
#include "engine/fs/ByteBuffer.hpp"

namespace vlk
{
	CAudioEncoder::~CAudioEncoder()
	{
		detail::DestroyCodecsInOrder(m_encoders);
	}

	void CAudioEncoder::init()
	{
		m_encoders.push_back(std::make_unique<WAVEEncoder>());
		m_encoders.push_back(std::make_unique<OggVorbisEncoder>());
	}

	// An empty result stands for both an empty extension and one that no encoder claims.
	String CAudioEncoder::encoderNameFor(const StringView extension) const
	{
		if (extension.isEmpty())
		{
			return {};
		}
		if (const IAudioEncoder* encoder = detail::FindCodecByExtension(m_encoders, extension))
		{
			return String{ encoder->name() };
		}
		return {};
	}

	const IAudioEncoder* CAudioEncoder::find(const StringView name) const noexcept
	{
		return detail::FindCodecByName(m_encoders, name);
	}

	// The null check short-circuits, so with an unknown name the path is never handed to an
	// encoder.
	bool CAudioEncoder::save(const Wave& wave, const StringView encoderName, const StringView path) const
	{
		const IAudioEncoder* encoder = find(encoderName);
		return (encoder && encoder->save(wave, path));
	}

	ByteBuffer CAudioEncoder::encode(const Wave& wave, const StringView encoderName) const
	{
		if (const IAudioEncoder* encoder = find(encoderName))
		{
			return encoder->encode(wave);
		}
		return {};
	}

	bool CAudioEncoder::encode(const Wave& wave, const StringView encoderName, IWriter& writer) const
	{
		const IAudioEncoder* encoder = find(encoderName);
		return (encoder && encoder->encode(wave, writer));
	}

	bool CAudioEncoder::add(std::unique_ptr<IAudioEncoder>& encoder)
	{
		return detail::AddCodec(m_encoders, encoder);
	}

	void CAudioEncoder::remove(const StringView name)
	{
		detail::RemoveCodec(m_encoders, name);
	}
}
