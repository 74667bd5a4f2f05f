// libtiff, for the TIFF decoder: opened with the first TIFF file, so that a program that reads none maps neither it
// nor the JBIG, LERC and deflate libraries it brings. While it cannot be opened, every open gives null and the
// decoder takes its failure path.
#include <tiffio.h>
#include <cstdarg>
#include "engine/core/lazy/LazyLibraries.hpp"

namespace lazy = vlk::detail::lazy;

// Apart from the two variadic getters, the functions here use the shared macros.
extern "C"
{
	void TIFFClose(TIFF* tif)
	{
		VELKOR_LAZY_RELEASE(lazy::TIFFLibrary, TIFFClose, tif);
	}

	// The variadic getters go through libtiff's va_list forms.
	int TIFFGetField(TIFF* tif, uint32_t tag, ...)
	{
		// Written out by hand because the function looked up, TIFFVGetField, is not the one being
		// defined, while the macro uses a single name for both.
		asm(".hidden TIFFGetField");
		static const auto real = reinterpret_cast<decltype(&TIFFVGetField)>(lazy::TIFFLibrary.function("TIFFVGetField"));
		if (real == nullptr)
		{
			// 0 is also libtiff's answer for a tag that is not set. The caller's output variables
			// stay unwritten.
			return 0;
		}
		va_list args;
		va_start(args, tag);
		// The result is held so that va_end runs before the return.
		const int result = real(tif, tag, args);
		va_end(args);
		return result;
	}

	int TIFFGetFieldDefaulted(TIFF* tif, uint32_t tag, ...)
	{
		asm(".hidden TIFFGetFieldDefaulted");
		// The same steps as in TIFFGetField, but the libtiff function behind it fills in the
		// default of a tag that the file leaves out, where one is defined.
		static const auto real =
			reinterpret_cast<decltype(&TIFFVGetFieldDefaulted)>(lazy::TIFFLibrary.function("TIFFVGetFieldDefaulted"));
		if (real == nullptr)
		{
			return 0;
		}
		va_list args;
		va_start(args, tag);
		const int result = real(tif, tag, args);
		va_end(args);
		return result;
	}

	// The fallback 0 leaves *error untouched, so error needs a starting value to be meaningful.
	uint64_t TIFFGetStrileByteCountWithErr(TIFF* tif, uint32_t strile, int* error)
	{
		VELKOR_LAZY_FORWARD(lazy::TIFFLibrary, TIFFGetStrileByteCountWithErr, 0, tif, strile, error);
	}

	uint64_t TIFFGetStrileOffsetWithErr(TIFF* tif, uint32_t strile, int* error)
	{
		VELKOR_LAZY_FORWARD(lazy::TIFFLibrary, TIFFGetStrileOffsetWithErr, 0, tif, strile, error);
	}

	// 0 means a file in strips, not an error.
	int TIFFIsTiled(TIFF* tif)
	{
		VELKOR_LAZY_FORWARD(lazy::TIFFLibrary, TIFFIsTiled, 0, tif);
	}

	uint32_t TIFFNumberOfStrips(TIFF* tif)
	{
		VELKOR_LAZY_FORWARD(lazy::TIFFLibrary, TIFFNumberOfStrips, 0, tif);
	}

	// The options are allocated, filled by the setters, passed to TIFFClientOpenExt and then freed
	// with TIFFOpenOptionsFree.
	TIFFOpenOptions* TIFFOpenOptionsAlloc(void)
	{
		VELKOR_LAZY_FORWARD(lazy::TIFFLibrary, TIFFOpenOptionsAlloc, nullptr);
	}

	void TIFFOpenOptionsFree(TIFFOpenOptions* options)
	{
		VELKOR_LAZY_RELEASE(lazy::TIFFLibrary, TIFFOpenOptionsFree, options);
	}

	void TIFFOpenOptionsSetMaxSingleMemAlloc(TIFFOpenOptions* options, tmsize_t maximum)
	{
		VELKOR_LAZY_FORWARD(lazy::TIFFLibrary, TIFFOpenOptionsSetMaxSingleMemAlloc, , options, maximum);
	}

	// This handler serves only files opened with these options, while TIFFSetErrorHandler acts on
	// the whole process. A nonzero return from it keeps the message from the process-wide handler.
	void TIFFOpenOptionsSetErrorHandlerExtR(TIFFOpenOptions* options, TIFFErrorHandlerExtR handler, void* user)
	{
		VELKOR_LAZY_FORWARD(lazy::TIFFLibrary, TIFFOpenOptionsSetErrorHandlerExtR, , options, handler, user);
	}

	void TIFFOpenOptionsSetWarningHandlerExtR(TIFFOpenOptions* options, TIFFErrorHandlerExtR handler, void* user)
	{
		VELKOR_LAZY_FORWARD(lazy::TIFFLibrary, TIFFOpenOptionsSetWarningHandlerExtR, , options, handler, user);
	}

	// The client value is handed back to each callback. While the library is closed no callback
	// runs, close included, so the client remains the caller's to clean up.
	TIFF* TIFFClientOpenExt(const char* name, const char* mode, thandle_t client, TIFFReadWriteProc read,
		TIFFReadWriteProc write, TIFFSeekProc seek, TIFFCloseProc close, TIFFSizeProc size, TIFFMapFileProc map,
		TIFFUnmapFileProc unmap, TIFFOpenOptions* options)
	{
		VELKOR_LAZY_FORWARD(lazy::TIFFLibrary, TIFFClientOpenExt, nullptr, name, mode, client, read, write, seek, close,
			size, map, unmap, options);
	}

	// -1 is libtiff's own result for a failed read, so a decoder needs no separate case; the
	// buffer is not written then if the library is closed.
	int TIFFReadScanline(TIFF* tif, void* buffer, uint32_t row, uint16_t sample)
	{
		VELKOR_LAZY_FORWARD(lazy::TIFFLibrary, TIFFReadScanline, -1, tif, buffer, row, sample);
	}

	// The size is in bytes, and 0 must be treated as a failure before a row buffer is sized from
	// it.
	tmsize_t TIFFScanlineSize(TIFF* tif)
	{
		VELKOR_LAZY_FORWARD(lazy::TIFFLibrary, TIFFScanlineSize, 0, tif);
	}

	// Returns the handler that was in place, for restoring later; null can also mean that none was
	// set. Being a forward, it opens libtiff if nothing has yet.
	TIFFErrorHandler TIFFSetErrorHandler(TIFFErrorHandler handler)
	{
		VELKOR_LAZY_FORWARD(lazy::TIFFLibrary, TIFFSetErrorHandler, nullptr, handler);
	}

	TIFFErrorHandler TIFFSetWarningHandler(TIFFErrorHandler handler)
	{
		VELKOR_LAZY_FORWARD(lazy::TIFFLibrary, TIFFSetWarningHandler, nullptr, handler);
	}
}
