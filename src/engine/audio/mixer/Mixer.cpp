// The mixer's state and its render: voice slots named by handles, voice groups, the faders, and the block loop that
// the SDL device thread (or an offline caller) runs through `render` under the one mixer lock. Positions are 32.32
// fixed-point source frames and time is frames rendered, so a render is repeatable to the bit; the SSE2 and AVX2
// paths do the one-frame operations in the same order. The render path allocates nothing of its own (its scratch
// comes with the mixer) and opens no stream: `play` does that on the caller's thread, outside the lock.
#include "engine/audio/mixer/Mixer.hpp"
#include <algorithm>
#include <cstring>
#include <cmath>
#include <limits>
#include <numbers>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include "engine/audio/mixer/MixInteriorAVX2.hpp"
#include "engine/audio/output/IMixerOutput.hpp"

namespace vlk::detail
{
	namespace
	{
		constexpr uint64 NoTime = std::numeric_limits<uint64>::max();

		constexpr uint64 RampFrames = 64;

		constexpr double FixedOne = 4294967296.0;

		constexpr uint64 FractionMask = 0xFFFF'FFFFull;

		// At most 1024 source frames per output frame, so no speed overflows the 32.32 position.
		constexpr double MaxStep = 1024.0 * FixedOne;

		constexpr uint32 SlotBits = 10;

		constexpr uint32 GenerationMask = 0x1F'FFFFu;

		constexpr std::size_t WindowFrames = 4096;

		[[nodiscard]] double FiniteOrZero(const double value) noexcept
		{
			return std::isfinite(value) ? value : 0.0;
		}

		[[nodiscard]] double FarGain(const double pan) noexcept
		{
			const double p = std::abs(pan);
			return (1.0 <= p) ? 0.0 : std::cos(p * (std::numbers::pi / 2.0));
		}

		// Identity up to 0.75, then a tanh knee that approaches 1 and never passes it.
		[[nodiscard]] float ClipWithRoundOff(const float x) noexcept
		{
			if (!std::isfinite(x))
			{
				return 0.0f;
			}
			const float a = std::abs(x);
			if (a <= 0.75f)
			{
				return x;
			}
			const float y = std::min(0.75f + 0.25f * std::tanh((a - 0.75f) * 4.0f), 1.0f);
			return (x < 0.0f) ? -y : y;
		}

		[[nodiscard]] float Fraction(const uint64 position) noexcept
		{
			return static_cast<float>(position & FractionMask) * (1.0f / 4294967296.0f);
		}

		[[nodiscard]] uint64 StepAt(const double step0, const double dstep, const std::size_t k) noexcept
		{
			return static_cast<uint64>(std::min(step0 + dstep * static_cast<double>(k), MaxStep));
		}

