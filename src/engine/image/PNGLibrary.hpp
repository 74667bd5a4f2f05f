// velkor: internal
#pragma once
// libpng glue shared by the PNG decoder and encoder. Include only from their .cpp files.
#include <png.h>
#include "engine/text/StringView.hpp"

namespace vlk::detail
{
	/// The error pointer of every libpng structure the PNG codec makes: the library's message is kept here
	/// before the handler jumps back to the setjmp of the running step.
	struct PNGErrorRecord
	{
		char message[256] = {};
	};

	/// Keeps libpng's message and jumps back through png_jmpbuf; never returns.
	[[noreturn]] void PNGErrorHandler(png_structp png, png_const_charp message);

	/// Warnings are dropped: they must not reach stderr.
	void PNGWarningHandler(png_structp png, png_const_charp message);

	/// Writes "<codec>::<operation>(): <libpng message>" to the log at the fail level.
	void LogPNGFailure(StringView codecAndOperation, const PNGErrorRecord& record);
}
