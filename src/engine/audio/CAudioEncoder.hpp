// velkor: internal
#pragma once
#include "engine/audio/IVelkorAudioEncoder.hpp"

namespace vlk
{
	// Owns the encoders through its list and cannot be copied. Call init before looking up the
	// built-in encoders, since a new object starts with an empty list.
	class CAudioEncoder : public IVelkorAudioEncoder
	{
	public:
		CAudioEncoder() = default;
		CAudioEncoder(const CAudioEncoder&) = delete;
		CAudioEncoder& operator=(const CAudioEncoder&) = delete;

		/// Destroys the encoders in list order.
		~CAudioEncoder() override;

		void init() override;

		[[nodiscard]] String encoderNameFor(StringView extension) const override;

		bool save(const Wave& wave, StringView encoderName, StringView path) const override;

		[[nodiscard]] ByteBuffer encode(const Wave& wave, StringView encoderName) const override;

		bool encode(const Wave& wave, StringView encoderName, IWriter& writer) const override;

		bool add(std::unique_ptr<IAudioEncoder>& encoder) override;

		void remove(StringView name) override;

		[[nodiscard]] const EncoderList& encoders() const noexcept override { return m_encoders; }

		// Null when no encoder has this name. The pointer is borrowed from the list, so don't keep
		// it past the encoder's removal.
		[[nodiscard]] const IAudioEncoder* find(StringView name) const noexcept;

	private:
		EncoderList m_encoders;
	};
}
