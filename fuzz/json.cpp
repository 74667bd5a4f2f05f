// replay-area: text
// JSON text: JSON::Parse of the input as UTF-8, and JSON::Load of the input as a file.
#include <cstdio>
#include "FuzzFiles.hpp"
#include "FuzzTarget.hpp"
#include "engine/core/Error.hpp"
#include "engine/text/JSON.hpp"
#include "engine/text/TextCodec.hpp"

namespace
{
	/// A valid document formats to text that parses back to the same text.
	void CheckRoundTrip(const vlk::JSON& document)
	{
		if (!document.isValid())
		{
			return;
		}
		const vlk::String text = document.format();
		const vlk::JSON again = vlk::JSON::Parse(text);
		VELKOR_FUZZ_CHECK(again.isValid());
		VELKOR_FUZZ_CHECK(again.format() == text);
	}
}

VELKOR_FUZZ_TARGET(json)
{
	using namespace vlk;
	const String text = TextCodec::DecodeUTF8(fuzz::AsText(data, size));
	const JSON parsed = JSON::Parse(text);
	CheckRoundTrip(parsed);

	// The throwing form fails exactly where the quiet one gives an invalid document.
	bool threw = false;
	try
	{
		(void)JSON::Parse(text, true);
	}
	catch (const Error&)
	{
		threw = true;
	}
	VELKOR_FUZZ_CHECK(threw == !parsed.isValid());

	static const std::string path = fuzz::ScratchPath("json.json");
	if (fuzz::WriteScratch(path, data, size))
	{
		CheckRoundTrip(JSON::Load(TextCodec::DecodeUTF8(path)));
		std::remove(path.c_str());
	}
}
