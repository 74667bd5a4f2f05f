#pragma once
#include <cstddef>
#include "engine/audio/AudioFormat.hpp"
#include "engine/audio/GMInstrument.hpp"
#include "engine/audio/WaveSample.hpp"
#include "engine/core/Array.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/Types.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	/// A sound held in memory: stereo float frames and the rate they play at. The empty wave (no frames,
	/// 44100 Hz) is how every decoder and renderer reports failure.
	class Wave
	{
	public:
		using value_type = WaveSample;
		using size_type = std::size_t;
		using iterator = Array<WaveSample>::iterator;
		using const_iterator = Array<WaveSample>::const_iterator;

		/// Known rates; nothing clamps a rate to them.
		static constexpr uint32 MinSampleRate = 4000;
		static constexpr uint32 DefaultSampleRate = 44100;
		static constexpr uint32 MaxSampleRate = 192000;

		Wave() = default;

		/// `count` silent frames.
		explicit Wave(size_type count, uint32 sampleRate = DefaultSampleRate);

		Wave(size_type count, const WaveSample& sample, uint32 sampleRate = DefaultSampleRate);

		/// The frames of `duration` at the rate (truncated; 0 for a duration of 0 or less). NaN, infinity and
		/// counts past max_size() throw std::length_error.
		explicit Wave(const Duration& duration, uint32 sampleRate = DefaultSampleRate);

		Wave(const Duration& duration, const WaveSample& sample, uint32 sampleRate = DefaultSampleRate);

		explicit Wave(Array<WaveSample> samples, uint32 sampleRate = DefaultSampleRate) noexcept;

		/// The file or embedded resource decoded through the decoder component; the empty wave when it does not
		/// open or decode. Never throws.
		explicit Wave(StringView path, AudioFormat format = AudioFormat::Unspecified);

		/// One note of the instrument held for `duration`, then released for one second, rendered by the SoundFont
		/// component at its rate; the empty wave when the SoundFont is not ready.
		Wave(GMInstrument instrument, uint8 key, const Duration& duration, double velocity = 1.0,
			uint32 sampleRate = DefaultSampleRate);

		Wave(GMInstrument instrument, uint8 key, const Duration& noteOn, const Duration& release, double velocity = 1.0,
			uint32 sampleRate = DefaultSampleRate);

		Wave(const Wave&) = default;
		Wave(Wave&&) noexcept = default;
		Wave& operator=(const Wave&) = default;

		/// Frees this wave's frames and takes the other's (a self-move keeps them); the rate is copied either way.
		Wave& operator=(Wave&& other) noexcept;

		/// The frames become `samples`; the rate stays.
		Wave& operator=(const Array<WaveSample>& samples);

		/// Copies the other wave's frames and keeps this wave's rate.
		void assign(const Wave& other);

		void assign(const Array<WaveSample>& samples);

		[[nodiscard]] uint32 sampleRate() const noexcept { return m_sampleRate; }

		/// Any rate is stored, 0 included.
		void setSampleRate(const uint32 sampleRate) noexcept { m_sampleRate = sampleRate; }

		[[nodiscard]] size_type samples() const noexcept { return m_samples.size(); }

		[[nodiscard]] size_type lengthSample() const noexcept { return m_samples.size(); }

		/// Frames / rate: infinite for frames at rate 0, NaN for none at rate 0.
		[[nodiscard]] double lengthSec() const noexcept
		{
			return static_cast<double>(m_samples.size()) / static_cast<double>(m_sampleRate);
		}

		// The frames as a sequence.
		[[nodiscard]] WaveSample& at(size_type index) { return m_samples.at(index); }
		[[nodiscard]] const WaveSample& at(size_type index) const { return m_samples.at(index); }
		[[nodiscard]] WaveSample& operator[](size_type index) noexcept { return m_samples[index]; }
		[[nodiscard]] const WaveSample& operator[](size_type index) const noexcept { return m_samples[index]; }
		[[nodiscard]] WaveSample& front() noexcept { return m_samples.front(); }
		[[nodiscard]] const WaveSample& front() const noexcept { return m_samples.front(); }
		[[nodiscard]] WaveSample& back() noexcept { return m_samples.back(); }
		[[nodiscard]] const WaveSample& back() const noexcept { return m_samples.back(); }
		[[nodiscard]] WaveSample* data() noexcept { return m_samples.data(); }
		[[nodiscard]] const WaveSample* data() const noexcept { return m_samples.data(); }
		[[nodiscard]] iterator begin() noexcept { return m_samples.begin(); }
		[[nodiscard]] iterator end() noexcept { return m_samples.end(); }
		[[nodiscard]] const_iterator begin() const noexcept { return m_samples.begin(); }
		[[nodiscard]] const_iterator end() const noexcept { return m_samples.end(); }

		void push_front(const WaveSample& sample) { m_samples.push_front(sample); }
		void push_back(const WaveSample& sample) { m_samples.push_back(sample); }
		void pop_front() { m_samples.pop_front(); }
		/// Removes the first min(count, size()) frames.
		void pop_front_N(size_type count) { m_samples.pop_front_N(count); }
		void pop_back() noexcept { m_samples.pop_back(); }
		void pop_back_N(size_type count) noexcept { m_samples.pop_back_N(count); }

		Wave& operator<<(const WaveSample& sample)
		{
			m_samples.push_back(sample);
			return *this;
		}

		[[nodiscard]] bool empty() const noexcept { return m_samples.empty(); }
		[[nodiscard]] bool isEmpty() const noexcept { return m_samples.empty(); }
		[[nodiscard]] explicit operator bool() const noexcept { return !m_samples.empty(); }
		[[nodiscard]] size_type size() const noexcept { return m_samples.size(); }
		[[nodiscard]] size_type size_bytes() const noexcept { return (m_samples.size() * sizeof(WaveSample)); }

		/// 2^61 - 1; the storage below refuses counts far below it, all beyond any memory.
		[[nodiscard]] static constexpr size_type max_size() noexcept { return 2305843009213693951ull; }

		/// More than max_size() throws std::length_error.
		void reserve(size_type count);
		[[nodiscard]] size_type capacity() const noexcept { return m_samples.capacity(); }
		void shrink_to_fit() { m_samples.shrink_to_fit(); }
		/// Keeps the capacity and the rate.
		void clear() noexcept { m_samples.clear(); }
		/// Frees the storage.
		void release() noexcept { m_samples.release(); }

		/// Every frame becomes silent; the count stays.
		void fillZero() noexcept;

		[[nodiscard]] const Array<WaveSample>& asArray() const noexcept { return m_samples; }

		/// Exchanges left and right in every frame.
		Wave& swapLR() noexcept;

		/// Of a run of two or more silent frames at the start (both channels == 0, so -0.0 is silent and NaN is
		/// not), keeps only the last.
		Wave& removeSilenceFromBeginning();

		/// The same at the end, keeping the run's first frame.
		Wave& removeSilenceFromEnd() noexcept;

		/// With m = min(count, size()) and c = 1/m, frame i (i < m) is multiplied by i × c, in single precision.
		Wave& fadeIn(size_type count) noexcept;

		/// The mirror image: the frame i places before the end is multiplied by i × c.
		Wave& fadeOut(size_type count) noexcept;

		/// Reorders the 2N floats in place from interleaved (L0 R0 L1 R1 ...) to planar (all left values, then all
		/// right values), with constant extra memory; the frame count and the rate stay.
		void deinterleave() noexcept;

		/// False for an empty wave or when no encoder fits; `Unspecified` picks the encoder by the extension.
		/// Refusals are decided before anything is written; the file is replaced through a synced temporary, so a
		/// failed write (a full disk, logged with its reason) leaves the old file whole.
		bool save(StringView path, AudioFormat format = AudioFormat::Unspecified) const;

		/// Asks for a path in a save dialog, then save(path). An empty wave logs and opens no dialog.
		bool saveWithDialog() const;

		[[nodiscard]] friend bool operator==(const Wave&, const Wave&) = default;

	private:
		Array<WaveSample> m_samples;

		uint32 m_sampleRate = DefaultSampleRate;
	};

	namespace detail
	{
		/// The frame count of a duration at a rate: d × rate truncated, 0 for d <= 0; NaN, infinity and counts
		/// past Wave::max_size() throw std::length_error.
		[[nodiscard]] std::size_t DurationToSampleCount(const Duration& duration, uint32 sampleRate);
	}
}
