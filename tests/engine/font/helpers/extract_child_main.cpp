// A program that extracts the engine fonts it embeds into the cache folder its environment names, and reports on
// standard output. VELKOR_TEST_SCENARIO chooses what it does:
//   "" (extract)  one "LOG <severity> <text>" line per log message, then "RESULT 1" or "RESULT 0"
//   "resolve"     one "TYPEFACE <value>|<path>|<face index>|<exists>" line for the values 0 to 17
//   "soundfont"   decompresses the embedded SoundFont to the path in VELKOR_TEST_OUTPUT; "RESULT 1" or "RESULT 0"
#include <cstdlib>
#include <string>
#include "engine/audio/DecompressZstdFile.hpp"
#include "engine/core/engine/EngineLog.hpp"
#include "engine/font/EngineFonts.hpp"
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"
#include "xvfb/ChildReport.hpp"

namespace
{
	void PrintLog(const vlk::LogSeverity severity, const vlk::StringView text)
	{
		vlk::test::child::Out("LOG {} {}", static_cast<int>(severity), vlk::TextCodec::EncodeUTF8(text));
	}
}

int main()
{
	using namespace vlk;
	const std::string scenario = test::child::Scenario();
	if (scenario == "resolve")
	{
		for (int value = 0; value <= 17; ++value)
		{
			const Typeface typeface = static_cast<Typeface>(value);
			const EngineFontCandidate candidate = ResolveTypeface(typeface);
			test::child::Out("TYPEFACE {}|{}|{}|{}", value, candidate.path.toUTF8(), candidate.faceIndex,
				TypefaceFileExists(typeface) ? 1 : 0);
		}
		return 0;
	}
	if (scenario == "soundfont")
	{
		const char* output = std::getenv("VELKOR_TEST_OUTPUT");
		const bool done =
			output && detail::DecompressZstdFile(U"/engine/soundfont/GMGSx.sf2.zstdcmp", TextCodec::DecodeUTF8(output));
		test::child::Out("RESULT {}", done ? 1 : 0);
		return 0;
	}
	detail::SetEngineLogObserver(&PrintLog);
	const bool extracted = ExtractEngineFonts();
	detail::SetEngineLogObserver(nullptr);
	test::child::Out("RESULT {}", extracted ? 1 : 0);
	return 0;
}
