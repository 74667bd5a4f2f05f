// Warm-cache bitmap text: the CPU time per glyph up to the flush of mixed English/Japanese lines in "UIFontS", with
// (a) texts built once and drawn every frame and (b) built and drawn every frame, against a bare FreeType + HarfBuzz
// loop in the same run (shape each line, look each glyph up in a hash map of pre-rendered atlas rectangles, write four
// vertices per glyph). OpenGL back end, vsync off; the median of the last 80 % of the frames.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>
#include <sys/mman.h>
#include <sys/resource.h>
#include <GL/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>
#include "TextLines.hpp"
#include "engine/core/engine/FontAsset.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/font/Font.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/text/String.hpp"
#include "engine/window/Window.hpp"

using namespace vlk;

namespace
{
	using textbench::MplusLight;

	[[nodiscard]] std::vector<String> Lines(const std::size_t glyphs)
	{
		std::vector<String> lines;
		for (std::u32string& line : textbench::Lines(glyphs))
		{
			lines.emplace_back(std::move(line));
		}
		return lines;
	}

	struct Vertex
	{
		float x, y, u, v;
	};

	struct AtlasRect
	{
		float u0, v0, u1, v1, w, h, left, top;
	};

	/// The reference: FreeType and HarfBuzz alone on the same face at 20 px.
	class Baseline
	{
	public:
		Baseline()
		{
			if (FT_Init_FreeType(&m_library) || FT_New_Face(m_library, MplusLight, 0, &m_face))
			{
				std::fprintf(stderr, "cannot open %s\n", MplusLight);
				std::exit(1);
			}
			FT_Set_Pixel_Sizes(m_face, 0, 20);
			m_font = hb_ft_font_create_referenced(m_face);
			m_buffer = hb_buffer_create();
		}

		~Baseline()
		{
			hb_buffer_destroy(m_buffer);
			hb_font_destroy(m_font);
			FT_Done_Face(m_face);
			FT_Done_FreeType(m_library);
		}

		/// Renders every glyph of the lines once, as a warm atlas would hold them.
		void warm(const std::vector<String>& lines)
		{
			float x = 0;
			for (const String& line : lines)
			{
				shape(line);
				unsigned count = 0;
				const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(m_buffer, &count);
				for (unsigned i = 0; i < count; ++i)
				{
					if (m_atlas.contains(infos[i].codepoint))
					{
						continue;
					}
					FT_Load_Glyph(m_face, infos[i].codepoint, FT_LOAD_DEFAULT);
					FT_Render_Glyph(m_face->glyph, FT_RENDER_MODE_NORMAL);
					const FT_Bitmap& bitmap = m_face->glyph->bitmap;
					m_atlas[infos[i].codepoint] =
						AtlasRect{ x / 2048, 0, (x + bitmap.width) / 2048, bitmap.rows / 2048.0f, float(bitmap.width),
							float(bitmap.rows), float(m_face->glyph->bitmap_left), float(m_face->glyph->bitmap_top) };
					x += float(bitmap.width) + 1;
				}
			}
		}

		void frame(const std::vector<String>& lines)
		{
			m_vertices.clear();
			float y = 0;
			for (const String& line : lines)
			{
				shape(line);
				unsigned count = 0;
				const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(m_buffer, &count);
				const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(m_buffer, &count);
				float x = 0;
				for (unsigned i = 0; i < count; ++i)
				{
					const AtlasRect& r = m_atlas.find(infos[i].codepoint)->second;
					const float gx = x + positions[i].x_offset / 64.0f + r.left;
					const float gy = y + 20 - r.top;
					m_vertices.push_back(Vertex{ gx, gy, r.u0, r.v0 });
					m_vertices.push_back(Vertex{ gx + r.w, gy, r.u1, r.v0 });
					m_vertices.push_back(Vertex{ gx, gy + r.h, r.u0, r.v1 });
					m_vertices.push_back(Vertex{ gx + r.w, gy + r.h, r.u1, r.v1 });
					x += positions[i].x_advance / 64.0f;
				}
				y = (y > 680) ? 0 : y + 24;
			}
		}

