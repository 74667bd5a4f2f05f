// velkor: internal
#pragma once
#include "engine/core/lazy/LazyLibrary.hpp"

/// The system libraries the engine opens on first use rather than linking them (LazyLibraries.cpp names them).
namespace vlk::detail::lazy
{
	extern LazyLibrary CurlLibrary;

	extern LazyLibrary GObjectLibrary;

	extern LazyLibrary CairoLibrary;

	extern LazyLibrary RSVGLibrary;

	extern LazyLibrary NotifyLibrary;

	extern LazyLibrary AVUtilLibrary;

	extern LazyLibrary AVCodecLibrary;

	extern LazyLibrary AVFormatLibrary;

	extern LazyLibrary SwScaleLibrary;

	extern LazyLibrary SwResampleLibrary;

	extern LazyLibrary FluidSynthLibrary;

	extern LazyLibrary SPIRVCrossLibrary;

	extern LazyLibrary TIFFLibrary;
}