		// How many of the next `most` frames at a constant step have a source index below `limit`.
		[[nodiscard]] std::size_t FramesBelow(
			const uint64 position, const uint64 step, const uint64 limit, const std::size_t most) noexcept
		{
			const uint64 end = std::min<uint64>(limit, 0xFFFF'FFFFull) << 32;
			if (end <= position)
			{
				return 0;
			}
			if (step == 0)
			{
				return most;
			}
			return static_cast<std::size_t>(std::min<uint64>((end - position - 1) / step + 1, most));
		}

		[[nodiscard]] float Lerp(const float a, const float b, const float frac) noexcept
		{
			return a + (b - a) * frac;
		}

		[[nodiscard]] bool IsNegativeZero(const double x) noexcept
		{
			return (x == 0.0) && std::signbit(x);
		}

		// out[k] += float(in[k] * gain), as one frame at a time computes it.
		void AddScaled(float* out, const float* in, const double gain, const std::size_t frames) noexcept
		{
			std::size_t k = 0;
#if defined(__SSE2__)
			const __m128d gains = _mm_set1_pd(gain);
			for (; k + 4 <= frames; k += 4)
			{
				const __m128 x = _mm_loadu_ps(in + k);
				const __m128d low = _mm_mul_pd(_mm_cvtps_pd(x), gains);
				const __m128d high = _mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(x, x)), gains);
				_mm_storeu_ps(
					out + k, _mm_add_ps(_mm_loadu_ps(out + k), _mm_movelh_ps(_mm_cvtpd_ps(low), _mm_cvtpd_ps(high))));
			}
#endif
			for (; k < frames; ++k)
			{
				out[k] += static_cast<float>(in[k] * gain);
			}
		}
	}

	// The two channel gains of a segment, stepped once per mixed frame.
	struct Mixer::Gains
	{
		double left = 0.0;
		double right = 0.0;
		double dLeft = 0.0;
		double dRight = 0.0;

		// One frame between source frames a and b at `frac`, added to the outputs.
		void mix(const float al, const float ar, const float bl, const float br, const float frac, float& outLeft,
			float& outRight) noexcept
		{
			outLeft += static_cast<float>(Lerp(al, bl, frac) * left);
			outRight += static_cast<float>(Lerp(ar, br, frac) * right);
			left += dLeft;
			right += dRight;
		}
	};

	uint64 Mixer::MixInterior(const float* sourceLeft, const float* sourceRight, const uint64 base,
		const std::size_t readable, uint64 position, const uint64 step, const std::size_t frames, Gains& gains,
		float* left, float* right) noexcept
	{
		std::size_t k = 0;
		// Steady gains stay as they are frame after frame (a negative zero would not: adding 0 makes it positive).
		const bool steady = (gains.dLeft == 0.0) && (gains.dRight == 0.0) && !IsNegativeZero(gains.left) &&
			!IsNegativeZero(gains.right);
		if ((8 <= frames) && HasMixAVX2())
		{
			MixRunGains run{ gains.left, gains.right, gains.dLeft, gains.dRight, steady };
			k = MixInteriorAVX2(sourceLeft, sourceRight, base, readable, position, step, frames, run, left, right);
			gains.left = run.left;
			gains.right = run.right;
		}
#if defined(__SSE2__)
		// Four frames at a time, with the same operations in the same order as one frame at a time, so the result is
		// bit for bit that of the single-frame form.
		const auto pairs = [](const float* source, const std::size_t first, const std::size_t second) {
			const __m128 both = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(source + first));
			return _mm_loadh_pi(both, reinterpret_cast<const __m64*>(source + second));
		};
		const auto lerp = [](const __m128 frames01, const __m128 frames23, const __m128 frac) {
			const __m128 a = _mm_shuffle_ps(frames01, frames23, _MM_SHUFFLE(2, 0, 2, 0));
			const __m128 b = _mm_shuffle_ps(frames01, frames23, _MM_SHUFFLE(3, 1, 3, 1));
			return _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), frac));
		};
		const auto add = [](float* out, const __m128 x, const __m128d gain01, const __m128d gain23) {
			const __m128d low = _mm_mul_pd(_mm_cvtps_pd(x), gain01);
			const __m128d high = _mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(x, x)), gain23);
			_mm_storeu_ps(out, _mm_add_ps(_mm_loadu_ps(out), _mm_movelh_ps(_mm_cvtpd_ps(low), _mm_cvtpd_ps(high))));
		};
		__m128d gain = _mm_setr_pd(gains.left, gains.right);
		const __m128d dGain = _mm_setr_pd(gains.dLeft, gains.dRight);
		// The fractions of four frames as unsigned 32-bit lanes, converted exactly as one frame's: the two 16-bit
		// halves convert exactly, and their sum is rounded once.
		const auto low32 = [](const uint64 x) { return static_cast<int>(static_cast<uint32>(x)); };
		__m128i fraction = _mm_setr_epi32(
			low32(position), low32(position + step), low32(position + 2 * step), low32(position + 3 * step));
		const __m128i fractionStep = _mm_set1_epi32(low32(4 * step));
		const __m128i lowHalf = _mm_set1_epi32(0xFFFF);
		for (; k + 4 <= frames; k += 4)
		{
			std::size_t at[4];
			for (std::size_t& index : at)
			{
				index = static_cast<std::size_t>((position >> 32) - base);
				position += step;
			}
			// As the eight-frame loop does, a kilobyte ahead.
			const std::size_t ahead = std::min<std::size_t>(at[0] + 256, readable - 1);
			__builtin_prefetch(sourceLeft + ahead, 0, 3);
			__builtin_prefetch(sourceRight + ahead, 0, 3);
			const __m128 whole =
				_mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(_mm_srli_epi32(fraction, 16)), _mm_set1_ps(65536.0f)),
					_mm_cvtepi32_ps(_mm_and_si128(fraction, lowHalf)));
			const __m128 frac = _mm_mul_ps(whole, _mm_set1_ps(1.0f / 4294967296.0f));
			fraction = _mm_add_epi32(fraction, fractionStep);
			const __m128 l = lerp(pairs(sourceLeft, at[0], at[1]), pairs(sourceLeft, at[2], at[3]), frac);
			const __m128 r = lerp(pairs(sourceRight, at[0], at[1]), pairs(sourceRight, at[2], at[3]), frac);
			if (steady)
			{
				add(left + k, l, _mm_unpacklo_pd(gain, gain), _mm_unpacklo_pd(gain, gain));
				add(right + k, r, _mm_unpackhi_pd(gain, gain), _mm_unpackhi_pd(gain, gain));
				continue;
			}
			const __m128d g0 = gain;
			const __m128d g1 = _mm_add_pd(g0, dGain);
			const __m128d g2 = _mm_add_pd(g1, dGain);
			const __m128d g3 = _mm_add_pd(g2, dGain);
			gain = _mm_add_pd(g3, dGain);
			add(left + k, l, _mm_unpacklo_pd(g0, g1), _mm_unpacklo_pd(g2, g3));
			add(right + k, r, _mm_unpackhi_pd(g0, g1), _mm_unpackhi_pd(g2, g3));
		}
		_mm_storel_pd(&gains.left, gain);
		_mm_storeh_pd(&gains.right, gain);
