/*
 * Turns recorded sound into levels in dBFS and judges a countdown by them. The format found in the
 * log tells how to cut the raw mix into windows, the onset search scans the windows' RMS levels,
 * and the countdown check works on the last 22 onsets. When a write timeline is given, each
 * onset's place in the mix becomes a pair of wall-clock bounds and then a pair of scene times, so
 * gaps are judged as ranges rather than exact values. Faults are gathered as text, and an empty
 * list means a pass.
 */
#include "SoundAnalysis.hpp"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <fmt/format.h>

namespace vlk::test::e2e
{
	namespace
	{
		[[nodiscard]] double Db(const double amplitude)
		{
			// The logarithm of 0 is minus infinity; -200 keeps digital silence a finite number
			// below every threshold used here.
			return (amplitude > 0.0) ? 20.0 * std::log10(amplitude) : -200.0;
		}

		// The caller must make sure that four bytes exist at `at`. The cast to an unsigned byte
		// comes first because a negative char would spread its sign over the higher bits.
		[[nodiscard]] std::uint32_t Le32(const std::string& b, const std::size_t at)
		{
			return std::uint32_t(std::uint8_t(b[at])) | (std::uint32_t(std::uint8_t(b[at + 1])) << 8) |
				(std::uint32_t(std::uint8_t(b[at + 2])) << 16) | (std::uint32_t(std::uint8_t(b[at + 3])) << 24);
		}

		// Takes a copy, so sorting leaves the caller's gaps in the order of the beeps.
		[[nodiscard]] double Median(std::vector<double> values)
		{
			std::sort(values.begin(), values.end());
			return values.empty() ? 0.0 : values[values.size() / 2];
		}
	}

	std::optional<DeviceFormat> DeviceFormatFromLog(const std::string& log)
	{
		static const std::regex line{ R"(Audio backend: [^\n]*channel count: (\d+), sample rate: (\d+))" };
		std::smatch match;
		if (!std::regex_search(log, match, line))
		{
			return std::nullopt;
		}
		// The log names the channels first and the struct holds the rate first, hence group 2
		// before group 1.
		DeviceFormat format{ std::stoi(match[2].str()), std::stoi(match[1].str()) };
		static const std::regex buffer{ R"(Audio backend: [^\n]*buffer size: (\d+))" };
		if (std::regex_search(log, match, buffer))
		{
			format.bufferFrames = std::stoi(match[1].str());
		}
		return format;
	}

	Windows ReadWindows(const std::string& path, const DeviceFormat& format)
	{
		Windows w;
		std::ifstream file{ path, std::ios::binary };
		const std::string bytes{ std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{} };
		// 48000 Hz stereo gives 480 * 2 = 960 samples a window. A rate below 100 gives 0, with
		// which the loop below would never advance.
		const std::size_t perWindow = std::size_t(format.sampleRate / 100) * std::size_t(format.channels);
		if (perWindow == 0)
		{
			return w;
		}
		const std::size_t samples = bytes.size() / sizeof(float);
		// A last stretch shorter than a window is dropped.
		for (std::size_t start = 0; start + perWindow <= samples; start += perWindow)
		{
			double sum = 0.0;
			double peak = 0.0;
			for (std::size_t i = start; i < start + perWindow; ++i)
			{
				float v = 0.0f;
				std::memcpy(&v, bytes.data() + i * sizeof(float), sizeof v);
				sum += double(v) * double(v);
				peak = std::max(peak, std::abs(double(v)));
			}
			w.rmsDb.push_back(Db(std::sqrt(sum / double(perWindow))));
			w.peakDb.push_back(Db(peak));
		}
		return w;
	}

	std::vector<std::size_t> Onsets(const Windows& windows)
	{
		// Armed by 5 quiet windows in a row; the windows of a sound's rise between -50 and -30 dBFS keep it armed.
		std::vector<std::size_t> onsets;
		std::size_t quiet = 0;
		bool armed = false;
		for (std::size_t i = 0; i < windows.rmsDb.size(); ++i)
		{
			const double level = windows.rmsDb[i];
			quiet = (level < -50.0) ? quiet + 1 : 0;
			armed = armed || (quiet >= 5);
			// Five windows at -100, then -40, then -20 give one onset, at index 6. Disarming keeps
			// the rest of the same sound from counting again.
			if (armed && (level > -30.0))
			{
				onsets.push_back(i);
				armed = false;
			}
		}
		return onsets;
	}

