// The libraries that only some features need are not mapped when a program starts and are opened by the feature's
// first use; without them the feature takes its failure path after one "not available" line. Each case runs in a
// fresh process of the child program (helpers/lazy_libraries_main.cpp), so that nothing an earlier test opened is
// mapped already.
#include <gtest/gtest.h>
#include <string>
#include "xvfb/ChildProcess.hpp"

namespace vlk::test
{
	namespace
	{
		void ExpectScenarioPasses(const std::string& scenario)
		{
			ChildOptions options;
			options.environment.emplace_back("VELKOR_TEST_SCENARIO", scenario);
			// No session bus: the toasts find no server, as in CI.
			options.environment.emplace_back("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velkor-test-bus");
			const ChildRun run = RunChild({ VELKOR_LAZY_LIBRARIES_CHILD }, options);
			EXPECT_EQ(run.exitCode, 0) << run.describe();
			EXPECT_NE(run.out.find("CHILD DONE failures 0"), std::string::npos) << run.describe();
		}
	}

	TEST(LazyLibraries, HTTPIsOpenedByTheNetworkStart)
	{
		ExpectScenarioPasses("Curl");
	}

	TEST(LazyLibraries, WithoutHTTPTheNetworkStartFails)
	{
		ExpectScenarioPasses("CurlMissing");
	}

	TEST(LazyLibraries, SVGIsOpenedByTheFirstDocument)
	{
		ExpectScenarioPasses("SVG");
	}

	TEST(LazyLibraries, WithoutSVGADocumentFailsToLoad)
	{
		ExpectScenarioPasses("SVGMissing");
	}

	TEST(LazyLibraries, ToastsAreOpenedByTheFirstAvailabilityCheck)
	{
		ExpectScenarioPasses("Notify");
	}

	TEST(LazyLibraries, WithoutLibnotifyToastsAreNotAvailable)
	{
		ExpectScenarioPasses("NotifyMissing");
	}

	TEST(LazyLibraries, FFmpegIsOpenedByTheFirstVideo)
	{
		ExpectScenarioPasses("Video");
	}

	TEST(LazyLibraries, WithoutFFmpegAVideoDoesNotOpen)
	{
		ExpectScenarioPasses("VideoMissing");
	}

	TEST(LazyLibraries, SoundFontSynthesisIsOpenedByTheFirstRender)
	{
		ExpectScenarioPasses("SoundFont");
	}

	TEST(LazyLibraries, WithoutFluidSynthRendersAreEmpty)
	{
		ExpectScenarioPasses("SoundFontMissing");
	}

	TEST(LazyLibraries, TheAudioCodecStartFindsFFmpegAndTheFirstDecodeOpensIt)
	{
		ExpectScenarioPasses("AudioCodec");
	}

	TEST(LazyLibraries, WithoutFFmpegTheAudioCodecStartFails)
	{
		ExpectScenarioPasses("AudioCodecMissing");
	}

	TEST(LazyLibraries, WithoutALibraryADecodeNeedsAGoodFileIsNotBlamed)
	{
		ExpectScenarioPasses("AudioCodecDecodeMissing");
	}

	TEST(LazyLibraries, TIFFIsOpenedByTheFirstTIFFFile)
	{
		ExpectScenarioPasses("TIFF");
	}

	TEST(LazyLibraries, WithoutLibtiffATIFFFileGivesTheEmptyImage)
	{
		ExpectScenarioPasses("TIFFMissing");
	}
}
