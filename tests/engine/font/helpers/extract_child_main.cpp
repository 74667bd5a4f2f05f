// A program that extracts the engine fonts it embeds into the cache folder its environment names, and reports on
// standard output. VELKOR_TEST_SCENARIO chooses what it does:
//   "" (extract)  one "LOG <severity> <text>" line per log message, then "RESULT 1" or "RESULT 0"
//   "resolve"     one "TYPEFACE <value>|<path>|<face index>|<exists>" line for the values 0 to 17
//   "soundfont"   decompresses the embedded SoundFont to the path in VELKOR_TEST_OUTPUT; "RESULT 1" or "RESULT 0"
//   "faces"       starts the headless font component and reports its emoji and icon faces, one "KEY value" a line
//   "init"        starts the headless font component: "INIT OK", or "THROWN <message>"
//   "brands"      starts the headless font component and reports how icon type 0 finds three codes:
//                 "ICON <code> <glyph index> <image width>x<height>" for 'A', U+00A9 and U+F0000
//   "typefaces"   starts the headless font component, then makes each font of VELKOR_TEST_TYPEFACES (typeface
//                 values, comma-separated) twice: "FONT <value> <1 when empty>", and a "LOG ..." line for each
//                 warning logged meanwhile
#include <cstdlib>
#include <sstream>
#include <string>
#include "engine/audio/DecompressZstdFile.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/engine/EngineLog.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/font/Font.hpp"
#include "engine/font/IVelkorFont.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/render/texture/Emoji.hpp"
#include "engine/render/texture/Icon.hpp"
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

namespace
{
	[[nodiscard]] std::string SizeOf(const vlk::Image& image)
	{
		return std::to_string(image.width()) + "x" + std::to_string(image.height());
	}

	void ReportFaces()
	{
		using namespace vlk;
		detail::SetEngineLogObserver(&PrintLog);
		const VelkorEngine engine{ detail::MakeFactoryTable(1) };
		VELKOR_ENGINE(Renderer)->init();
		VELKOR_ENGINE(Texture)->init();
		IVelkorFont& font = *VELKOR_ENGINE(Font);
		font.init();
		detail::SetEngineLogObserver(nullptr);

		const GlyphIndex sushi = font.getColorEmojiGlyphIndex(U"🍣");
		test::child::Out("EMOJI {} {}", sushi != 0 ? 1 : 0, SizeOf(font.renderColorEmoji(sushi)));
		test::child::Out("FLAG {}", font.getColorEmojiGlyphIndex(U"🇯🇵") != 0 ? 1 : 0);
		test::child::Out("FLAGSPACE {} {}", font.getColorEmojiGlyphIndex(U"🇯 🇵"), font.hasColorEmoji(U"🇯 🇵") ? 1 : 0);
		Image silhouette = Emoji::CreateSilhouetteImage(U"🍣");
		bool white = !silhouette.isEmpty(), alphaKept = true;
		const Image colour = Emoji::CreateImage(U"🍣");
		for (std::size_t i = 0; i < silhouette.num_pixels(); ++i)
		{
			const Color c = silhouette.data()[i];
			white = white && c.r == 255 && c.g == 255 && c.b == 255;
			alphaKept = alphaKept && c.a == colour.data()[i].a;
		}
		test::child::Out("SILHOUETTE {} {}", white ? 1 : 0, alphaKept ? 1 : 0);

		// Font Awesome's house, and a Material Design code of Debian's (older, BMP) icon set.
		test::child::Out("ICONS {} {} {}", font.hasIconGlyph(0, 0xF015) ? 1 : 0, Icon::HasGlyph(0xF015) ? 1 : 0,
			font.hasIconGlyph(1, 0xF2DC) ? 1 : 0);
		test::child::Out("ICONSIZES {} {} {}", SizeOf(font.renderIcon(0, 0xF015, 0)),
			SizeOf(font.renderIcon(0, 0xF015, 32)), SizeOf(font.renderIcon(0, 0xF015, 64)));
		test::child::Out("ICONUNKNOWN {}", SizeOf(font.renderIcon(0, 0x41, 32)));
	}

	void PrintWarning(const vlk::LogSeverity severity, const vlk::StringView text)
	{
		if (severity == vlk::LogSeverity::Warning)
		{
			PrintLog(severity, text);
		}
	}

	void ReportTypefaces()
	{
		using namespace vlk;
		const VelkorEngine engine{ detail::MakeFactoryTable(1) };
		VELKOR_ENGINE(Renderer)->init();
		VELKOR_ENGINE(Texture)->init();
		VELKOR_ENGINE(Font)->init();
		const char* list = std::getenv("VELKOR_TEST_TYPEFACES");
		std::istringstream values{ list ? list : "" };
		detail::SetEngineLogObserver(&PrintWarning);
		for (std::string value; std::getline(values, value, ',');)
		{
			for (int round = 0; round < 2; ++round)
			{
				const Font font{ 30, static_cast<Typeface>(std::stoi(value)) };
				test::child::Out("FONT {} {}", value, font.isEmpty() ? 1 : 0);
			}
		}
		detail::SetEngineLogObserver(nullptr);
	}

	void ReportIconType0()
	{
		using namespace vlk;
		const VelkorEngine engine{ detail::MakeFactoryTable(1) };
		VELKOR_ENGINE(Renderer)->init();
		VELKOR_ENGINE(Texture)->init();
		IVelkorFont& font = *VELKOR_ENGINE(Font);
		font.init();
		for (const char32 code : { char32(0x41), char32(0xA9), char32(0xF0000) })
		{
			test::child::Out(
				"ICON {} {} {}", uint32(code), font.getIconGlyphIndex(0, code), SizeOf(font.renderIcon(0, code, 32)));
		}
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
	if (scenario == "init")
	{
		const VelkorEngine engine{ detail::MakeFactoryTable(1) };
		try
		{
			VELKOR_ENGINE(Font)->init();
			test::child::Out("INIT OK");
		}
		catch (const Error& error)
		{
			test::child::Out("THROWN {}", TextCodec::EncodeUTF8(error.what()));
		}
		return 0;
	}
	if (scenario == "faces")
	{
		ReportFaces();
		return 0;
	}
	if (scenario == "brands")
	{
		ReportIconType0();
		return 0;
	}
	if (scenario == "typefaces")
	{
		ReportTypefaces();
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