	std::optional<double> WavePeakDb(const std::string& path)
	{
		std::ifstream file{ path, std::ios::binary };
		const std::string b{ std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{} };
		if ((b.size() < 12) || (b.compare(0, 4, "RIFF") != 0) || (b.compare(8, 4, "WAVE") != 0))
		{
			return std::nullopt;
		}
		bool pcm16 = false;
		for (std::size_t at = 12; at + 8 <= b.size();)
		{
			const std::string id = b.substr(at, 4);
			const std::size_t size = Le32(b, at + 4);
			const std::size_t body = at + 8;
			// Compared by subtraction, which cannot wrap because the loop condition holds body
			// within the file.
			if (size > b.size() - body)
			{
				return std::nullopt;
			}
			if ((id == "fmt ") && (size >= 16))
			{
				// Must be met before the data chunk, since samples are read only once the format
				// is known to be 16-bit PCM.
				pcm16 = (std::uint8_t(b[body]) == 1) && (std::uint8_t(b[body + 14]) == 16);
			}
			else if ((id == "data") && pcm16)
			{
				int peak = 0;
				for (std::size_t i = body; i + 1 < body + size; i += 2)
				{
					const auto v =
						std::int16_t(std::uint16_t(std::uint8_t(b[i])) | (std::uint16_t(std::uint8_t(b[i + 1])) << 8));
					// Widened to int first, so -32768 gives 32768 and thus exactly 0 dBFS.
					peak = std::max(peak, std::abs(int(v)));
				}
				return Db(peak / 32768.0);
			}
			// RIFF chunks are padded to an even length: a body of 5 bytes takes up 6.
			at = body + size + (size & 1);
		}
		return std::nullopt;
	}

	std::optional<std::pair<double, double>> WriteTimeline::startedBetween(
		const std::uintmax_t offset, const std::uintmax_t slack) const
	{
		// The first sample that holds the byte.
		const auto seen = [&](const std::uintmax_t byte) {
			return std::find_if(samples.begin(), samples.end(), [&](const auto& s) { return s.second > byte; });
		};
		// The first test keeps the unsigned subtractions from wrapping below zero. Samples must be
		// in ascending order of bytes.
		if ((offset < buffer + slack) || samples.empty() || (samples.front().second > offset - buffer - slack))
		{
			return std::nullopt;
		}
		// With a buffer of 8192, slack 3840, offset 100000 and a sample at each full buffer,
		// `before` is the sample at 90112 and `own` the one at 106496; the result runs from the
		// time of 81920 to that of 106496.
		const auto before = seen(offset - buffer - slack);
		const auto own = seen(offset + slack);
		if ((before == samples.begin()) || (own == samples.end()))
		{
			return std::nullopt;
		}
		// The buffer before was mixed by the time it was seen, at the latest one sampling step before that.
		return std::pair{ std::prev(before)->first, own->first };
	}

	double WriteTimeline::sceneTime(const double wall) const
	{
		if (frames.empty() || (wall <= frames.front()))
		{
			return wall;
		}
		double scene = frames.front();
		std::size_t last = 0;
		for (std::size_t i = 1; (i < frames.size()) && (frames[i] <= wall); ++i)
		{
			// Frames at 2.0, 2.25 and 2.3 with a step limit of 0.1 put wall time 2.35 at 2.0 + 0.1
			// + 0.05 + 0.05 = 2.2.
			scene += std::min(frames[i] - frames[i - 1], maxStep);
			last = i;
		}
		return scene + std::min(wall - frames[last], maxStep);
	}

