// The bus filters: 60 s of stereo noise at 48 kHz rendered in 1024-frame blocks through one bus with one filter in
// the mixer, against the same samples through the reference in the same run.
// - Biquad low-pass (1000 Hz, Q 0.707) against libsox's "lowpass 1000 0.707q" in a sox_effects_chain over the same
//   samples in memory (aim: at least 0.67x its speed).
// - Reverb against libsox's "reverb" (the same family of combs and all-passes): the ratio, for the record.
// - Pitch shift by +5 against bare SoundTouch calls, putSamples and receiveSamples per channel per block
//   (aim: at least 0.9x).
// - Echo, and the bus alone without a filter; each filter's cost (its render less the bus alone) as a share of the
//   blocks' duration.
// Prints the medians of 5 rounds, the programs taking turns.
//   taskset -c 12,13 ./audio_bus_filters
#include <sox.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>
#include "engine/audio/CAudio.hpp"
#include "engine/audio/MixerBus.hpp"
#include "engine/audio/mixer/Mixer.hpp"
#include "engine/core/DLL.hpp"

namespace
{
	using namespace vlk;
	using Clock = std::chrono::steady_clock;

	constexpr uint32 Rate = 48000;
	constexpr std::size_t Frames = 60 * Rate;
	constexpr std::size_t Block = 1024;

	volatile float g_sink = 0.0f;

	struct Noise
	{
		std::vector<float> left;
		std::vector<float> right;
		detail::MixerWaveSource source;

		Noise()
			: left(Frames),
			  right(Frames)
		{
			std::mt19937 random{ 1 };
			std::uniform_real_distribution<float> value{ -0.25f, 0.25f };
			for (std::size_t i = 0; i < Frames; ++i)
			{
				left[i] = value(random);
				right[i] = value(random);
			}
			source.load(left.data(), right.data(), Frames, Rate);
		}
	};

	[[nodiscard]] double Median(std::vector<double> values)
	{
		std::sort(values.begin(), values.end());
		return values[values.size() / 2];
	}

	template <class Fn>
	[[nodiscard]] double Time(Fn&& fn)
	{
		const auto start = Clock::now();
		fn();
		return std::chrono::duration<double>(Clock::now() - start).count();
	}

	/// The mixer rendering the noise through one bus, with the filter `set` puts into slot 0.
	[[nodiscard]] double Ours(const Noise& noise, const SoundTouchFunctions* soundTouch,
		const std::function<void(MixerBus&)>& set)
	{
		detail::Mixer mixer{ Rate };
		MixerBus bus{ mixer, soundTouch };
		if (set)
		{
			set(bus);
		}
		bus.play(const_cast<detail::MixerWaveSource&>(noise.source), 1.0, 0.0, false);
		std::vector<float> out(Block * 2);
		return Time([&] {
			for (std::size_t done = 0; done < Frames; done += Block)
			{
				mixer.render(out.data(), Block);
			}
			g_sink = g_sink + out[0];
		});
	}

	/// libsox over the noise in memory, interleaved f32 in and out, through one effect.
	[[nodiscard]] double Sox(const std::vector<float>& interleaved, std::vector<float>& output, const char* effectName,
		const std::vector<const char*>& arguments)
	{
		sox_signalinfo_t signal{};
		signal.rate = Rate;
		signal.channels = 2;
		signal.precision = 32;
		sox_encodinginfo_t encoding{};
		encoding.encoding = SOX_ENCODING_FLOAT;
		encoding.bits_per_sample = 32;
		return Time([&] {
			sox_format_t* in = sox_open_mem_read(const_cast<float*>(interleaved.data()),
				interleaved.size() * sizeof(float), &signal, &encoding, "f32");
			sox_format_t* out = sox_open_mem_write(output.data(), output.size() * sizeof(float), &in->signal,
				&in->encoding, "f32", nullptr);
			sox_effects_chain_t* chain = sox_create_effects_chain(&in->encoding, &out->encoding);
			sox_signalinfo_t interim = in->signal;
			char* args[8];
			sox_effect_t* e = sox_create_effect(sox_find_effect("input"));
			args[0] = reinterpret_cast<char*>(in);
			sox_effect_options(e, 1, args);
			sox_add_effect(chain, e, &interim, &in->signal);
			free(e);
			e = sox_create_effect(sox_find_effect(effectName));
			for (std::size_t i = 0; i < arguments.size(); ++i)
			{
				args[i] = const_cast<char*>(arguments[i]);
			}
			sox_effect_options(e, int(arguments.size()), args);
			sox_add_effect(chain, e, &interim, &in->signal);
			free(e);
			e = sox_create_effect(sox_find_effect("output"));
			args[0] = reinterpret_cast<char*>(out);
			sox_effect_options(e, 1, args);
			sox_add_effect(chain, e, &interim, &in->signal);
			free(e);
			sox_flow_effects(chain, nullptr, nullptr);
			sox_delete_effects_chain(chain);
			sox_close(out);
			sox_close(in);
			g_sink = g_sink + output[Frames];
		});
	}

