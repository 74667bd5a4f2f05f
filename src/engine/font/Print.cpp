/*
 * Forwards printing to the print overlay component; a PrintBuffer hands over its line when it is
 * destroyed.
 */
#include "engine/font/Print.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/font/IVelkorPrint.hpp"

namespace vlk
{
	PrintBuffer::PrintBuffer()
		: formatData{ std::make_unique<FormatBuffer>() }
	{}

	// The moved-from unique_ptr is null, which is how the destructor knows not to write the line
	// twice.
	PrintBuffer::PrintBuffer(PrintBuffer&& other) noexcept = default;

	PrintBuffer::~PrintBuffer()
	{
		if (formatData)
		{
			VELKOR_ENGINE(Print)->writeln(formatData->text);
		}
	}

	void Print::Write(const String& text)
	{
		VELKOR_ENGINE(Print)->write(text);
	}

	void Print::WriteLine(const String& text)
	{
		VELKOR_ENGINE(Print)->writeln(text);
	}

	void ClearPrint()
	{
		VELKOR_ENGINE(Print)->clear();
	}
}