		[[nodiscard]] std::size_t vertexCount() const noexcept { return m_vertices.size(); }

	private:
		void shape(const String& line)
		{
			hb_buffer_clear_contents(m_buffer);
			hb_buffer_add_utf32(
				m_buffer, reinterpret_cast<const uint32_t*>(line.data()), int(line.size()), 0, int(line.size()));
			hb_buffer_guess_segment_properties(m_buffer);
			hb_shape(m_font, m_buffer, nullptr, 0);
		}

		FT_Library m_library = nullptr;

		FT_Face m_face = nullptr;

		hb_font_t* m_font = nullptr;

		hb_buffer_t* m_buffer = nullptr;

		std::unordered_map<hb_codepoint_t, AtlasRect> m_atlas;

		std::vector<Vertex> m_vertices;
	};

	using Clock = std::chrono::steady_clock;

	[[nodiscard]] double Ms(const Clock::time_point from)
	{
		return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
	}

	/// Draws one frame's lines down the window, wrapping at the bottom.
	template <class DrawLine>
	void DrawLines(const std::size_t count, DrawLine&& drawLine)
	{
		double y = 0;
		for (std::size_t i = 0; i < count; ++i)
		{
			drawLine(i, Vec2{ 0.0, y });
			y = (y > 680) ? 0 : y + 24;
		}
	}
}

namespace
{
	// Out of line, so that callgrind can collect each loop alone (--toggle-collect=*DrawBuiltOnce*, ...).
	[[gnu::noinline]] void DrawBuiltOnce(const std::vector<DrawableText>& texts, const ColorF& colour)
	{
		DrawLines(texts.size(), [&](const std::size_t i, const Vec2& pos) { texts[i].draw(pos, colour); });
	}

	[[gnu::noinline]] void DrawRebuilt(const FontAsset& font, const std::vector<String>& lines, const ColorF& colour)
	{
		DrawLines(lines.size(), [&](const std::size_t i, const Vec2& pos) { font(lines[i]).draw(pos, colour); });
	}

	[[gnu::noinline]] void BaselineFrame(Baseline& baseline, const std::vector<String>& lines)
	{
		baseline.frame(lines);
	}

	[[nodiscard]] std::size_t EnvCount(const char* name, const std::size_t fallback)
	{
		const char* value = std::getenv(name);
		return (value && *value) ? std::size_t(std::strtoull(value, nullptr, 10)) : fallback;
	}

	/// The load flags of the engine's bitmap glyphs (no hinting, outlines only), so that both sides render the
	/// same bitmaps.
	constexpr FT_Int32 EngineLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_NO_AUTOHINT;

	[[gnu::noinline]] void LoadAndRender(FT_Face face, const String& text)
	{
		for (const char32 c : text)
		{
			FT_Load_Glyph(face, FT_Get_Char_Index(face, c), EngineLoadFlags);
			FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
		}
	}

	/// Wall time, this thread's CPU time and its minor page faults over one timed part.
	class TimedPart
	{
	public:
		TimedPart()
			: m_start{ Clock::now() },
			  m_cpu{ ThreadCpuMs() },
			  m_faults{ ThreadFaults() }
		{}

		void stop()
		{
			wall = Ms(m_start);
			cpu = ThreadCpuMs() - m_cpu;
			faults = ThreadFaults() - m_faults;
		}

		double wall = 0.0, cpu = 0.0;

		long faults = 0;

	private:
		[[nodiscard]] static double ThreadCpuMs()
		{
			timespec t{};
			clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
			return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
		}

		[[nodiscard]] static long ThreadFaults()
		{
			rusage usage{};
			getrusage(RUSAGE_THREAD, &usage);
			return usage.ru_minflt;
		}

		Clock::time_point m_start;

		double m_cpu;

		long m_faults;
	};

