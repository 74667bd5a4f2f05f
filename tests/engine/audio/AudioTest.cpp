/*
 * Runs the shared typed HandleKind suite on Audio, with AudioKind naming the handle, interface and
 * component to test.
 */
#include <gtest/gtest.h>
#include "engine/audio/Audio.hpp"
#include "engine/audio/CAudio.hpp"
#include "../../support/HandleKindTests.hpp"

namespace vlk::test
{
	struct AudioKind
	{
		using Handle = Audio;
		using Interface = IVelkorAudio;
		using Component = CAudio;
		static constexpr const char* Name = "Audio";
	};

	INSTANTIATE_TYPED_TEST_SUITE_P(Audio, HandleKind, AudioKind);
}
