// shapeText without fallback over mixed English/Japanese lines against the bare HarfBuzz calls on the same face,
// the cost per missing cluster with a fallback font, and opening a record from a resource against FreeType and
// HarfBuzz alone.
#include <string>
#include <vector>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>
#include "BenchRatio.hpp"
#include "engine/font/Font.hpp"
#include "engine/font/detail/FontFaceRecord.hpp"
#include "engine/font/detail/FreeTypeLibrary.hpp"
#include "engine/font/detail/IFallbackShaper.hpp"
#include "engine/fs/EmbeddedFiles.hpp"
#include "engine/text/String.hpp"

namespace
{
	using vlk::detail::FontFaceRecord;

	constexpr const char32_t* MplusLight = U"/usr/share/fonts/opentype/mplus/Mplus1-Light.otf";
	constexpr const char32_t* DejaVuSans = U"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
	constexpr const char32_t* MinimalFont = U"/engine/font/min/velkor-min.woff";

	[[nodiscard]] std::vector<vlk::String> Lines()
	{
		const vlk::String parts[] = { U"Body Settings 機体設定", U"Wind speed 風速 3.5 m/s",
			U"Controller 操作設定 Mode2", U"Altitude 高度 12 m", U"Reset to defaults 初期値に戻す",
			U"Press Enter to start" };
		std::vector<vlk::String> lines;
		for (int i = 0; i < 10000; ++i)
		{
			lines.push_back(parts[i % 6] + U" " + parts[(i * 7 + 3) % 6]);
		}
		return lines;
	}

	vlk::detail::FreeTypeLibrary& Library()
	{
		static vlk::detail::FreeTypeLibrary library;
		return library;
	}

	void ShapeText(benchmark::State& state)
	{
		const auto lines = Lines();
		FontFaceRecord record{ Library(), MplusLight, 0, vlk::FontMethod::Bitmap, 20, vlk::FontStyle::Default };
		for (auto _ : state)
		{
			for (const vlk::String& line : lines)
			{
				// The flags are fallback off and ligatures on.
				benchmark::DoNotOptimize(record.shapeText(line, false, true));
			}
		}
	}

	void RawHarfBuzz(benchmark::State& state)
	{
		const auto lines = Lines();
		FontFaceRecord record{ Library(), MplusLight, 0, vlk::FontMethod::Bitmap, 20, vlk::FontStyle::Default };
		// Borrowed from the record, so both benchmarks shape with the same kind of set-up face;
		// the record must outlive its use and nothing here destroys it.
		hb_font_t* font = record.face().hbFont();
		hb_buffer_t* buffer = hb_buffer_create();
		for (auto _ : state)
		{
			for (const vlk::String& line : lines)
			{
				hb_buffer_clear_contents(buffer);
				// The characters are handed over as UTF-32 without conversion, which relies on
				// vlk::String holding 32-bit units.
				hb_buffer_add_utf32(
					buffer, reinterpret_cast<const uint32_t*>(line.data()), int(line.size()), 0, int(line.size()));
				// Clearing the buffer also forgot direction, script and language, so they are
				// guessed anew for each line. The whole line is then shaped as one run, Latin and
				// Japanese together.
				hb_buffer_guess_segment_properties(buffer);
				hb_shape(font, buffer, nullptr, 0);
				unsigned count = 0;
				benchmark::DoNotOptimize(hb_buffer_get_glyph_infos(buffer, &count));
			}
		}
		hb_buffer_destroy(buffer);
	}

	// Answers every request from one record, whatever FontID is asked for. It does not own the
	// record, which must be set before the first shaping and live as long as the shaper is used.
	class OneFallback : public vlk::detail::IFallbackShaper
	{
	public:
		FontFaceRecord* record = nullptr;

		vlk::Array<vlk::ShapedGlyph> shapeWithoutFallback(vlk::FontID, vlk::StringView text, bool ligatures) override
		{
			// Fallback is switched off here, so a character missing from this font too does not
			// start another search.
			return record->shapeText(text, false, ligatures);
		}
	};

	// DejaVu Sans lacks every Japanese character of the lines: each one is a run that M PLUS 1 fills.
	void ShapeTextWithFallback(benchmark::State& state)
	{
		const auto lines = Lines();
		FontFaceRecord font{ Library(), DejaVuSans, 0, vlk::FontMethod::Bitmap, 20, vlk::FontStyle::Default };
		FontFaceRecord mplus{ Library(), MplusLight, 0, vlk::FontMethod::Bitmap, 20, vlk::FontStyle::Default };
		OneFallback shaper;
		shaper.record = &mplus;
		const vlk::Font handle{ vlk::detail::AssetIDTag{}, 1 };
		font.setFallbackShaper(&shaper);
		font.addFallback(handle.weakIDWrapper());
		std::size_t missing = 0;
		// An untimed pass counts the glyphs that came from the fallback, the only one added,
		// marked by font index 1. The count is the same on every pass, so once is enough.
		for (const vlk::String& line : lines)
		{
			for (const vlk::ShapedGlyph& glyph : font.shapeText(line, true, true))
			{
				missing += (glyph.fontIndex == 1);
			}
		}
		for (auto _ : state)
		{
			for (const vlk::String& line : lines)
			{
				benchmark::DoNotOptimize(font.shapeText(line, true, true));
			}
		}
		state.counters["missing clusters"] = double(missing);
		// The flags turn the count into time / (count x iterations): 2 s over 10 iterations with
		// 50,000 missing gives 4 µs. The time is that of whole lines, including the text DejaVu
		// Sans has itself.
		state.counters["whole time per missing cluster"] = benchmark::Counter(
			double(missing), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
	}

	void OpenRecord(benchmark::State& state)
	{
		for (auto _ : state)
		{
			// The record is destroyed at the end of each pass, so closing is timed as well, as in
			// the reference.
			FontFaceRecord record{ Library(), MinimalFont, 0, vlk::FontMethod::Bitmap, 20, vlk::FontStyle::Default };
			benchmark::DoNotOptimize(record.isLoaded());
		}
	}

	void OpenFreeTypeAndHarfBuzz(benchmark::State& state)
	{
		const auto bytes = vlk::detail::FindEmbeddedFile(MinimalFont);
		for (auto _ : state)
		{
			FT_Face face = nullptr;
			// FreeType reads from this memory without copying it, so the bytes must stay in place
			// until the face is closed.
			FT_New_Memory_Face(Library().get(), bytes->data(), FT_Long(bytes->size()), 0, &face);
			// The HarfBuzz font takes a reference of its own to the face. Both releases below are
			// therefore needed: one drops HarfBuzz's reference, the other ours.
			hb_font_t* font = hb_ft_font_create_referenced(face);
			benchmark::DoNotOptimize(font);
			hb_font_destroy(font);
			FT_Done_Face(face);
		}
	}
}

BENCHMARK(ShapeText)->Unit(benchmark::kMillisecond);
BENCHMARK(RawHarfBuzz)->Unit(benchmark::kMillisecond);
BENCHMARK(ShapeTextWithFallback)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenFreeTypeAndHarfBuzz)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
	// ShapeTextWithFallback has no partner here; its result is in its counters.
	return bench::Run(argc, argv, { { "ShapeText", "RawHarfBuzz" }, { "OpenRecord", "OpenFreeTypeAndHarfBuzz" } });
}