	std::vector<std::string> CheckCountdown(
		const Windows& windows, const CountdownExpectation& expected, const WriteTimeline* timeline)
	{
		std::vector<std::string> faults;
		const std::vector<std::size_t> onsets = Onsets(windows);
		std::string heard;
		for (std::size_t i = (onsets.size() > 25) ? onsets.size() - 25 : 0; i < onsets.size(); ++i)
		{
			heard += fmt::format(" {:.2f}", double(onsets[i]) * windows.seconds);
		}
		if (onsets.size() < 22)
		{
			faults.push_back(fmt::format("{} onsets, at least 22 expected; at (s):{}", onsets.size(), heard));
			// The checks below index 22 onsets, so they cannot run on fewer.
			return faults;
		}
		// Indices 0 to 19 are the single beeps, 20 and 21 the double beep; earlier sounds are
		// ignored.
		const std::vector<std::size_t> last{ onsets.end() - 22, onsets.end() };
		const double step = windows.seconds;

		// The onsets in the program's time: between when they can have been started, or along the mix without a
		// timeline. A gap is judged by the nearest value its bounds allow.
		std::vector<std::pair<double, double>> at;
		for (const std::size_t onset : last)
		{
			const double alongMix = double(onset) * step;
			if (!timeline)
			{
				at.emplace_back(alongMix, alongMix);
				continue;
			}
			// The slack is one window, as an onset is known no more finely than that.
			const auto between = timeline->startedBetween(
				std::uintmax_t(alongMix * timeline->rate), std::uintmax_t(step * timeline->rate));
			if (!between)
			{
				faults.push_back(fmt::format("the onset at {:.2f} s of mix lies outside the write timeline", alongMix));
				return faults;
			}
			at.emplace_back(timeline->sceneTime(between->first), timeline->sceneTime(between->second));
		}
		// Onsets within 1.0 to 1.1 and 2.05 to 2.15 allow gaps from 0.95 to 1.15: a wanted 1.0 is
		// returned as it is, a wanted 1.25 comes back as 1.15 and shows a deviation of 0.1.
		const auto gapNear = [&](const std::size_t i, const double want) {
			const double low = at[i].first - at[i - 1].second;
			const double high = at[i].second - at[i - 1].first;
			return std::clamp(want, low, high);
		};

		std::vector<double> gaps;
		for (std::size_t i = 1; i < 20; ++i)
		{
			// The distance between the midpoints of the two ranges; 20 beeps give 19 gaps.
			gaps.push_back(((at[i].first + at[i].second) - (at[i - 1].first + at[i - 1].second)) / 2.0);
		}
		const double median = Median(gaps);
		for (std::size_t i = 0; i < gaps.size(); ++i)
		{
			if (std::abs(gapNear(i + 1, median) - median) > 0.05 * median)
			{
				faults.push_back(
					fmt::format("gap {} between single beeps is {:.3f} s, median {:.3f} s", i, gaps[i], median));
			}
		}
		if (std::abs(median - 1.0) > 0.08)
		{
			faults.push_back(fmt::format("the single beeps come every {:.3f} s", median));
		}
		// Measured along the mix even with a timeline, whose bounds would blur so short a
		// distance.
		const double pair = double(last[21] - last[20]) * step;
		if ((pair < 0.08) || (pair > 0.3))
		{
			faults.push_back(fmt::format("the double beep's onsets are {:.3f} s apart", pair));
		}
		// The double beep is due two beats after the last single one, give or take a tenth of a
		// beat.
		const double lead = gapNear(20, 2.0 * median);
		if (std::abs(lead - 2.0 * median) > 0.1 * median)
		{
			faults.push_back(fmt::format("the double beep comes {:.3f} s after the last single beep", lead));
		}

		// Silence between the beeps: drone and wind at volume 0.
		const std::size_t margin = std::size_t(std::lround(0.2 / step));
		for (std::size_t i = last.front(); i <= last.back(); ++i)
		{
			// The margin is added on both sides because subtracting it from an unsigned index
			// could wrap.
			const bool nearOnset = std::any_of(last.begin(), last.end(),
				[&](const std::size_t onset) { return (i + margin >= onset) && (i <= onset + margin); });
			if (!nearOnset && (windows.rmsDb[i] >= -60.0))
			{
				faults.push_back(
					fmt::format("{:.1f} dBFS at {:.2f} s, between the beeps", windows.rmsDb[i], double(i) * step));
				// One report is enough; a steady noise would otherwise add a line for each window.
				break;
			}
		}

		// Each beep's peak: the effect's level times the system volume times the file's own peak.
		for (std::size_t k = 0; k < last.size(); ++k)
		{
			// Looks at 0.2 s from the onset, cut at the end of the mix. The range holds at least
			// the onset's own window, provided both level lists are equally long.
			const std::size_t end = std::min(last[k] + margin, windows.peakDb.size());
			const double peak = *std::max_element(
				windows.peakDb.begin() + std::ptrdiff_t(last[k]), windows.peakDb.begin() + std::ptrdiff_t(end));
			const double want = (k < 20) ? expected.singlePeakDb : expected.doublePeakDb;
			if (std::abs(peak - want) > 1.0)
			{
				faults.push_back(fmt::format("beep {} peaks at {:.2f} dBFS, {:.2f} expected", k, peak, want));
			}
		}
		if (!faults.empty())
		{
			faults.push_back("the last onsets at (s):" + heard);
		}
		return faults;
	}

	std::string LevelProfile(const Windows& windows)
	{
		std::string text;
		for (std::size_t i = 0; i < windows.rmsDb.size(); ++i)
		{
			text +=
				fmt::format("{:.2f} {:.1f} {:.1f}\n", double(i) * windows.seconds, windows.rmsDb[i], windows.peakDb[i]);
		}
		return text;
	}
}