	/// Bare SoundTouch: two primed mono instances, each block put and received per channel.
	[[nodiscard]] double SoundTouch(const Noise& noise, const SoundTouchFunctions& st)
	{
		using Handle = void*;
		const auto create = reinterpret_cast<Handle (*)()>(st.createInstance);
		const auto destroy = reinterpret_cast<void (*)(Handle)>(st.destroyInstance);
		const auto pitch = reinterpret_cast<void (*)(Handle, float)>(st.setPitchSemiTones);
		const auto channels = reinterpret_cast<void (*)(Handle, unsigned)>(st.setChannels);
		const auto rate = reinterpret_cast<void (*)(Handle, unsigned)>(st.setSampleRate);
		const auto put = reinterpret_cast<void (*)(Handle, const float*, unsigned)>(st.putSamples);
		const auto receive = reinterpret_cast<unsigned (*)(Handle, float*, unsigned)>(st.receiveSamples);
		Handle handles[2];
		const std::vector<float> zeros(Rate / 5, 0.0f);
		for (Handle& h : handles)
		{
			h = create();
			rate(h, Rate);
			channels(h, 1);
			pitch(h, 5.0f);
			put(h, zeros.data(), unsigned(zeros.size()));
		}
		std::vector<float> out(Block);
		const double seconds = Time([&] {
			for (std::size_t done = 0; done < Frames; done += Block)
			{
				put(handles[0], noise.left.data() + done, Block);
				receive(handles[0], out.data(), Block);
				put(handles[1], noise.right.data() + done, Block);
				receive(handles[1], out.data(), Block);
			}
			g_sink = g_sink + out[0];
		});
		for (Handle h : handles)
		{
			destroy(h);
		}
		return seconds;
	}
}

int main()
{
	if (sox_init() != SOX_SUCCESS)
	{
		std::fprintf(stderr, "audio_bus_filters: sox_init failed\n");
		return 1;
	}
	// The pitch-shift library as the audio component loads it.
	CAudio audio{ CAudio::Output::Offline, Rate };
	audio.init();
	const SoundTouchFunctions* st = audio.getSoundTouchFunctions();
	if (!st)
	{
		std::fprintf(stderr, "audio_bus_filters: libSoundTouchDll.so.1 is missing\n");
		return 1;
	}

	const Noise noise;
	std::vector<float> interleaved(Frames * 2);
	for (std::size_t i = 0; i < Frames; ++i)
	{
		interleaved[2 * i] = noise.left[i];
		interleaved[(2 * i) + 1] = noise.right[i];
	}
	// Room for what the reverb's tail adds.
	std::vector<float> soxOut((Frames + (10 * Rate)) * 2);

	std::vector<double> bare, biquad, echo, reverb, pitch, soxLowpass, soxReverb, bareSoundTouch;
	for (int round = 0; round < 5; ++round)
	{
		bare.push_back(Ours(noise, st, {}));
		biquad.push_back(Ours(noise, st, [](MixerBus& bus) { bus.setLowPassFilter(0, 1000.0, 0.707, 1.0); }));
		soxLowpass.push_back(Sox(interleaved, soxOut, "lowpass", { "1000", "0.707q" }));
		echo.push_back(Ours(noise, st, [](MixerBus& bus) { bus.setEchoFilter(0, 0.25, 0.5, 1.0); }));
		reverb.push_back(Ours(noise, st, [](MixerBus& bus) { bus.setReverbFilter(0, false, 0.5, 0.5, 1.0, 1.0); }));
		soxReverb.push_back(Sox(interleaved, soxOut, "reverb", {}));
		pitch.push_back(Ours(noise, st, [](MixerBus& bus) { bus.setPitchShiftFilter(0, 5.0); }));
		bareSoundTouch.push_back(SoundTouch(noise, *st));
	}
	sox_quit();

	const double seconds = double(Frames) / Rate;
	const double alone = Median(bare);
	const auto report = [&](const char* name, const std::vector<double>& ours) {
		const double t = Median(ours);
		std::printf("%-22s %7.1fx real time; the filter's own cost %.3f%% of the blocks' duration\n", name, seconds / t,
			100.0 * (t - alone) / seconds);
	};
	std::printf("%-22s %7.1fx real time\n", "bus alone", seconds / alone);
	report("biquad low-pass", biquad);
	report("echo", echo);
	report("reverb", reverb);
	report("pitch shift +5", pitch);
	std::printf("speed biquad / libsox lowpass:          %.2f (aim: at least 0.67)\n", Median(soxLowpass) / Median(biquad));
	std::printf("speed reverb / libsox reverb:           %.2f (for the record)\n", Median(soxReverb) / Median(reverb));
	std::printf("speed pitch shift / bare SoundTouch:    %.2f (aim: at least 0.9)\n", Median(bareSoundTouch) / Median(pitch));
	return 0;
}
