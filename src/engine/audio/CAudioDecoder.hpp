// velkor: internal
#pragma once
#include "engine/audio/IVelkorAudioDecoder.hpp"

namespace vlk
{
	class CAudioDecoder : public IVelkorAudioDecoder
	{
	public:
		CAudioDecoder() = default;
		CAudioDecoder(const CAudioDecoder&) = delete;
		CAudioDecoder& operator=(const CAudioDecoder&) = delete;

		/// Destroys the decoders in list order.
		~CAudioDecoder() override;

		void init() override;

		[[nodiscard]] AudioFormat detectFormat(IReader& reader) const override;

		[[nodiscard]] Wave decodeWith(IReader& reader, StringView name) const override;

		[[nodiscard]] Wave decode(IReader& reader, StringView hint, AudioFormat format) const override;

		[[nodiscard]] Wave decode(
			IReader& reader, StringView hint, AudioFormat format, AudioDecodeFailure& failure) const override;

		bool add(std::unique_ptr<IAudioDecoder>& decoder) override;

		void remove(StringView name) override;

		[[nodiscard]] const DecoderList& decoders() const noexcept override { return m_decoders; }

		/// The decoder that decode() would run; null when none fits.
		[[nodiscard]] const IAudioDecoder* choose(IReader& reader, StringView hint, AudioFormat format) const;

	private:
		DecoderList m_decoders;
	};

	namespace detail
	{
		/// The first 48 bytes without moving the reader, zero-filled; false when the reader is closed, cannot peek
		/// or holds fewer than 16 bytes.
		[[nodiscard]] bool PeekAudioHeader(IReader& reader, uint8 (&header)[IAudioDecoder::HeaderSize]);
	}
}
