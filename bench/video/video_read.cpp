// The video reader over a 10 s, 1280 x 720, 30 fps H.264 clip, against OpenCV's capture reading it and converting
// each frame to RGBA into a reused matrix:
// - sequential reads of the whole clip;
// - the same with a 4 ms busy step after each frame on the consumer side (the reader's task decodes meanwhile; the
//   plain loop does the step after each decode);
// - the B, G, R to R, G, B, A conversion of one frame into an image against cv::cvtColor.
#include <chrono>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>
#include "BenchRatio.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/OpenCVBridge.hpp"
#include "engine/image/VideoReader.hpp"
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"

namespace
{
	using namespace vlk;

	constexpr int ClipFrames = 300;

	void BusyStep()
	{
		const auto until = (std::chrono::steady_clock::now() + std::chrono::milliseconds{ 4 });
		while (std::chrono::steady_clock::now() < until)
		{}
	}

	template <bool Busy>
	void ReadWithReader(benchmark::State& state)
	{
		Image frame;
		for (auto _ : state)
		{
			VideoReader reader{ TextCodec::DecodeUTF8(VELKOR_BENCH_CLIP) };
			int frames = 0;
			while (reader.readFrame(frame))
			{
				benchmark::DoNotOptimize(frame[0][0]);
				if constexpr (Busy)
				{
					BusyStep();
				}
				++frames;
			}
			if (frames != ClipFrames)
			{
				state.SkipWithError("the reader did not give every frame");
			}
		}
		state.counters["frames"] = ClipFrames;
	}

	template <bool Busy>
	void ReadWithOpenCV(benchmark::State& state)
	{
		cv::Mat bgr, rgba;
		for (auto _ : state)
		{
			cv::VideoCapture capture{ VELKOR_BENCH_CLIP, cv::CAP_FFMPEG };
			int frames = 0;
			while (capture.read(bgr))
			{
				cv::cvtColor(bgr, rgba, cv::COLOR_BGR2RGBA);
				benchmark::DoNotOptimize(rgba.data[0]);
				if constexpr (Busy)
				{
					BusyStep();
				}
				++frames;
			}
			if (frames != ClipFrames)
			{
				state.SkipWithError("the capture did not give every frame");
			}
		}
		state.counters["frames"] = ClipFrames;
	}

	void BM_video_read_reader(benchmark::State& state)
	{
		ReadWithReader<false>(state);
	}

	void BM_video_read_opencv(benchmark::State& state)
	{
		ReadWithOpenCV<false>(state);
	}

	void BM_video_busy_reader(benchmark::State& state)
	{
		ReadWithReader<true>(state);
	}

	void BM_video_busy_opencv(benchmark::State& state)
	{
		ReadWithOpenCV<true>(state);
	}

	[[nodiscard]] cv::Mat_<cv::Vec3b> OneFrame()
	{
		cv::VideoCapture capture{ VELKOR_BENCH_CLIP, cv::CAP_FFMPEG };
		cv::Mat bgr;
		capture.read(bgr);
		return cv::Mat_<cv::Vec3b>(bgr);
	}

	void BM_video_convert_bridge(benchmark::State& state)
	{
		const cv::Mat_<cv::Vec3b> bgr = OneFrame();
		Image image;
		for (auto _ : state)
		{
			detail::FromBGRMat(bgr, image, detail::OverwriteAlpha::Yes);
			benchmark::DoNotOptimize(image[0][0]);
		}
	}

	void BM_video_convert_cvtcolor(benchmark::State& state)
	{
		const cv::Mat_<cv::Vec3b> bgr = OneFrame();
		cv::Mat rgba;
		for (auto _ : state)
		{
			cv::cvtColor(bgr, rgba, cv::COLOR_BGR2RGBA);
			benchmark::DoNotOptimize(rgba.data[0]);
		}
	}
}

BENCHMARK(BM_video_read_reader)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_video_read_opencv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_video_busy_reader)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_video_busy_opencv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_video_convert_bridge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_video_convert_cvtcolor)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
	return bench::Run(argc, argv,
		{ { "BM_video_read_reader/real_time", "BM_video_read_opencv/real_time" },
			{ "BM_video_busy_reader/real_time", "BM_video_busy_opencv/real_time" },
			{ "BM_video_convert_bridge", "BM_video_convert_cvtcolor" } });
}
