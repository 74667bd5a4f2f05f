#pragma once
// Shared pieces of the audio tests: the generated WAVE cases, bitwise frame comparison, a headless engine whose
// audio registries have started, and the largest single allocation of a stretch of code.
#include <gtest/gtest.h>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include "engine/audio/IVelkorAudioDecoder.hpp"
#include "engine/audio/IVelkorAudioEncoder.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::test
{
	/// One generated WAVE case and what it must decode to.
	struct WaveCase
	{
		std::string name;
		bool decodes = false;
		std::size_t frames = 0;
		uint32 sampleRate = 0;
		std::size_t warnings = 0;

		[[nodiscard]] std::string wavPath() const { return std::string{ VELKOR_WAVE_CASES_DIR } + "/" + name + ".wav"; }

		[[nodiscard]] std::string bytes() const { return ReadAll(wavPath()); }

		/// The expected frames, as the generator computed them.
		[[nodiscard]] std::vector<WaveSample> expected() const
		{
			const std::string blob = ReadAll(std::string{ VELKOR_WAVE_CASES_DIR } + "/" + name + ".f32");
			std::vector<WaveSample> samples(blob.size() / sizeof(WaveSample));
			std::memcpy(samples.data(), blob.data(), samples.size() * sizeof(WaveSample));
			return samples;
		}

		[[nodiscard]] static std::string ReadAll(const std::string& path)
		{
			std::ifstream in(path, std::ios::binary);
			std::ostringstream out;
			out << in.rdbuf();
			return out.str();
		}
	};

	[[nodiscard]] inline std::vector<WaveCase> WaveCases()
	{
		std::vector<WaveCase> cases;
		std::ifstream in(std::string{ VELKOR_WAVE_CASES_DIR } + "/manifest.tsv");
		for (std::string line; std::getline(in, line);)
		{
			std::istringstream fields{ line };
			WaveCase c;
			std::string outcome;
			fields >> c.name >> outcome >> c.frames >> c.sampleRate >> c.warnings;
			c.decodes = (outcome == "ok");
			cases.push_back(c);
		}
		return cases;
	}

	[[nodiscard]] inline WaveCase FindWaveCase(const std::string& name)
	{
		for (const WaveCase& c : WaveCases())
		{
			if (c.name == name)
			{
				return c;
			}
		}
		ADD_FAILURE() << "no generated case " << name;
		return {};
	}

	/// Whether the frames hold the same bits (NaN payloads and -0.0 included); the first difference is reported.
	[[nodiscard]] inline ::testing::AssertionResult SameBits(
		const WaveSample* a, const WaveSample* b, const std::size_t count)
	{
		for (std::size_t i = 0; i < count; ++i)
		{
			if (std::memcmp(&a[i], &b[i], sizeof(WaveSample)) != 0)
			{
				return ::testing::AssertionFailure() << "frame " << i << ": (" << a[i].left << ", " << a[i].right
													 << ") against (" << b[i].left << ", " << b[i].right << ")";
			}
		}
		return ::testing::AssertionSuccess();
	}

	[[nodiscard]] inline ::testing::AssertionResult SameFrames(
		const Wave& wave, const std::vector<WaveSample>& expected)
	{
		if (wave.size() != expected.size())
		{
			return ::testing::AssertionFailure() << wave.size() << " frames, expected " << expected.size();
		}
		return SameBits(wave.data(), expected.data(), expected.size());
	}

	/// A headless engine whose audio decoder and encoder registries have started; a test may put its own
	/// component into a slot first.
	class AudioEngine
	{
	public:
		explicit AudioEngine(const std::function<void(VelkorEngine::FactoryTable&)>& adjust = {})
		{
			VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
			if (adjust)
			{
				adjust(table);
			}
			m_engine = std::make_unique<VelkorEngine>(table);
			VELKOR_ENGINE(AudioDecoder)->init();
			VELKOR_ENGINE(AudioEncoder)->init();
		}

	private:
		std::unique_ptr<VelkorEngine> m_engine;
	};

	[[nodiscard]] inline String Widen(const std::string& path)
	{
		return TextCodec::DecodeUTF8(path);
	}

	/// Records the largest single operator new of this test program, and how many there were, while it lives
	/// (AllocationProbe.cpp).
	class AllocationProbe
	{
	public:
		AllocationProbe();
		~AllocationProbe();
		AllocationProbe(const AllocationProbe&) = delete;
		AllocationProbe& operator=(const AllocationProbe&) = delete;

		[[nodiscard]] std::size_t largest() const noexcept;

		/// Allocations so far, on any thread.
		[[nodiscard]] std::size_t count() const noexcept;
	};
}