	/// What first touching fresh memory costs here (a page fault a 4 KiB page; far dearer in some VMs), for
	/// reading the cold draw, which writes its atlas image and the texture's storage. A mapping of its own, so that
	/// no freed heap memory stands in.
	[[nodiscard]] double FreshMemoryMs(const std::size_t bytes)
	{
		const auto start = Clock::now();
		void* fresh = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
		if (fresh == MAP_FAILED)
		{
			return 0.0;
		}
		std::memset(fresh, 1, bytes);
		const double ms = Ms(start);
		munmap(fresh, bytes);
		return ms;
	}

	[[gnu::noinline]] void DrawCold(const Font& font, const String& lines)
	{
		font(lines).draw(Vec2{ 0, 0 }, ColorF{ 1.0 });
	}

	/// The first draw of 2,000 CJK characters the font has and nothing has drawn yet, against FreeType loading and
	/// rendering the same glyphs alone.
	void ColdCache()
	{
		const Font font{ 20, Typeface::Mplus_Light };
		String text;
		for (char32 c = 0x4E00; (text.size() < 2000) && (c < 0x9FFF); ++c)
		{
			if (font.hasGlyph(c))
			{
				text.push_back(c);
			}
		}
		FT_Library library = nullptr;
		FT_Face face = nullptr;
		if (FT_Init_FreeType(&library) || FT_New_Face(library, MplusLight, 0, &face))
		{
			std::fprintf(stderr, "cannot open %s\n", MplusLight);
			std::exit(1);
		}
		FT_Set_Pixel_Sizes(face, 0, 20);
		TimedPart reference;
		LoadAndRender(face, text);
		reference.stop();
		FT_Done_Face(face);
		FT_Done_FreeType(library);

		String lines;
		for (std::size_t i = 0; i < text.size(); ++i)
		{
			lines.push_back(text[i]);
			if (i % 60 == 59)
			{
				lines.push_back(U'\n');
			}
		}
		// Main runs on the engine's thread, so the draw also makes and uploads the atlas texture; the flush renders.
		TimedPart draw;
		DrawCold(font, lines);
		draw.stop();
		const auto start = Clock::now();
		System::Update();
		const double flush = Ms(start);
		const Point atlas = font.getTexture().size();
		std::printf("cold cache, %zu CJK glyphs at 20 px: first draw %.2f ms (then the frame's flush %.2f ms), "
					"FreeType load + render %.2f ms: %.2f (aim: at most 1.3)\n",
			text.size(), draw.wall, flush, reference.wall, draw.wall / reference.wall);
		const std::size_t atlasBytes = std::size_t(atlas.x) * std::size_t(atlas.y) * 4;
		std::printf("  CPU %.2f / %.2f ms, page faults %ld / %ld; atlas %dx%d; %.1f MiB of fresh memory first "
					"touched: %.2f ms\n",
			draw.cpu, reference.cpu, draw.faults, reference.faults, atlas.x, atlas.y,
			double(2 * atlasBytes) / 1048576.0, FreshMemoryMs(2 * atlasBytes));
	}

	/// The atlas sizes of the simulator's five fonts once every character of its text table is loaded.
	void AtlasSizes()
	{
		std::ifstream file{ VELKOR_SOURCE_DIR "/tests/engine/font/data/app-text-characters.txt", std::ios::binary };
		const std::string utf8{ std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{} };
		const String characters = TextCodec::DecodeUTF8(utf8);
		struct Row
		{
			const char32* name;
			int32 size;
			Typeface typeface;
		};
		const Row rows[] = { { U"UIFontS", 20, Typeface::Mplus_Light }, { U"UIFontM", 35, Typeface::Mplus_Regular },
			{ U"UIFontL", 50, Typeface::Mplus_Regular }, { U"MenuLabel", 20, Typeface::Mplus_Regular },
			{ U"Information", 20, Typeface::Mplus_Light } };
		std::printf("atlas sizes after the text table's %zu characters:", characters.size());
		for (const Row& row : rows)
		{
			const Font font{ row.size, row.typeface };
			(void)font.preload(characters);
			const Point size = font.getTexture().size();
			std::printf(" %s %dx%d;", String{ row.name }.toUTF8().c_str(), size.x, size.y);
		}
		std::printf("\n");
	}
}

