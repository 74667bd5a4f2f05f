// replay-area: script
// The script parse functions' engine side: the first byte picks one of the 32 parsed types, the rest is its text
// as UTF-8 (bad bytes become U+FFFD). The raising form and the defaulting form must agree: the same value, or a
// failure text of the right shape, the zero value and the caller's default.
#include "FuzzTarget.hpp"
#include "engine/script/detail/ScriptParse.hpp"
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"

VELKOR_FUZZ_TARGET(script_parse)
{
	using namespace vlk;
	if (size == 0)
	{
		return;
	}
	const auto checks = detail::ScriptParseChecks();
	const detail::ScriptParseCheck& check = checks[data[0] % checks.size()];
	const String text = TextCodec::DecodeUTF8(fuzz::AsText(data + 1, size - 1));
	VELKOR_FUZZ_CHECK(check.agree(text));
}
