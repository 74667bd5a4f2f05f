#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <vector>
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// A per-block effect of a bus, run on its two planar channels after the bus has mixed its voices.
	class IMixerFilter
	{
	public:
		virtual ~IMixerFilter() = default;

		virtual void filter(float* const* channels, std::size_t frames, uint32 sampleRate) = 0;

		/// Sets one numbered parameter (0 is the wet amount); called under the mixer lock, so it never runs during
		/// `filter`, and the filter takes it from its next block. Unknown numbers are ignored.
		virtual void setAttribute(uint32 attribute, double value);
	};

	/// The last frames an output or a bus gave, as (left + right) / 2, oldest first.
	struct MixerReadout
	{
		static constexpr std::size_t Frames = 256;

		std::array<float, Frames> samples{};

		/// Where the next frame goes, which is also the oldest frame kept.
		std::size_t next = 0;

		/// Frame k is left[k * stride] and right[k * stride].
		void record(const float* left, const float* right, std::size_t frames, std::size_t stride = 1) noexcept;

		/// Frames already averaged.
		void recordMono(const float* mono, std::size_t frames) noexcept;

		/// The frames oldest first.
		[[nodiscard]] std::array<float, Frames> inOrder() const noexcept;
	};

	/// Something the mixer plays. A voice copies the loop flag and loop point when it starts.
	class MixerSource
	{
	public:
		enum class Kind : uint8
		{
			Wave,
			Stream,
			Bus,
		};

		explicit MixerSource(const Kind kind) noexcept
			: m_kind{ kind }
		{}

		MixerSource(const MixerSource&) = delete;
		MixerSource& operator=(const MixerSource&) = delete;

		virtual ~MixerSource() = default;

		[[nodiscard]] Kind kind() const noexcept { return m_kind; }

		[[nodiscard]] double baseRate() const noexcept { return m_baseRate; }

		void setLooping(const bool looping) noexcept { m_looping = looping; }

		[[nodiscard]] bool isLooping() const noexcept { return m_looping; }

		/// The frame every repeat starts at.
		void setLoopPointFrame(const uint64 frame) noexcept { m_loopPoint = frame; }

		[[nodiscard]] uint64 loopPointFrame() const noexcept { return m_loopPoint; }

		/// The default volume a voice of this source starts with when none is given.
		[[nodiscard]] double defaultVolume() const noexcept { return 1.0; }

	protected:
		double m_baseRate = 44100.0;

	private:
		Kind m_kind;

		bool m_looping = false;

		uint64 m_loopPoint = 0;
	};

	/// Planar frames read in place: neither copied nor owned, so they must outlive every voice of the source.
	class MixerWaveSource final : public MixerSource
	{
	public:
		MixerWaveSource() noexcept
			: MixerSource{ Kind::Wave }
		{}

		/// False for no frames or a rate that is not positive.
		bool load(const float* left, const float* right, uint64 frames, double sampleRate) noexcept;

		[[nodiscard]] const float* left() const noexcept { return m_left; }

		[[nodiscard]] const float* right() const noexcept { return m_right; }

		[[nodiscard]] uint64 frames() const noexcept { return m_frames; }

	private:
		const float* m_left = nullptr;

		const float* m_right = nullptr;

		uint64 m_frames = 0;
	};

	/// One reading of a streamed sound, owned by its voice. Opened on the engine thread; read by the device thread.
	class IMixerStream
	{
	public:
		virtual ~IMixerStream() = default;

		/// Fills up to `frames` planar frames; fewer (0 at the end) when the sound has no more.
		virtual std::size_t getAudio(float* left, float* right, std::size_t frames) = 0;

		[[nodiscard]] virtual bool hasEnded() const = 0;

		virtual void rewind() = 0;

		/// Rewinds, then reads and discards up to the frame; sources that can go straight there override it.
		virtual void seek(uint64 frame);
	};

	/// A sound read while it plays: each voice opens a stream of its own.
	class MixerStreamSource : public MixerSource
	{
	public:
		MixerStreamSource() noexcept
			: MixerSource{ Kind::Stream }
		{}

		/// Null when the sound cannot be read.
		[[nodiscard]] virtual std::unique_ptr<IMixerStream> open() const = 0;

		/// Frames of the sound.
		[[nodiscard]] virtual uint64 frames() const noexcept = 0;
	};

	/// A bus: mixes the voices played on it into its own buffer at the device rate, then runs its filter slots.
	class MixerBusSource final : public MixerSource
	{
	public:
		static constexpr std::size_t FilterSlots = 8;

		static constexpr std::size_t BlockFrames = 256;

		MixerBusSource();

	private:
		friend class Mixer;

		std::vector<float> m_buffer;

		std::array<IMixerFilter*, FilterSlots> m_filters{};

		/// After the filters, before the bus voice's volume.
		MixerReadout m_readout;
	};
}
