#pragma once
// numpy's spectra as the references of the FFT component and the read-outs (fft_reference.py).
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "support/TempFolder.hpp"

namespace vlk::test
{
	/// "half" with N: |rfft(x, N)| / (N / 2), bin 0 from DC and half the rate; "readout": 0.25 |rfft(x, 512)[:256]|.
	[[nodiscard]] inline std::vector<float> NumpySpectrum(
		const std::string& mode, const std::size_t n, const float* samples, const std::size_t count)
	{
		const std::string input{ reinterpret_cast<const char*>(samples), count * sizeof(float) };
		const ChildResult result = RunProgram({ "/usr/bin/python3",
			std::string{ VELKOR_AUDIO_TEST_SOURCE_DIR } + "/fft_reference.py", mode, std::to_string(n) }, {}, input);
		EXPECT_EQ(result.exitCode, 0);
		std::vector<float> out(result.output.size() / sizeof(float));
		std::memcpy(out.data(), result.output.data(), out.size() * sizeof(float));
		return out;
	}

	[[nodiscard]] inline ::testing::AssertionResult WithinOf(
		const float* got, const std::vector<float>& expected, const std::size_t count, const double tolerance)
	{
		if (expected.size() != count)
		{
			return ::testing::AssertionFailure() << count << " values against " << expected.size();
		}
		for (std::size_t i = 0; i < count; ++i)
		{
			if (!(std::abs(double(got[i]) - double(expected[i])) <= tolerance))
			{
				return ::testing::AssertionFailure() << "bin " << i << ": " << got[i] << " against " << expected[i];
			}
		}
		return ::testing::AssertionSuccess();
	}
}
