#pragma once
// The mix the disk audio driver wrote, cut into 10-ms windows: levels, onsets, and the countdown's beeps.
#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace vlk::test::e2e
{
	/// The device format, as the audio component logs it when it opens the device: 32-bit float samples.
	struct DeviceFormat
	{
		int sampleRate = 0;
		int channels = 0;
		/// Frames the device asks for at a time (the line's "buffer size"); 0 when the line gives none.
		int bufferFrames = 0;
	};

	/// The sample rate and channel count of the "Audio backend" log line; none when the log has no such line.
	[[nodiscard]] std::optional<DeviceFormat> DeviceFormatFromLog(const std::string& log);

	/// Per 10-ms window over all channels: the RMS level and the largest magnitude, both in dBFS.
	struct Windows
	{
		double seconds = 0.01;
		std::vector<double> rmsDb;
		std::vector<double> peakDb;
	};

	/// Reads interleaved 32-bit float samples; empty windows when the file cannot be read.
	[[nodiscard]] Windows ReadWindows(const std::string& path, const DeviceFormat& format);

	/// Windows above -30 dBFS that follow at least 50 ms below -50 dBFS.
	[[nodiscard]] std::vector<std::size_t> Onsets(const Windows& windows);

	/// The largest magnitude of a 16-bit PCM wave file in dBFS; none when it is no such file.
	[[nodiscard]] std::optional<double> WavePeakDb(const std::string& path);

	/// When the disk driver had written how much: (seconds on the test's clock, bytes of the file), taken while the
	/// program plays. The driver mixes and writes a buffer per wake-up and falls behind on a loaded machine, so that
	/// the mix's own length is not the time the program kept: a sound that the program starts at time T is in the
	/// first buffer mixed after T.
	struct WriteTimeline
	{
		std::vector<std::pair<double, std::uintmax_t>> samples;

		/// Bytes per second of mix, and of one buffer.
		double rate = 0.0;
		std::uintmax_t buffer = 0;

		/// The times between which a sound starting at byte `offset` of the mix (give or take `slack` bytes) was
		/// started: after the buffer before its own was written, and before its own was; none outside the
		/// timeline.
		[[nodiscard]] std::optional<std::pair<double, double>> startedBetween(
			std::uintmax_t offset, std::uintmax_t slack) const;

		/// When the program presented its frames, in order, on the same clock; empty when not known.
		std::vector<double> frames;

		/// The longest step the program's scene clock takes in one frame (the engine's maximum delta time).
		double maxStep = 0.1;

		/// A time of this clock on the program's scene clock, which advances by each frame's step up to `maxStep`:
		/// on a machine that draws fewer than 10 frames a second it falls behind the wall clock. The wall clock
		/// itself without frames, and before the first.
		[[nodiscard]] double sceneTime(double wall) const;
	};

	/// The countdown as heard: 20 single beeps a second apart, then the double beep, silence between them.
	struct CountdownExpectation
	{
		double singlePeakDb = 0.0;
		double doublePeakDb = 0.0;
	};

	/// One line a window: its start in seconds, its RMS and its peak in dBFS; kept when a check of the sound fails.
	[[nodiscard]] std::string LevelProfile(const Windows& windows);

	/// Each fault found, one line each; empty when the countdown sounds as it should.
	/// The beeps' spacing is the program's own pacing (its scene time): with a timeline it is measured by when each
	/// beep was mixed, on the scene clock where the timeline has the frames, else along the mix.
	[[nodiscard]] std::vector<std::string> CheckCountdown(
		const Windows& windows, const CountdownExpectation& expected, const WriteTimeline* timeline = nullptr);
}