void Main()
{
	if (IVelkorRenderer* renderer = detail::g_engine.load(std::memory_order_acquire)->get<IVelkorRenderer>())
	{
		renderer->SetVSyncEnabled(false);
	}
	Window::Resize(1280, 720);
	FontAsset::Register(U"UIFontS", 20, Typeface::Mplus_Light);
	const FontAsset font{ U"UIFontS" };
	if (font.isEmpty())
	{
		std::fprintf(stderr, "UIFontS did not load\n");
		std::exit(1);
	}
	// TEXT_COLD_ONLY runs the cold first draw alone, in a fresh process (and for callgrind).
	if (std::getenv("TEXT_COLD_ONLY"))
	{
		// The start-up's own work (the first frames, the shaders' first use) settles first, as it has before the
		// cold draw of the full run.
		for (int frame = 0; frame < 10; ++frame)
		{
			System::Update();
		}
		ColdCache();
		return;
	}
	const ColorF colour{ 1.0 };
	// TEXT_WARM_GLYPHS runs one count only, TEXT_WARM_FRAMES sets the frames (for callgrind).
	const std::size_t onlyGlyphs = EnvCount("TEXT_WARM_GLYPHS", 0);
	const int frames = int(EnvCount("TEXT_WARM_FRAMES", std::size_t(textbench::Frames)));
	if (!onlyGlyphs)
	{
		// The empty frame, present to present, for the SFML twin's empty frame.
		std::vector<double> empty;
		for (int frame = 0; frame < frames; ++frame)
		{
			const auto start = Clock::now();
			if (!System::Update())
			{
				return;
			}
			glFinish();
			empty.push_back(Ms(start));
		}
		std::printf("FRAME 0 %.3f\n", textbench::Median(empty));
	}
	std::printf("%-8s %14s %14s %14s %10s %10s\n", "glyphs", "baseline ns", "built once ns", "per frame ns",
		"(a) ratio", "(b) ratio");
	for (const std::size_t glyphs : textbench::GlyphCounts)
	{
		if (onlyGlyphs && (glyphs != onlyGlyphs))
		{
			continue;
		}
		const std::vector<String> lines = Lines(glyphs);
		Baseline baseline;
		baseline.warm(lines);
		std::vector<DrawableText> texts;
		for (const String& line : lines)
		{
			texts.push_back(font(line));
			texts.back().draw(0, 0, colour); // warms the glyph cache
		}
		System::Update();
		// The three loops take turns frame by frame, so that the machine's drift falls on all of them alike.
		std::vector<double> base, once, rebuilt, frameTimes;
		for (int frame = 0; frame < frames; ++frame)
		{
			auto start = Clock::now();
			BaselineFrame(baseline, lines);
			base.push_back(Ms(start));

			start = Clock::now();
			DrawBuiltOnce(texts, colour);
			once.push_back(Ms(start));
			if (!System::Update())
			{
				return;
			}
			glFinish();
			frameTimes.push_back(Ms(start));

			start = Clock::now();
			DrawRebuilt(font, lines, colour);
			rebuilt.push_back(Ms(start));
			if (!System::Update())
			{
				return;
			}
			glFinish();
		}
		const double perGlyph = 1e6 / double(glyphs);
		const double b = textbench::Median(base) * perGlyph, a = textbench::Median(once) * perGlyph,
					 r = textbench::Median(rebuilt) * perGlyph;
		std::printf("%-8zu %14.1f %14.1f %14.1f %10.2f %10.2f\n", glyphs, b, a, r, a / b, r / b);
		// The whole frame of (a), draw to present, for the comparison with SFML.
		std::printf("FRAME %zu %.3f\n", glyphs, textbench::Median(frameTimes));
		std::fflush(stdout);
	}
	std::printf("aims: (a) <= 0.5, (b) <= 1.5 of the baseline\n");
	if (!onlyGlyphs)
	{
		ColdCache();
		AtlasSizes();
	}
	std::fflush(stdout);
}
