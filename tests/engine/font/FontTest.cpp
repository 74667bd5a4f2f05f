/*
 * Runs the shared handle test suite on Font, with the headless component supplying the interface
 * its handles call.
 */
#include <gtest/gtest.h>
#include "engine/font/CFont_Headless.hpp"
#include "engine/font/Font.hpp"
#include "../../support/HandleKindTests.hpp"

namespace vlk::test
{
	struct FontKind
	{
		using Handle = Font;
		using Interface = IVelkorFont;
		using Component = CFont_Headless;
		static constexpr const char* Name = "Font";
	};

	INSTANTIATE_TYPED_TEST_SUITE_P(Font, HandleKind, FontKind);
}