#endif
		for (; k < frames; ++k)
		{
			const auto at = static_cast<std::size_t>((position >> 32) - base);
			gains.mix(sourceLeft[at], sourceRight[at], sourceLeft[at + 1], sourceRight[at + 1], Fraction(position),
				left[k], right[k]);
			position += step;
		}
		return position;
	}

	struct Mixer::Voice
	{
		MixerSource* source = nullptr;
		uint32 generation = 1;
		uint32 bus = 0;
		bool used = false;
		bool paused = false;
		bool looping = false;
		bool audible = false;
		uint64 loopPoint = 0;

		// Source frames in 32.32 fixed point.
		uint64 position = 0;
		uint64 advanced = 0;
		uint32 loopCount = 0;

		double ratio = 1.0;
		double volume = 1.0;
		double pan = 0.0;
		double speed = 1.0;
		double farPan = 0.0;
		double farGain = 1.0;
		Fader volumeFader;
		Fader panFader;
		Fader speedFader;

		uint64 pauseAt = NoTime;
		uint64 stopAt = NoTime;

		// A streamed voice's reading and the window of frames around its position.
		std::unique_ptr<IMixerStream> stream;
		std::vector<float> window;
		uint64 windowStart = 0;
		std::size_t windowCount = 0;
		float loopLeft = 0.0f;
		float loopRight = 0.0f;
	};

	double Mixer::Fader::at(const uint64 t) const noexcept
	{
		if (!active || (end <= t))
		{
			return to;
		}
		if (t <= start)
		{
			return from;
		}
		return from + (to - from) * (static_cast<double>(t - start) / static_cast<double>(end - start));
	}

	uint64 Mixer::SourceFrames(const MixerSource& source) noexcept
	{
		switch (source.kind())
		{
		case MixerSource::Kind::Wave:
			return static_cast<const MixerWaveSource&>(source).frames();
		case MixerSource::Kind::Stream:
			return static_cast<const MixerStreamSource&>(source).frames();
		default:
			return 0;
		}
	}

	Mixer::Mixer(const uint32 sampleRate)
		: m_sampleRate{ (sampleRate == 0) ? 48000u : sampleRate },
		  m_voices{ std::make_unique<Voice[]>(VoiceSlots) },
		  m_order(VoiceSlots),
		  m_master(MixerBusSource::BlockFrames * 2)
	{
		for (Group& group : m_groups)
		{
			group.members.reserve(VoiceSlots);
		}
	}

	Mixer::~Mixer()
	{
		detachOutput();
	}

	void Mixer::attachOutput(std::unique_ptr<IMixerOutput> output)
	{
		detachOutput();
		m_output = std::move(output);
	}

	void Mixer::detachOutput()
	{
		// Stopped outside the lock: the device callback takes it.
		if (m_output)
		{
			m_output->stop();
			m_output.reset();
		}
	}

	uint64 Mixer::time() const
	{
		std::lock_guard lock{ m_mutex };
		return m_time;
	}

	void Mixer::setMaxActiveVoiceCount(const uint32 count)
	{
		std::lock_guard lock{ m_mutex };
		m_maxActive = std::clamp<uint32>(count, 1, VoiceSlots);
	}

	std::size_t Mixer::getActiveVoiceCount() const
	{
		std::lock_guard lock{ m_mutex };
		return m_activeCount;
	}

	double Mixer::getGlobalVolume() const
	{
		std::lock_guard lock{ m_mutex };
		return m_globalFader.active ? m_globalFader.at(m_time) : m_globalVolume;
	}

	void Mixer::setGlobalVolume(const double volume)
	{
		if (!std::isfinite(volume))
		{
			return;
		}
		std::lock_guard lock{ m_mutex };
		m_globalFader = Fader{};
		m_globalVolume = volume;
	}

	void Mixer::fadeGlobalVolume(const double to, const double seconds)
	{
		if (!std::isfinite(to))
		{
			return;
		}
		std::lock_guard lock{ m_mutex };
		const double current = m_globalFader.active ? m_globalFader.at(m_time) : m_globalVolume;
		const double time = FiniteOrZero(seconds);
		m_globalFader = Fader{};
		if ((time <= 0.0) || (to == current))
		{
			m_globalVolume = to;
			return;
		}
		m_globalVolume = current;
		m_globalFader.from = current;
		m_globalFader.to = to;
		m_globalFader.start = m_time;
		m_globalFader.end =
			m_time + std::max<uint64>(1, static_cast<uint64>(std::llround(std::min(time * m_sampleRate, 9.0e18))));
		m_globalFader.active = true;
	}

	void Mixer::setPauseAll(const bool pause)
	{
		std::lock_guard lock{ m_mutex };
		for (std::size_t slot = 0; slot < m_slotEnd; ++slot)
		{
			if (m_voices[slot].used)
			{
				m_voices[slot].paused = pause;
			}
		}
	}

	std::array<float, MixerReadout::Frames> Mixer::getSamples() const
	{
		std::lock_guard lock{ m_mutex };
		return m_readout.inOrder();
	}

	std::array<float, MixerReadout::Frames> Mixer::getBusSamples(const MixerBusSource& bus) const
	{
		std::lock_guard lock{ m_mutex };
		return bus.m_readout.inOrder();
	}

	void Mixer::setBusFilterAttribute(
		MixerBusSource& bus, const std::size_t slot, const uint32 attribute, const double value)
	{
		if (MixerBusSource::FilterSlots <= slot)
		{
			return;
		}
		std::lock_guard lock{ m_mutex };
		if (IMixerFilter* filter = bus.m_filters[slot])
		{
			filter->setAttribute(attribute, value);
		}
	}

	// A voice handle is its slot in the low 10 bits and the slot's generation above them. Ending a voice moves the
	// generation on (never to 0, so no handle is 0), so a stale handle finds nothing once its slot is reused. Group
	// handles set the top bit, which no voice handle reaches, and keep their generation above a 4-bit slot.
	Mixer::Voice* Mixer::find(const uint32 handle) const noexcept
	{
		if ((handle == 0) || (handle & GroupHandleBit))
		{
			return nullptr;
		}
		Voice& voice = m_voices[handle & (VoiceSlots - 1)];
		return (voice.used && (voice.generation == (handle >> SlotBits))) ? &voice : nullptr;
	}

	Mixer::Group* Mixer::findGroup(const uint32 handle) const noexcept
	{
		if (!(handle & GroupHandleBit))
		{
			return nullptr;
		}
		auto& group = const_cast<Group&>(m_groups[handle & (GroupSlots - 1)]);
		return (group.used && (group.generation == ((handle & ~GroupHandleBit) >> 4))) ? &group : nullptr;
	}

	template <class Fn>
	void Mixer::forEach(const uint32 handle, Fn&& fn)
	{
		if (handle & GroupHandleBit)
		{
			if (const Group* group = findGroup(handle))
			{
				for (const uint32 member : group->members)
				{
					if (Voice* voice = find(member))
					{
						fn(*voice);
					}
				}
			}
			return;
		}
		if (Voice* voice = find(handle))
		{
			fn(*voice);
		}
	}

	uint32 Mixer::play(MixerSource& source, const double volume, const double pan, const bool paused, const uint32 bus)
	{
		// A stream opens here, on the calling thread and outside the lock; the device thread only reads it.
		std::unique_ptr<IMixerStream> stream;
		std::vector<float> window;
		float loopLeft = 0.0f;
		float loopRight = 0.0f;
		if (source.kind() == MixerSource::Kind::Stream)
		{
			const auto& streamed = static_cast<const MixerStreamSource&>(source);
			stream = streamed.open();
			if (!stream)
			{
				return 0;
			}
			window.resize(WindowFrames * 2);
			// The loop point's frame, which the seam at the end interpolates towards without a read there.
			if (source.isLooping() && (source.loopPointFrame() < streamed.frames()))
			{
				stream->seek(source.loopPointFrame());
				(void)stream->getAudio(&loopLeft, &loopRight, 1);
				stream->rewind();
			}
		}
		std::unique_ptr<IMixerStream> retired;
		std::vector<float> retiredWindow;
		std::lock_guard lock{ m_mutex };
		if (bus != 0)
		{
			const Voice* busVoice = find(bus);
			if ((busVoice == nullptr) || (busVoice->source->kind() != MixerSource::Kind::Bus) ||
				(source.kind() == MixerSource::Kind::Bus))
			{
				return 0;
			}
		}
		for (std::size_t slot = 0; slot < VoiceSlots; ++slot)
		{
			Voice& voice = m_voices[slot];
			if (voice.used)
			{
				continue;
			}
			const uint32 generation = voice.generation;
			// What the slot held goes when this call returns, after the lock.
			retired = std::move(voice.stream);
			retiredWindow = std::move(voice.window);
			voice = Voice{};
			voice.stream = std::move(stream);
			voice.window = std::move(window);
			voice.loopLeft = loopLeft;
			voice.loopRight = loopRight;
			voice.generation = generation;
			voice.used = true;
			m_slotEnd = std::max(m_slotEnd, slot + 1);
			voice.source = &source;
			voice.bus = bus;
			voice.paused = paused;
			voice.volume = std::isfinite(volume) ? volume : 1.0;
			voice.pan = std::clamp(FiniteOrZero(pan), -1.0, 1.0);
			voice.looping = source.isLooping();
			voice.loopPoint = source.loopPointFrame();
			if (source.kind() != MixerSource::Kind::Bus)
			{
				// A zero-length repeat would spin the device thread: a loop point at or past the end loops from 0.
				if (SourceFrames(source) <= voice.loopPoint)
				{
					voice.loopPoint = 0;
				}
				voice.ratio = source.baseRate() / static_cast<double>(m_sampleRate);
			}
			return (generation << SlotBits) | static_cast<uint32>(slot);
		}
		return 0;
	}

	void Mixer::endVoice(Voice& voice) noexcept
	{
		voice.used = false;
		voice.source = nullptr;
		voice.generation = (voice.generation + 1) & GenerationMask;
		if (voice.generation == 0)
		{
			voice.generation = 1;
		}
	}

	void Mixer::stopSource(const MixerSource& source)
	{
		std::vector<std::unique_ptr<IMixerStream>> streams;
		std::lock_guard lock{ m_mutex };
		for (std::size_t slot = 0; slot < VoiceSlots; ++slot)
		{
			if (m_voices[slot].used && (m_voices[slot].source == &source))
			{
				endVoice(m_voices[slot]);
			}
			// A stream may refer to its source: none outlives it.
			if (m_voices[slot].stream && !m_voices[slot].used)
			{
				streams.push_back(std::move(m_voices[slot].stream));
			}
		}
		// The voices of a bus that went end with it.
		for (std::size_t slot = 0; slot < VoiceSlots; ++slot)
		{
			Voice& voice = m_voices[slot];
			if (voice.used && (voice.bus != 0) && (find(voice.bus) == nullptr))
			{
				endVoice(voice);
			}
		}
	}

	bool Mixer::isValidVoiceHandle(const uint32 handle) const
	{
		std::lock_guard lock{ m_mutex };
		return (handle & GroupHandleBit) ? (findGroup(handle) != nullptr) : (find(handle) != nullptr);
	}

	bool Mixer::getPause(const uint32 handle) const
	{
		std::lock_guard lock{ m_mutex };
		const Voice* voice = find(handle);
		return voice && voice->paused;
	}

	void Mixer::setPause(const uint32 handle, const bool pause)
	{
		std::lock_guard lock{ m_mutex };
		forEach(handle, [&](Voice& voice) { voice.paused = pause; });
	}

	double Mixer::reported(const uint32 handle, Fader Voice::*fader, double Voice::*value) const
	{
		std::lock_guard lock{ m_mutex };
		const Voice* voice = find(handle);
		if (voice == nullptr)
		{
			return 0.0;
		}
		// A ramp of an immediate change reports its target at once.
		const Fader& running = voice->*fader;
		return running.active ? (running.ramp ? running.to : running.at(m_time)) : voice->*value;
	}

	double Mixer::getVolume(const uint32 handle) const
	{
		return reported(handle, &Voice::volumeFader, &Voice::volume);
	}

	double Mixer::getPan(const uint32 handle) const
	{
		return reported(handle, &Voice::panFader, &Voice::pan);
	}

	double Mixer::getRelativePlaySpeed(const uint32 handle) const
	{
		return reported(handle, &Voice::speedFader, &Voice::speed);
	}

	void Mixer::setFader(Voice&, Fader& fader, double& value, const double to, const double seconds)
	{
		if (fader.active && fader.ramp && (fader.to == to))
		{
			// Already on its way there: getters report the target as current.
			return;
		}
		const double current = fader.active ? fader.at(m_time) : value;
		const double time = FiniteOrZero(seconds);
		fader = Fader{};
		fader.from = current;
		fader.to = to;
		fader.start = m_time;
		value = current;
		if (to == current)
		{
			return;
		}
		if (time <= 0.0)
		{
			// An immediate change still ramps briefly, so a step never clicks.
			fader.end = m_time + RampFrames;
			fader.ramp = true;
		}
		else
		{
			fader.end =
				m_time + std::max<uint64>(1, static_cast<uint64>(std::llround(std::min(time * m_sampleRate, 9.0e18))));
		}
		fader.active = true;
	}

	void Mixer::setVolume(const uint32 handle, const double volume)
	{
		fadeVolume(handle, volume, 0.0);
	}

	void Mixer::fadeVolume(const uint32 handle, const double to, const double seconds)
	{
		if (!std::isfinite(to))
		{
			return;
		}
		std::lock_guard lock{ m_mutex };
		forEach(handle, [&](Voice& voice) { setFader(voice, voice.volumeFader, voice.volume, to, seconds); });
	}

	void Mixer::setPan(const uint32 handle, const double pan)
	{
		fadePan(handle, pan, 0.0);
	}

	void Mixer::fadePan(const uint32 handle, const double to, const double seconds)
	{
		if (!std::isfinite(to))
		{
			return;
		}
		const double pan = std::clamp(to, -1.0, 1.0);
		std::lock_guard lock{ m_mutex };
		forEach(handle, [&](Voice& voice) { setFader(voice, voice.panFader, voice.pan, pan, seconds); });
	}

	int32 Mixer::setRelativePlaySpeed(const uint32 handle, const double speed)
	{
		if (!std::isfinite(speed) || (speed <= 0.0))
		{
			return 1;
		}
		std::lock_guard lock{ m_mutex };
		forEach(handle, [&](Voice& voice) {
			voice.speedFader = Fader{};
			voice.speed = speed;
		});
		return 0;
	}

	void Mixer::fadeRelativePlaySpeed(const uint32 handle, const double to, const double seconds)
	{
		if (!std::isfinite(to) || (to <= 0.0))
		{
			return;
		}
		std::lock_guard lock{ m_mutex };
		forEach(handle, [&](Voice& voice) {
			if (FiniteOrZero(seconds) <= 0.0)
			{
				voice.speedFader = Fader{};
				voice.speed = to;
				return;
			}
			setFader(voice, voice.speedFader, voice.speed, to, seconds);
		});
	}

	void Mixer::schedulePause(const uint32 handle, const double seconds)
	{
		const double time = std::max(FiniteOrZero(seconds), 0.0);
		std::lock_guard lock{ m_mutex };
		const uint64 at = m_time + static_cast<uint64>(std::llround(std::min(time * m_sampleRate, 9.0e18)));
		forEach(handle, [&](Voice& voice) {
			if (at <= m_time)
			{
				voice.paused = true;
				voice.pauseAt = NoTime;
			}
			else
			{
				voice.pauseAt = at;
			}
		});
	}

	void Mixer::scheduleStop(const uint32 handle, const double seconds)
	{
		const double time = std::max(FiniteOrZero(seconds), 0.0);
		std::lock_guard lock{ m_mutex };
		const uint64 at = m_time + static_cast<uint64>(std::llround(std::min(time * m_sampleRate, 9.0e18)));
		forEach(handle, [&](Voice& voice) {
			if (at <= m_time)
			{
				endVoice(voice);
			}
			else
			{
				voice.stopAt = at;
			}
		});
	}

	void Mixer::seek(const uint32 handle, const double seconds)
	{
		const double time = std::max(FiniteOrZero(seconds), 0.0);
		std::lock_guard lock{ m_mutex };
		forEach(handle, [&](Voice& voice) {
			if (voice.source->kind() == MixerSource::Kind::Bus)
			{
				return;
			}
			const uint64 frames = SourceFrames(*voice.source);
			uint64 frame = static_cast<uint64>(std::llround(std::min(time * voice.source->baseRate(), 4.0e9)));
			voice.advanced = frame << 32;
			if (voice.looping && (frames <= frame))
			{
				const uint64 length = frames - voice.loopPoint;
				frame = voice.loopPoint + (frame - frames) % length;
			}
			frame = std::min(frame, frames);
			voice.position = frame << 32;
			if (voice.stream)
			{
				voice.stream->seek(frame);
				voice.windowStart = frame;
				voice.windowCount = 0;
			}
		});
	}

	void Mixer::stop(const uint32 handle)
	{
		std::lock_guard lock{ m_mutex };
		forEach(handle, [&](Voice& voice) { endVoice(voice); });
	}

	uint32 Mixer::getLoopCount(const uint32 handle) const
	{
		std::lock_guard lock{ m_mutex };
		const Voice* voice = find(handle);
		return voice ? voice->loopCount : 0;
	}

	double Mixer::getStreamTime(const uint32 handle) const
	{
		std::lock_guard lock{ m_mutex };
		const Voice* voice = find(handle);
		return voice ? (static_cast<double>(voice->advanced) / FixedOne / voice->source->baseRate()) : 0.0;
	}

	double Mixer::getStreamPosition(const uint32 handle) const
	{
		std::lock_guard lock{ m_mutex };
		const Voice* voice = find(handle);
		return voice ? (static_cast<double>(voice->position) / FixedOne / voice->source->baseRate()) : 0.0;
	}

	uint32 Mixer::createVoiceGroup()
	{
		std::lock_guard lock{ m_mutex };
		for (std::size_t index = 0; index < GroupSlots; ++index)
		{
			Group& group = m_groups[index];
			if (!group.used)
			{
				group.used = true;
				group.members.clear();
				return GroupHandleBit | ((group.generation & 0x7FF'FFFFu) << 4) | static_cast<uint32>(index);
			}
		}
		return 0;
	}

	bool Mixer::addVoiceToGroup(const uint32 group, const uint32 voice)
	{
		std::lock_guard lock{ m_mutex };
		Group* entry = findGroup(group);
		if ((entry == nullptr) || (find(voice) == nullptr) || (VoiceSlots <= entry->members.size()))
		{
			return false;
		}
		entry->members.push_back(voice);
		return true;
	}

	IMixerFilter* Mixer::swapBusFilter(MixerBusSource& bus, const std::size_t slot, IMixerFilter* filter)
	{
		if (MixerBusSource::FilterSlots <= slot)
		{
			return filter;
		}
		std::lock_guard lock{ m_mutex };
		return std::exchange(bus.m_filters[slot], filter);
	}

	void Mixer::render(float* interleavedStereo, const std::size_t frames)
	{
		std::lock_guard lock{ m_mutex };
		for (std::size_t done = 0; done < frames;)
		{
			const std::size_t n = std::min(frames - done, MixerBusSource::BlockFrames);
			renderBlock(interleavedStereo + done * 2, n);
			done += n;
		}
	}

	// One block of at most a bus buffer's length, in an order that matters. First the voices to mix are chosen:
	// every unpaused bus voice, then the loudest of the others up to the active limit (a partial selection with
	// nth_element, not a sort). Then every other voice runs into its bus's buffer or the master; a voice not chosen
	// only advances, so it stays on time and can come back mid-sound. Then each bus runs its filters over what its
	// voices gave, and its own voice adds the result to the master; `play` puts no bus on a bus, so one pass over the
	// buses is enough. Last the global volume, the clip and the interleave, with the master read-out.
	void Mixer::renderBlock(float* out, const std::size_t frames)
	{
		constexpr std::size_t Block = MixerBusSource::BlockFrames;

		while ((m_slotEnd != 0) && !m_voices[m_slotEnd - 1].used)
		{
			--m_slotEnd;
		}

		// Choose the mixed voices: every bus voice, then the loudest of the others. Bus buffers start silent.
		std::size_t candidates = 0;
		std::size_t buses = 0;
		for (std::size_t slot = 0; slot < m_slotEnd; ++slot)
		{
			Voice& voice = m_voices[slot];
			voice.audible = false;
			if (!voice.used)
			{
				continue;
			}
			const bool isBus = (voice.source->kind() == MixerSource::Kind::Bus);
			if (isBus)
			{
				auto& buffer = static_cast<MixerBusSource*>(voice.source)->m_buffer;
				std::fill(buffer.begin(), buffer.end(), 0.0f);
			}
			if (voice.paused)
			{
				continue;
			}
			if (isBus)
			{
				voice.audible = true;
				++buses;
			}
			else
			{
				m_order[candidates++] = static_cast<uint16>(slot);
			}
		}
		const std::size_t places = (buses < m_maxActive) ? (m_maxActive - buses) : 0;
		if (places < candidates)
		{
			const auto gain = [&](const uint16 slot) {
				const Voice& voice = m_voices[slot];
				return std::abs(voice.volumeFader.active ? voice.volumeFader.at(m_time) : voice.volume);
			};
			std::nth_element(m_order.begin(), m_order.begin() + static_cast<std::ptrdiff_t>(places),
				m_order.begin() + static_cast<std::ptrdiff_t>(candidates),
				[&](const uint16 a, const uint16 b) { return gain(b) < gain(a); });
		}
		const std::size_t mixed = std::min(places, candidates);
		for (std::size_t i = 0; i < mixed; ++i)
		{
			m_voices[m_order[i]].audible = true;
		}
		m_activeCount = buses + mixed;

		std::fill(m_master.begin(), m_master.end(), 0.0f);
		for (std::size_t slot = 0; slot < m_slotEnd; ++slot)
		{
			Voice& voice = m_voices[slot];
			if (!voice.used || (voice.source->kind() == MixerSource::Kind::Bus))
			{
				continue;
			}
			float* target = m_master.data();
			if (voice.bus != 0)
			{
				const Voice* bus = find(voice.bus);
				if (bus == nullptr)
				{
					endVoice(voice);
					continue;
				}
				target = static_cast<MixerBusSource*>(bus->source)->m_buffer.data();
			}
			runVoice(voice, target, target + Block, frames, voice.audible);
		}

		for (std::size_t slot = 0; slot < m_slotEnd; ++slot)
		{
			Voice& voice = m_voices[slot];
			if (!voice.used || (voice.source->kind() != MixerSource::Kind::Bus))
			{
				continue;
			}
			auto& bus = *static_cast<MixerBusSource*>(voice.source);
			float* channels[2] = { bus.m_buffer.data(), bus.m_buffer.data() + Block };
			for (IMixerFilter* filter : bus.m_filters)
			{
				if (filter)
				{
					filter->filter(channels, frames, m_sampleRate);
				}
			}
			bus.m_readout.record(channels[0], channels[1], frames);
			runVoice(voice, m_master.data(), m_master.data() + Block, frames, voice.audible);
		}

		// The master read-out is the mean of each output frame, gathered here while the frame is in registers.
		float mono[Block];
		if (m_globalFader.active)
		{
			// Linear over output frames, then settled on its target.
			float volumes[Block];
			FadeVolumes(m_globalFader, m_time, frames, volumes);
			Finish(m_master.data(), m_master.data() + Block, volumes, 0.0f, frames, out, mono);
			Settle(m_globalFader, m_globalVolume, m_time + frames);
		}
		else
		{
			Finish(m_master.data(), m_master.data() + Block, nullptr, static_cast<float>(m_globalVolume), frames, out,
				mono);
		}
		m_readout.recordMono(mono, frames);
		m_time += frames;
	}

	void Mixer::FadeVolumes(const Fader& fader, const uint64 t0, const std::size_t frames, float* volumes) noexcept
	{
		std::size_t i = 0;
#if defined(__SSE2__)
		// Inside the fade, two frames at a time with the operations of `Fader::at`: t - start counts exactly in a
		// double for the fade's first 2^53 frames.
		if ((fader.start < t0) && ((t0 + frames) <= fader.end) && ((t0 + frames - fader.start) < (uint64{ 1 } << 53)))
		{
			const __m128d from = _mm_set1_pd(fader.from);
			const __m128d span = _mm_set1_pd(fader.to - fader.from);
			const __m128d length = _mm_set1_pd(static_cast<double>(fader.end - fader.start));
			__m128d elapsed =
				_mm_setr_pd(static_cast<double>(t0 - fader.start), static_cast<double>(t0 - fader.start + 1));
			const __m128d two = _mm_set1_pd(2.0);
			for (; i + 2 <= frames; i += 2)
			{
				const __m128d v = _mm_add_pd(from, _mm_mul_pd(span, _mm_div_pd(elapsed, length)));
				const __m128 f = _mm_cvtpd_ps(v);
				_mm_storel_pi(reinterpret_cast<__m64*>(volumes + i), f);
				elapsed = _mm_add_pd(elapsed, two);
			}
		}
#endif
		for (; i < frames; ++i)
		{
			volumes[i] = static_cast<float>(fader.at(t0 + i));
		}
	}

	void Mixer::Finish(const float* left, const float* right, const float* volumes, const float volume,
		const std::size_t frames, float* out, float* mono) noexcept
	{
		std::size_t i = 0;
#if defined(__SSE2__)
		// Nearly every frame lies inside the clip's knee, where the clip is the identity: four frames at a time are
		// interleaved straight through, the same products and sums as below. A NaN fails the compare and goes below.
		const __m128 constant = _mm_set1_ps(volume);
		const __m128 knee = _mm_set1_ps(0.75f);
		const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFF'FFFF));
		for (; i + 4 <= frames; i += 4)
		{
			const __m128 gain = volumes ? _mm_loadu_ps(volumes + i) : constant;
			const __m128 l = _mm_mul_ps(_mm_loadu_ps(left + i), gain);
			const __m128 r = _mm_mul_ps(_mm_loadu_ps(right + i), gain);
			const __m128 inside =
				_mm_and_ps(_mm_cmple_ps(_mm_and_ps(l, magnitude), knee), _mm_cmple_ps(_mm_and_ps(r, magnitude), knee));
			if (_mm_movemask_ps(inside) != 0xF)
			{
				for (std::size_t k = i; k < i + 4; ++k)
				{
					const float g = volumes ? volumes[k] : volume;
					out[k * 2] = ClipWithRoundOff(left[k] * g);
					out[k * 2 + 1] = ClipWithRoundOff(right[k] * g);
					mono[k] = (out[k * 2] + out[k * 2 + 1]) * 0.5f;
				}
				continue;
			}
			_mm_storeu_ps(out + i * 2, _mm_unpacklo_ps(l, r));
			_mm_storeu_ps(out + i * 2 + 4, _mm_unpackhi_ps(l, r));
			_mm_storeu_ps(mono + i, _mm_mul_ps(_mm_add_ps(l, r), _mm_set1_ps(0.5f)));
		}
#endif
		for (; i < frames; ++i)
		{
			const float g = volumes ? volumes[i] : volume;
			out[i * 2] = ClipWithRoundOff(left[i] * g);
			out[i * 2 + 1] = ClipWithRoundOff(right[i] * g);
			mono[i] = (out[i * 2] + out[i * 2 + 1]) * 0.5f;
		}
	}

	void Mixer::Settle(Fader& fader, double& value, const uint64 t) noexcept
	{
		if (fader.active)
		{
			value = fader.at(t);
			if (fader.end <= t)
			{
				fader.active = false;
			}
		}
	}

	// A voice runs in segments that end where one of its faders ends or its scheduled pause or stop falls. Inside a
	// segment every fader is one straight line, so the gains and the step change by a constant per frame, and a
	// pause or stop lands on its exact frame whatever the block size.
	void Mixer::runVoice(Voice& voice, float* left, float* right, const std::size_t frames, const bool audible)
	{
		std::size_t done = 0;
		while ((done < frames) && voice.used && !voice.paused)
		{
			const uint64 t = m_time + done;
			Settle(voice.volumeFader, voice.volume, t);
			Settle(voice.panFader, voice.pan, t);
			Settle(voice.speedFader, voice.speed, t);
			if (voice.stopAt <= t)
			{
				endVoice(voice);
				break;
			}
			if (voice.pauseAt <= t)
			{
				voice.paused = true;
				voice.pauseAt = NoTime;
				break;
			}
			uint64 limit = std::min({ voice.stopAt, voice.pauseAt, t + (frames - done) });
			for (const Fader* fader : { &voice.volumeFader, &voice.panFader, &voice.speedFader })
			{
				if (fader->active && (t < fader->end))
				{
					limit = std::min(limit, fader->end);
				}
			}
			const auto segment = static_cast<std::size_t>(limit - t);
			advanceSegment(voice, left + done, right + done, segment, audible, done);
			done += segment;
			Settle(voice.volumeFader, voice.volume, m_time + done);
			Settle(voice.panFader, voice.pan, m_time + done);
			Settle(voice.speedFader, voice.speed, m_time + done);
		}
	}

	void Mixer::advanceSegment(
		Voice& voice, float* left, float* right, const std::size_t frames, const bool audible, const std::size_t offset)
	{
		// The faders were settled at the start of the segment, and none ends inside it.
		const double v0 = voice.volume;
		const double p0 = voice.pan;
		const double s0 = voice.speed;
		const double n = static_cast<double>(frames);
		const auto endValue = [&](const Fader& fader, const double start) {
			if (!fader.active || (fader.end <= fader.start))
			{
				return start;
			}
			// Linear faders: the slope per frame times the segment length.
			return start + (fader.to - fader.from) * (n / static_cast<double>(fader.end - fader.start));
		};
		const double v1 = endValue(voice.volumeFader, v0);
		const double p1 = endValue(voice.panFader, p0);
		const double s1 = endValue(voice.speedFader, s0);

		// The pan law keeps the near channel whole and scales the far one by cos(|pan| * pi / 2); between the
		// segment's two ends (at most one block) the gains run straight. The far gain of the last pan seen is kept,
		// so a steady pan costs no cosine per segment.
		const auto farGain = [&](const double pan) {
			if (pan != voice.farPan)
			{
				voice.farPan = pan;
				voice.farGain = FarGain(pan);
			}
			return voice.farGain;
		};
		const double far0 = farGain(p0);
		const double far1 = (p1 == p0) ? far0 : farGain(p1);
		Gains gains;
		gains.left = v0 * ((0.0 < p0) ? far0 : 1.0);
		gains.right = v0 * ((p0 < 0.0) ? far0 : 1.0);
		gains.dLeft = (v1 * ((0.0 < p1) ? far1 : 1.0) - gains.left) / n;
		gains.dRight = (v1 * ((p1 < 0.0) ? far1 : 1.0) - gains.right) / n;

		switch (voice.source->kind())
		{
		case MixerSource::Kind::Bus:
			if (audible)
			{
				const auto& bus = *static_cast<const MixerBusSource*>(voice.source);
				const float* inL = bus.m_buffer.data() + offset;
				const float* inR = inL + MixerBusSource::BlockFrames;
				// A steady bus volume (nearly always) stays as it is frame after frame: no running sum to step.
				if ((gains.dLeft == 0.0) && (gains.dRight == 0.0) && !IsNegativeZero(gains.left) &&
					!IsNegativeZero(gains.right))
				{
					AddScaled(left, inL, gains.left, frames);
					AddScaled(right, inR, gains.right, frames);
					return;
				}
				for (std::size_t k = 0; k < frames; ++k)
				{
					left[k] += static_cast<float>(inL[k] * gains.left);
					right[k] += static_cast<float>(inR[k] * gains.right);
					gains.left += gains.dLeft;
					gains.right += gains.dRight;
				}
			}
			return;
		case MixerSource::Kind::Stream:
			advanceStream(voice, left, right, frames, audible, gains, s0, s1);
			return;
		default:
			advanceWave(voice, left, right, frames, audible, gains, s0, s1);
			return;
		}
	}

	// Resampling by linear interpolation between the two source frames around the position, which moves by speed
	// times source rate over device rate per output frame. The position is 32.32 fixed point and a constant step a
	// whole number, so no rounding accumulates over a long sound and each frame's index and fraction are exact.
	// Runs that stay inside the sound at a constant step go to `MixInterior` with no checks; frames next to the end,
	// the wrap of a loop and a step that changes under a speed fade go one at a time. After the last frame comes the
	// loop point's frame (or silence), so a loop of whole periods has no seam.
	void Mixer::advanceWave(Voice& voice, float* left, float* right, const std::size_t frames, const bool audible,
		Gains& gains, const double s0, const double s1)
	{
		const auto& wave = static_cast<const MixerWaveSource&>(*voice.source);
		const float* srcL = wave.left();
		const float* srcR = wave.right();
		const uint64 length = wave.frames();
		const double step0 = s0 * voice.ratio * FixedOne;
		const double dstep = (s1 * voice.ratio * FixedOne - step0) / static_cast<double>(frames);
		// Without a speed fade the step is constant, and runs of frames away from the end skip every check.
		const bool steady = (dstep == 0.0);
		const uint64 steadyStep = StepAt(step0, 0.0, 0);
		uint64 position = voice.position;
		uint64 advanced = voice.advanced;
		for (std::size_t k = 0; k < frames;)
		{
			if (steady)
			{
				const std::size_t run = FramesBelow(position, steadyStep, audible ? (length - 1) : length, frames - k);
				if (run != 0)
				{
					if (audible)
					{
						position = MixInterior(srcL, srcR, 0, static_cast<std::size_t>(length), position, steadyStep,
							run, gains, left + k, right + k);
					}
					else
					{
						position += steadyStep * run;
					}
					advanced += steadyStep * run;
					k += run;
					continue;
				}
			}
			uint64 index = position >> 32;
			if (length <= index)
			{
				if (!voice.looping)
				{
					voice.position = position;
					voice.advanced = advanced;
					endVoice(voice);
					return;
				}
				const uint64 loopLength = length - voice.loopPoint;
				const uint64 excess = index - length;
				voice.loopCount += static_cast<uint32>(1 + excess / loopLength);
				index = voice.loopPoint + excess % loopLength;
				position = (index << 32) | (position & FractionMask);
			}
			if (audible)
			{
				// Past the last frame comes the loop-begin frame, or silence.
				const uint64 next = index + 1;
				const uint64 after = (next < length) ? next : voice.loopPoint;
				const bool silent = (length <= next) && !voice.looping;
				gains.mix(srcL[index], srcR[index], silent ? 0.0f : srcL[after], silent ? 0.0f : srcR[after],
					Fraction(position), left[k], right[k]);
			}
			const uint64 step = StepAt(step0, dstep, k);
			position += step;
			advanced += step;
			++k;
		}
		voice.position = position;
		voice.advanced = advanced;
	}

	void Mixer::Refill(Voice& voice, const uint64 index) noexcept
	{
		float* left = voice.window.data();
		float* right = left + WindowFrames;
		const uint64 end = voice.windowStart + voice.windowCount;
		if ((voice.windowStart <= index) && (index < end))
		{
			const auto offset = static_cast<std::size_t>(index - voice.windowStart);
			voice.windowCount -= offset;
			std::memmove(left, left + offset, voice.windowCount * sizeof(float));
			std::memmove(right, right + offset, voice.windowCount * sizeof(float));
		}
		else
		{
			voice.windowCount = 0;
		}
		voice.windowStart = index;
		while (voice.windowCount < WindowFrames)
		{
			const std::size_t got = voice.stream->getAudio(
				left + voice.windowCount, right + voice.windowCount, WindowFrames - voice.windowCount);
			if (got == 0)
			{
				break;
			}
			voice.windowCount += got;
		}
	}

	// The resampling of `advanceWave` over a streamed voice's window of frames. The window is refilled (keeping
	// the frames still ahead) once the position reaches its last frame, so an interpolation finds its next frame
	// inside it; at the loop's end that next frame is the loop point's, read by `play`, so the seam reads nothing
	// from the stream. A stream that gives fewer frames than its length (a file cut short while it plays) ends the
	// voice there, or wraps it to the loop point.
	void Mixer::advanceStream(Voice& voice, float* left, float* right, const std::size_t frames, const bool audible,
		Gains& gains, const double s0, const double s1)
	{
		const uint64 length = static_cast<const MixerStreamSource&>(*voice.source).frames();
		const double step0 = s0 * voice.ratio * FixedOne;
		const double dstep = (s1 * voice.ratio * FixedOne - step0) / static_cast<double>(frames);
		const bool steady = (dstep == 0.0);
		const uint64 steadyStep = StepAt(step0, 0.0, 0);
		const float* windowLeft = voice.window.data();
		const float* windowRight = windowLeft + WindowFrames;
		uint64 position = voice.position;
		uint64 advanced = voice.advanced;
		for (std::size_t k = 0; k < frames;)
		{
			uint64 index = position >> 32;
			if (steady && (voice.windowCount != 0) && (voice.windowStart <= index))
			{
				// Inside the window with its next frame there too, and before the end.
				const uint64 limit = std::min(voice.windowStart + voice.windowCount - 1, length);
				const std::size_t run = FramesBelow(position, steadyStep, limit, frames - k);
				if (run != 0)
				{
					if (audible)
					{
						position = MixInterior(windowLeft, windowRight, voice.windowStart, WindowFrames, position,
							steadyStep, run, gains, left + k, right + k);
					}
					else
					{
						position += steadyStep * run;
					}
					advanced += steadyStep * run;
					k += run;
					continue;
				}
			}
			if ((index + 1 >= voice.windowStart + voice.windowCount) && (index < length))
			{
				Refill(voice, index);
			}
			// A file that shrank while playing ends early, on silence.
			const bool dry = (voice.windowStart + voice.windowCount <= index) || (index < voice.windowStart);
			if ((length <= index) || dry)
			{
				if (!voice.looping)
				{
					voice.position = position;
					voice.advanced = advanced;
					endVoice(voice);
					return;
				}
				const uint64 loopLength = std::max<uint64>(1, length - voice.loopPoint);
				const uint64 excess = (length <= index) ? (index - length) : 0;
				voice.loopCount += static_cast<uint32>(1 + excess / loopLength);
				index = voice.loopPoint + excess % loopLength;
				position = (index << 32) | (position & FractionMask);
				voice.stream->seek(index);
				voice.windowStart = index;
				voice.windowCount = 0;
				Refill(voice, index);
				if (voice.windowCount == 0)
				{
					voice.position = position;
					voice.advanced = advanced;
					endVoice(voice);
					return;
				}
			}
			if (audible)
			{
				// Past the window comes the loop-begin frame at the end of a looping sound, or silence.
				const auto at = static_cast<std::size_t>(index - voice.windowStart);
				const bool inside = (at + 1 < voice.windowCount);
				const bool seam = !inside && voice.looping && (index + 1 >= length);
				const float bl = inside ? windowLeft[at + 1] : (seam ? voice.loopLeft : 0.0f);
				const float br = inside ? windowRight[at + 1] : (seam ? voice.loopRight : 0.0f);
				gains.mix(windowLeft[at], windowRight[at], bl, br, Fraction(position), left[k], right[k]);
			}
			const uint64 step = StepAt(step0, dstep, k);
			position += step;
			advanced += step;
			++k;
		}
		voice.position = position;
		voice.advanced = advanced;
	}
}
