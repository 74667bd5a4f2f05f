// replay-area: script
// fuzz-flags: -malloc_limit_mb=1200 -rss_limit_mb=4096
// A script's run time: the input is built as a script on a headless engine and its "void main()" runs under a time
// limit of 100 ms, so endless loops, recursion, sleeps and the bound types' failures (Array,
// String, Vec2, Color, Rect, Circle, Polygon, Image, Math, Random ...) all meet the limit or end in a script
// exception. Scripts that could reach outside the process (files written, windows, sound, the frame loop,
// a browser) are skipped: System may be named only for System::Sleep. So are scripts with a `for` without a
// condition: AngelScript 2.35 leaves the locals of a block that ends in one undestroyed when the loop is aborted
// or raises (a fault of the library, kept in tests/data/fuzz/script_run/leak-ee185e0e...). The engine lets a
// script make an image of up to 16384 x 16384 pixels (1 GiB), so one allocation may be that large.
// A first byte of 0x01 (never code) builds the rest without line cues, where a build whose code declares a destructor
// gets the abort points; every other input is code, built with line cues.
#include <array>
#include <memory>
#include <string_view>
#include "FuzzTarget.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/script/Script.hpp"
#include "engine/text/TextCodec.hpp"

namespace
{
	constexpr std::array<std::string_view, 21> OutsideWords = { "FileSystem", "Writer", "save", "INI", "Dialog",
		"Launch", "FileManager", "Clipboard", "Say", "Speech", "Window", "Cursor", "Audio", "Wave", "Scene",
		"Graphics", "Exit", "Update", "Video", "License", "Input" };

	[[nodiscard]] bool StaysInside(const std::string_view text)
	{
		for (const std::string_view word : OutsideWords)
		{
			if (text.find(word) != std::string_view::npos)
			{
				return false;
			}
		}
		for (std::size_t at = text.find("for"); at != std::string_view::npos; at = text.find("for", at + 1))
		{
			const std::size_t open = text.find('(', at);
			const std::size_t first = (open == std::string_view::npos) ? open : text.find(';', open);
			const std::size_t next = (first == std::string_view::npos) ? first : text.find_first_not_of(" \t\r\n", first + 1);
			if ((next != std::string_view::npos) && ((text[next] == ';') || (text[next] == '/')))
			{
				return false;
			}
		}
		for (std::size_t at = text.find("System"); at != std::string_view::npos; at = text.find("System", at + 1))
		{
			if (text.substr(at, 13) != "System::Sleep")
			{
				return false;
			}
		}
		return true;
	}

	constexpr char WithoutLineCues = '\x01';

	void Run(const std::string_view text, const vlk::int32 option)
	{
		const vlk::Script script = vlk::Script::CreateFromCode(vlk::TextCodec::DecodeUTF8(text), option);
		if (script.isCompiled() && script.getFunction(U"void main()"))
		{
			const vlk::ScriptResult<void> result = script.run(U"void main()", vlk::Duration{ 0.1 });
			// A failed call always says why.
			VELKOR_FUZZ_CHECK(result.ok() || !result.error().isEmpty());
		}
	}
}

VELKOR_FUZZ_TARGET(script_run)
{
	std::string_view text = vlk::fuzz::AsText(data, size);
	vlk::int32 option = vlk::Script::WithLineCues;
	if (text.starts_with(WithoutLineCues))
	{
		text.remove_prefix(1);
		option = 0;
	}
	if (!StaysInside(text))
	{
		return;
	}
#ifdef VELKOR_FUZZ_REPLAY
	// The replay runs among tests that make engines of their own: one engine per input.
	const auto engine = std::make_unique<vlk::VelkorEngine>(vlk::detail::MakeFactoryTable(1));
	Run(text, option);
#else
	static vlk::VelkorEngine* engine = new vlk::VelkorEngine(vlk::detail::MakeFactoryTable(1));
	(void)engine;
	Run(text, option);
#endif
}
