/*
 * Turns errno values into text by decoding the system's message, trimming its end and falling back
 * to a fixed text when nothing is left.
 */
#include "engine/core/LastErrorMessage.hpp"
#include <cerrno>
#include <cstring>
#include "engine/text/TextCodec.hpp"

namespace vlk
{
	String GetLastErrorMessage()
	{
		// errno is read before any other library call here can overwrite it.
		return GetErrorMessage(errno);
	}

	String GetErrorMessage(const int errorNumber)
	{
		if (errorNumber != 0)
		{
			char buffer[256];
			// The GNU form: returns either the buffer or a static text.
			if (const char* text = ::strerror_r(errorNumber, buffer, sizeof(buffer)); text && text[0] != '\0')
			{
				String message = TextCodec::DecodeUTF8(text);
				while (!message.empty() && message.back() <= U' ')
				{
					message.pop_back();
				}
				if (!message.empty())
				{
					return message;
				}
			}
		}
		return String{ U"Unknown error" };
	}
}
