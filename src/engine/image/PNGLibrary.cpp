/*
 * Handles libpng's errors for the PNG codec by copying the message into the session's record
 * before the jump abandons libpng's stack frames, so it can be logged afterwards.
 */
#include "engine/image/PNGLibrary.hpp"
#include <cstring>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/text/Fmt.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::detail
{
	void PNGErrorHandler(const png_structp png, const png_const_charp message)
	{
		if (auto* record = static_cast<PNGErrorRecord*>(png_get_error_ptr(png)))
		{
			const char* text = (message ? message : "unknown error");
			std::strncpy(record->message, text, sizeof(record->message) - 1);
			// strncpy adds no terminator when the text has 255 characters or more.
			record->message[sizeof(record->message) - 1] = '\0';
		}
		png_longjmp(png, 1);
	}

	void PNGWarningHandler(png_structp, png_const_charp)
	{}

	void LogPNGFailure(const StringView codecAndOperation, const PNGErrorRecord& record)
	{
		WriteEngineLog(LogSeverity::Fail, U"{}(): {}", codecAndOperation, TextCodec::DecodeUTF8(record.message));
	}
}
