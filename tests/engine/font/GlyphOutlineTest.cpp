/*
 * Checks the outlines and polygons that a FontFaceRecord makes from font glyphs against
 * independent measures: FreeType's own box and rendered coverage, areas read from a tab-separated
 * list, and a Python script run as a child process. The usual path is Open for a record,
 * ShapedIndexOf for a glyph index, then renderOutline or renderPolygons with that index. Records
 * share the one FreeTypeLibrary behind Library, and helpers such as NetArea and SameOutline reduce
 * the results to something comparable. The last test puts the same questions to two font
 * components and holds both against a record rendered directly.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H

#include "engine/font/CFont_Headless.hpp"
#include "engine/font/FontFaceInfo.hpp"
#include "engine/font/detail/FontFaceRecord.hpp"
#include "engine/font/detail/FreeTypeLibrary.hpp"
#include "engine/font/detail/GlyphLoad.hpp"
#include "engine/font/detail/GlyphOutline.hpp"
#include "engine/geometry2d/PolygonValidation.hpp"
#include "engine/text/TextCodec.hpp"
#include "../../support/RenderDoubles.hpp"
#include "../../support/TempFolder.hpp"
#include "FontDrawSupport.hpp"
#include "FontTestSupport.hpp"

namespace vlk::test
{
	namespace
	{
		using detail::FontFaceRecord;
		using detail::FreeTypeLibrary;

		// Pixel size that Open uses unless a test passes its own. The FreeType reference and the
		// components are given the same value, so their results compare one to one.
		constexpr int32 Size = 64;

		[[nodiscard]] FreeTypeLibrary& Library()
		{
			// Built on first use and destroyed only at program exit, so it outlives the records
			// that the tests hold as locals.
			static FreeTypeLibrary library;
			return library;
		}

		// A failed load is reported with the path but does not stop the caller, which still gets a
		// non-null record. EXPECT is needed here because the ASSERT macros work only in functions
		// that return void.
		[[nodiscard]] std::unique_ptr<FontFaceRecord> Open(
			const char* path, const int32 size = Size, const FontStyle style = FontStyle::Default)
		{
			auto record = std::make_unique<FontFaceRecord>(Library(), Path(path), 0, FontMethod::Bitmap, size, style);
			EXPECT_TRUE(record->isLoaded()) << path;
			return record;
		}

		// Goes through the record's text lookup with a one-character view. The view points at the
		// parameter itself, so it is valid only during the call.
		[[nodiscard]] GlyphIndex ShapedIndexOf(FontFaceRecord& record, const char32 ch)
		{
			return record.getGlyphIndex(StringView{ &ch, 1 });
		}

		/// Shoelace with y down: clockwise on screen is positive.
		[[nodiscard]] double SignedArea(const Array<Vec2>& ring)
		{
			double sum = 0.0;
			for (std::size_t i = 0; i < ring.size(); ++i)
			{
				const Vec2& a = ring[i];
				const Vec2& b = ring[(i + 1) % ring.size()];
				// The modulus in b joins the last point to the first, so an open ring gives its
				// full area; in a closed ring that extra edge has zero length and adds nothing.
				// For the unit square (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1, 0, and
				// half their sum is +1: clockwise on screen.
				sum += a.x * b.y - b.x * a.y;
			}
			return sum / 2.0;
		}

		// Adds the signed areas before taking the absolute value, so holes, which run against
		// their outer ring, are subtracted: 100 and -36 give 64. The final absolute value makes
		// the result independent of which way the outer rings run.
		[[nodiscard]] double NetArea(const Array<LineString>& rings)
		{
			double sum = 0.0;
			for (const LineString& ring : rings)
			{
				sum += SignedArea(ring);
			}
			return std::abs(sum);
		}

		[[nodiscard]] bool Clockwise(const Array<Vec2>& ring)
		{
			return detail::IsClockwise(ring.data(), ring.size());
		}

		// Exact equality without tolerance, in ring order and point order: it suits two results of
		// the same computation, not two approximations of one shape. The casts pick the comparison
		// of the metrics base, which knows nothing of the rings.
		[[nodiscard]] bool SameOutline(const GlyphOutline& a, const GlyphOutline& b)
		{
			if (!(static_cast<const GlyphMetrics&>(a) == static_cast<const GlyphMetrics&>(b)) ||
				a.rings.size() != b.rings.size())
			{
				return false;
			}
			for (std::size_t i = 0; i < a.rings.size(); ++i)
			{
				// The form with four iterators compares lengths too, so a ring that is only the
				// beginning of the other counts as different.
				if (!std::equal(a.rings[i].begin(), a.rings[i].end(), b.rings[i].begin(), b.rings[i].end()))
				{
					return false;
				}
			}
			return true;
		}

		// Order counts here as well: the same polygons or holes listed in another order are not
		// the same result.
		[[nodiscard]] bool SamePolygons(const GlyphPolygons& a, const GlyphPolygons& b)
		{
			if (!(static_cast<const GlyphMetrics&>(a) == static_cast<const GlyphMetrics&>(b)) ||
				a.polygons.size() != b.polygons.size())
			{
				return false;
			}
			for (std::size_t i = 0; i < a.polygons.size(); ++i)
			{
				const Polygon& p = a.polygons[i];
				const Polygon& q = b.polygons[i];
				// The number of holes is compared before the loop below, which uses one index for
				// both hole lists.
				if (!std::equal(p.outer().begin(), p.outer().end(), q.outer().begin(), q.outer().end()) ||
					p.holes().size() != q.holes().size())
				{
					return false;
				}
				for (std::size_t h = 0; h < p.holes().size(); ++h)
				{
					if (!std::equal(p.holes()[h].begin(), p.holes()[h].end(), q.holes()[h].begin(), q.holes()[h].end()))
					{
						return false;
					}
				}
			}
			return true;
		}

		// Looks at the metrics alone. Rings and polygons are not examined, so tests that care
		// about them check that they are empty separately.
		[[nodiscard]] bool IsEmptyResult(const GlyphMetrics& m)
		{
			return m == GlyphMetrics{};
		}

		/// FreeType alone on the same glyph: the exact box in pixels and the summed coverage of its render.
		struct FreeTypeReference
		{
			double minX = 0, minY = 0, maxX = 0, maxY = 0;
			double coverage = 0;
		};

		// The order matters: the exact box is read from the outline before FT_Render_Glyph turns
		// the slot into a bitmap glyph. The box keeps FreeType's direction, with y growing
		// upwards.
		[[nodiscard]] FreeTypeReference MeasureWithFreeType(FT_Face face, const GlyphIndex index)
		{
			FreeTypeReference r;
			// These flags keep the plain scaled outline: no grid fitting that would move its
			// points, and no embedded bitmap that would leave the slot without an outline to
			// measure.
			EXPECT_EQ(FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_NO_AUTOHINT), 0);
			FT_BBox box;
			EXPECT_EQ(FT_Outline_Get_BBox(&face->glyph->outline, &box), 0);
			// FreeType gives the box in 64ths of a pixel: 96 becomes 1.5.
			r = { box.xMin / 64.0, box.yMin / 64.0, box.xMax / 64.0, box.yMax / 64.0, 0.0 };
			EXPECT_EQ(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL), 0);
			const FT_Bitmap& bitmap = face->glyph->bitmap;
			for (uint32 y = 0; y < bitmap.rows; ++y)
			{
				// Rows are stepped by pitch, which may differ from the width. The row number is
				// made signed first, because an unsigned product would wrap if pitch were
				// negative.
				const uint8* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
				for (uint32 x = 0; x < bitmap.width; ++x)
				{
					// A fully covered pixel adds 1 and one of value 51 adds 0.2, so the sum is the
					// inked area in square pixels.
					r.coverage += row[x] / 255.0;
				}
			}
			return r;
		}

		// Gives 26 + 26 + 10 = 62 characters.
		[[nodiscard]] String Latin()
		{
			String text;
			for (char32 c = U'A'; c <= U'Z'; ++c)
			{
				text.push_back(c);
			}
			for (char32 c = U'a'; c <= U'z'; ++c)
			{
				text.push_back(c);
			}
			for (char32 c = U'0'; c <= U'9'; ++c)
			{
				text.push_back(c);
			}
			return text;
		}

		// Each ring ends up either as a polygon's outer ring or as a hole, so in each entry rings
		// equals outers plus holes; '%' has 5 = 3 + 2. A new entry has to keep that sum.
		struct Letter
		{
			char32 ch;
			std::size_t rings, outers, holes;
		};

		// Measured alike in both fonts: rings, polygons (outer rings) and holes.
		constexpr Letter Letters[] = { { U'O', 2, 1, 1 }, { U'B', 3, 1, 2 }, { U'8', 3, 1, 2 }, { U'i', 2, 2, 0 },
			{ U'%', 5, 3, 2 } };

		constexpr const char* BothFonts[] = { DejaVuSans, MplusRegular };
	}

	// Renders each letter as closed rings, open rings and polygons, then checks the three against
	// each other as well as against the table, so a change to one form alone shows up.
	TEST(GlyphOutlines, LettersGiveTheirRingsAndPolygonsInBothFonts)
	{
		for (const char* path : BothFonts)
		{
			SCOPED_TRACE(path);
			auto record = Open(path);
			for (const Letter& letter : Letters)
			{
				SCOPED_TRACE(TextCodec::EncodeUTF8(String(1, letter.ch)));
				const GlyphIndex index = ShapedIndexOf(*record, letter.ch);
				// Index 0 is the missing-glyph box, whose ring counts would say nothing about the
				// letter.
				ASSERT_NE(index, 0u);

				const GlyphOutline closed = record->renderOutline(index, true);
				const GlyphOutline open = record->renderOutline(index, false);
				ASSERT_EQ(closed.rings.size(), letter.rings);
				ASSERT_EQ(open.rings.size(), letter.rings);
				EXPECT_EQ(static_cast<const GlyphMetrics&>(closed), static_cast<const GlyphMetrics&>(open));
				EXPECT_EQ(closed.glyphIndex, index);
				EXPECT_EQ(closed.buffer, 0);
				EXPECT_GT(closed.width, 0);
				EXPECT_GT(closed.height, 0);
				EXPECT_EQ(closed.ascender, record->getInfo().ascender);
				EXPECT_EQ(closed.descender, record->getInfo().descender);
				std::size_t clockwise = 0;
				for (std::size_t i = 0; i < closed.rings.size(); ++i)
				{
					const LineString& c = closed.rings[i];
					const LineString& o = open.rings[i];
					// Stops before back() and front() are called on a ring that might be empty;
					// three points are also the least that can enclose an area.
					ASSERT_GE(o.size(), 3u);
					EXPECT_EQ(c.back(), c.front()) << "ring " << i << " closed";
					EXPECT_NE(o.back(), o.front()) << "ring " << i << " open";
					// Closing only repeats the first point at the end: four points open are five
					// closed. The next check confirms that the others are unchanged.
					EXPECT_EQ(c.size(), o.size() + 1);
					EXPECT_TRUE(std::equal(o.begin(), o.end(), c.begin()));
					for (std::size_t k = 1; k < o.size(); ++k)
					{
						EXPECT_NE(o[k - 1], o[k]) << "consecutive points differ";
					}
					for (const Vec2& p : o)
					{
						EXPECT_GE(p.x, 0.0);
						EXPECT_GE(p.y, 0.0);
						// The extra pixel is needed because width lies between rounded edges while
						// points are measured from the unrounded corner. Ink from 0.6 to 11.4 has
						// width 11 - 1 = 10, yet its points reach x = 10.8.
						EXPECT_LE(p.x, closed.width + 1.0);
						EXPECT_LE(p.y, closed.height + 1.0);
					}
					clockwise += Clockwise(o) ? 1 : 0;
				}
				EXPECT_EQ(clockwise, letter.outers) << "outer rings clockwise with y down, holes not";

				const GlyphPolygons polygons = record->renderPolygons(index);
				EXPECT_EQ(static_cast<const GlyphMetrics&>(polygons), static_cast<const GlyphMetrics&>(open));
				ASSERT_EQ(polygons.polygons.size(), letter.outers);
				std::size_t holes = 0;
				for (const Polygon& polygon : polygons.polygons)
				{
					EXPECT_TRUE(Clockwise(polygon.outer()));
					for (const Array<Vec2>& hole : polygon.holes())
					{
						EXPECT_FALSE(Clockwise(hole));
					}
					holes += polygon.num_holes();
				}
				EXPECT_EQ(holes, letter.holes);
			}
		}
	}

	TEST(GlyphOutlines, TrueTypeAndPostScriptOutlinesRunTheSameWay)
	{
		// DejaVu Sans is TrueType, M PLUS 1 is CFF with the opposite winding in the font.
		auto dejavu = Open(DejaVuSans);
		auto mplus = Open(MplusRegular);
		// The slot read on the next line still shows the winding stored in the font. The two fonts
		// must differ here, or the loop below could not show that both windings end up alike.
		ASSERT_TRUE(detail::LoadOutlineGlyph(dejavu->face().ftFace(), ShapedIndexOf(*dejavu, U'O'), 0));
		EXPECT_EQ(FT_Outline_Get_Orientation(&dejavu->face().ftFace()->glyph->outline), FT_ORIENTATION_TRUETYPE);
		ASSERT_TRUE(detail::LoadOutlineGlyph(mplus->face().ftFace(), ShapedIndexOf(*mplus, U'O'), 0));
		EXPECT_EQ(FT_Outline_Get_Orientation(&mplus->face().ftFace()->glyph->outline), FT_ORIENTATION_POSTSCRIPT);
		for (auto* record : { dejavu.get(), mplus.get() })
		{
			const GlyphOutline o = record->renderOutline(ShapedIndexOf(*record, U'O'), false);
			ASSERT_EQ(o.rings.size(), 2u);
			// The outer ring is the larger one; it runs clockwise on screen, the counter inside it the other way.
			const bool firstOuter = std::abs(SignedArea(o.rings[0])) > std::abs(SignedArea(o.rings[1]));
			EXPECT_GT(SignedArea(o.rings[firstOuter ? 0 : 1]), 0.0);
			EXPECT_LT(SignedArea(o.rings[firstOuter ? 1 : 0]), 0.0);
		}
	}

	TEST(GlyphOutlines, SpaceHasNoInkAndKeepsItsAdvance)
	{
		for (const char* path : BothFonts)
		{
			SCOPED_TRACE(path);
			auto record = Open(path);
			const GlyphIndex space = ShapedIndexOf(*record, U' ');
			for (const bool closeRing : { true, false })
			{
				// A space is not a failed lookup: its box is zero and it has no rings, but it
				// keeps its index and the advance that moves the pen.
				const GlyphOutline o = record->renderOutline(space, closeRing);
				EXPECT_TRUE(o.rings.empty());
				EXPECT_EQ((std::array<int32, 4>{ o.left, o.top, o.width, o.height }), (std::array<int32, 4>{}));
				EXPECT_EQ(o.glyphIndex, space);
				EXPECT_DOUBLE_EQ(o.xAdvance, record->getInfo().spaceWidth);
				EXPECT_GT(o.xAdvance, 0.0);
			}
			const GlyphPolygons p = record->renderPolygons(space);
			EXPECT_TRUE(p.polygons.empty());
			EXPECT_EQ(p.width, 0);
			EXPECT_DOUBLE_EQ(p.xAdvance, record->getInfo().spaceWidth);
		}
	}

	TEST(GlyphOutlines, AreaMatchesFontToolsExactArea)
	{
		std::ifstream in(VELKOR_OUTLINE_AREAS_FILE);
		ASSERT_TRUE(in) << VELKOR_OUTLINE_AREAS_FILE;
		// One record per font path. Indexing the map with a new path inserts a null pointer, which
		// the check in the loop replaces by an opened record, so later lines with the same path
		// reuse it.
		std::map<std::string, std::unique_ptr<FontFaceRecord>> records;
		std::string line;
		int checked = 0;
		while (std::getline(in, line))
		{
			std::istringstream fields(line);
			std::string path, text, area;
			// A line holds font path, UTF-8 text and area, separated by tabs. A line with fewer
			// fields stops the test and is printed.
			ASSERT_TRUE(std::getline(fields, path, '\t') && std::getline(fields, text, '\t') &&
				std::getline(fields, area, '\t'))
				<< line;
			SCOPED_TRACE(path + " " + text);
			auto& record = records[path];
			if (!record)
			{
				record = Open(path.c_str());
			}
			const String ch = TextCodec::DecodeUTF8(text);
			const GlyphIndex index = record->getGlyphIndex(ch);
			ASSERT_NE(index, 0u);
			const double exact = std::stod(area);
			const double ours = NetArea(record->renderOutline(index, true).rings);
			// Chords lie inside convex curves: slightly low, never by 1 %.
			EXPECT_NEAR(ours, exact, exact * 0.01);
			++checked;
		}
		// The loop alone would accept a list that is empty or cut short, so the number of lines is
		// fixed: 62 * 2 + 4 = 128. Adding lines to the list means changing this sum.
		EXPECT_EQ(checked, 62 * 2 + 4);
	}

	TEST(GlyphOutlines, AreaAndBoxAgreeWithFreeTypesRasteriser)
	{
		for (const char* path : BothFonts)
		{
			SCOPED_TRACE(path);
			auto record = Open(path);
			FT_Face face = nullptr;
			// A second face of the same font, opened through FreeType directly, so that measuring
			// and rendering do not touch the slot of the record's face. It has to be released by
			// hand at the end of the loop.
			ASSERT_EQ(FT_New_Face(Library().get(), path, 0, &face), 0);
			// A width of 0 tells FreeType to use the height for both directions.
			ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, Size), 0);
			String text = Latin() + U"%";
			// Making a std::string compares the characters; two plain char pointers would be
			// compared by address.
			if (path == std::string{ MplusRegular })
			{
				text += U"機体設定";
			}
			for (const char32 ch : text)
			{
				SCOPED_TRACE(TextCodec::EncodeUTF8(String(1, ch)));
				const GlyphIndex index = ShapedIndexOf(*record, ch);
				const GlyphOutline o = record->renderOutline(index, false);
				const FreeTypeReference ft = MeasureWithFreeType(face, index);
				// Both sides are approximations, the rings by their chords and the coverage by its
				// 8-bit pixels, hence a margin of 2 % instead of equality.
				EXPECT_NEAR(NetArea(o.rings), ft.coverage, ft.coverage * 0.02);

				// Chords may cut a curve's extreme short; these letters' extremes sit on points of the outline.
				if (std::u32string_view{ U"OB8i%" }.find(ch) == std::u32string_view::npos)
				{
					continue;
				}
				double width = 0.0, height = 0.0;
				for (const LineString& ring : o.rings)
				{
					for (const Vec2& p : ring)
					{
						width = std::max(width, p.x);
						height = std::max(height, p.y);
					}
				}
				// The rings are measured from the unrounded corner, so their extent is the exact box's.
				EXPECT_NEAR(width, ft.maxX - ft.minX, 0.3);
				EXPECT_NEAR(height, ft.maxY - ft.minY, 0.3);
				EXPECT_EQ(o.left, std::lround(ft.minX));
				// FreeType's y grows upwards, so the top of the ink is the largest y, not the
				// smallest.
				EXPECT_EQ(o.top, std::lround(ft.maxY));
				// Each edge is rounded first and then subtracted. Edges 2.5 and 7.4 give 7 - 3 =
				// 4, whereas rounding their distance of 4.9 would give 5.
				EXPECT_EQ(o.width, std::lround(ft.maxX) - std::lround(ft.minX));
				EXPECT_EQ(o.height, std::lround(ft.maxY) - std::lround(ft.minY));
			}
			FT_Done_Face(face);
		}
	}

	TEST(GlyphOutlines, BuiltContours)
	{
		// Units per em 1000 at 20 px: 50 units a pixel.
		auto record = Open(VELKOR_OUTLINE_CASES_FONT, 20);

		const GlyphOutline doubled = record->renderOutline(ShapedIndexOf(*record, U'a'), false);
		ASSERT_EQ(doubled.rings.size(), 1u);
		const LineString& square = doubled.rings[0];
		EXPECT_EQ(square.size(), 5u) << "six contour points with one doubled, the first not repeated";
		// The points can be compared exactly because this one falls on a whole pixel at the chosen
		// scale: 200 units / 50 = 4.
		EXPECT_EQ(std::count(square.begin(), square.end(), Vec2{ 4, 0 }), 1) << "the doubled point once";
		EXPECT_EQ(doubled.width, 10);
		EXPECT_EQ(doubled.height, 10);

		const GlyphOutline offset = record->renderOutline(ShapedIndexOf(*record, U'b'), true);
		ASSERT_EQ(offset.rings.size(), 1u);
		// The contour starts at (20, 180) units: (0.4, 3.6) px, 10 px below the ink's top at 13.6.
		EXPECT_NEAR(offset.rings[0].front().x, 0.0, 1e-12);
		EXPECT_NEAR(offset.rings[0].front().y, 10.0, 1e-12);
		// The corner is stored rounded, 0.4 to 0 and 13.6 to 14, although the ring points above
		// start from the unrounded one.
		EXPECT_EQ(offset.left, 0);
		EXPECT_EQ(offset.top, 14);
		EXPECT_EQ(offset.width, 10) << "rounded 10.4 minus rounded 0.4";
		EXPECT_EQ(offset.height, 10) << "rounded 13.6 minus rounded 3.6";

		const GlyphIndex anchored = ShapedIndexOf(*record, U'c');
		const GlyphOutline open = record->renderOutline(anchored, false);
		ASSERT_EQ(open.rings.size(), 1u) << "the one-point contour leaves no empty ring";
		EXPECT_EQ(open.rings[0].size(), 4u);
		EXPECT_EQ(open.width, 6);
		const GlyphOutline closed = record->renderOutline(anchored, true);
		// With closing on, the one-point contour stays as a second ring, so closed and open
		// results may differ in their number of rings. Code that takes closed rings must cope with
		// one that encloses nothing.
		ASSERT_EQ(closed.rings.size(), 2u);
		for (const LineString& ring : closed.rings)
		{
			EXPECT_FALSE(ring.empty());
		}
		const GlyphPolygons polygons = record->renderPolygons(anchored);
		ASSERT_EQ(polygons.polygons.size(), 1u);
		EXPECT_EQ(polygons.polygons[0].num_holes(), 0u);
		// The stray point neither adds a polygon nor cuts a hole, and the area is still that of
		// the 6 px wide shape.
		EXPECT_DOUBLE_EQ(polygons.polygons[0].area(), 36.0);
	}

	TEST(GlyphOutlines, LargeSizesSaturateInsteadOfWrapping)
	{
		// At this size the box is over 3000 px yet within the 16-bit range, so the metrics are not
		// clamped. The second record goes past that range.
		auto record = Open(MplusRegular, 4000);
		const GlyphOutline o = record->renderOutline(record->getGlyphIndex(U"機"), false);
		ASSERT_FALSE(o.rings.empty());
		EXPECT_GT(o.width, 3000);
		EXPECT_GT(o.height, 3000);
		auto huge = Open(MplusRegular, 40000);
		const GlyphOutline h = huge->renderOutline(huge->getGlyphIndex(U"機"), false);
		ASSERT_FALSE(h.rings.empty());
		// The ink needs more than 32767 px here. The metrics stop at the largest int16, where a
		// plain narrowing could turn negative or come out small.
		EXPECT_EQ(h.width, std::numeric_limits<int16>::max());
		EXPECT_EQ(h.height, std::numeric_limits<int16>::max());
		EXPECT_GE(h.left, 0);
	}

	TEST(GlyphOutlines, BadInputGivesEmptyResults)
	{
		auto record = Open(DejaVuSans);
		// Indices run from 0 to num_glyphs - 1, so the count itself is the first one out of range.
		const GlyphIndex past = record->getInfo().num_glyphs;
		EXPECT_TRUE(IsEmptyResult(record->renderOutline(past, true)));
		EXPECT_TRUE(record->renderOutline(past, true).rings.empty());
		EXPECT_TRUE(IsEmptyResult(record->renderPolygons(past + 1000)));
		EXPECT_TRUE(record->renderPolygons(past).polygons.empty());
		EXPECT_TRUE(record->renderOutlines(U"", true, true).empty());
		EXPECT_TRUE(record->renderPolygonsOfText(U"", true).empty());

		// A bitmap-only face never becomes a record: the face itself.
		FT_Face terminus = nullptr;
		ASSERT_EQ(FT_New_Face(Library().get(), Terminus, 0, &terminus), 0);
		// A bitmap-only face has no free scaling; one of its fixed sizes, here the first, must be
		// selected before its glyphs can be loaded.
		ASSERT_EQ(FT_Select_Size(terminus, 0), 0);
		FontFaceInfo info;
		// A value other than zero makes the check stricter: a result that copied the face's
		// ascender before noticing that there is no outline would no longer equal the default
		// metrics.
		info.ascender = 10;
		for (FT_UInt index = 0; index < 4; ++index)
		{
			const GlyphOutline o =
				detail::RenderOutlineGlyph(terminus, FT_Get_Char_Index(terminus, 'A') + index, true, info);
			EXPECT_TRUE(IsEmptyResult(o));
			EXPECT_TRUE(o.rings.empty());
		}
		FT_Done_Face(terminus);

		auto emoji = Open(ColorEmoji, 109);
		const GlyphIndex smile = emoji->getGlyphIndex(U"😀");
		// Proves that the lookup worked, so the empty results below come from the glyph having no
		// outline and not from a bad index.
		ASSERT_NE(smile, 0u);
		EXPECT_TRUE(IsEmptyResult(emoji->renderOutline(smile, true)));
		EXPECT_TRUE(IsEmptyResult(emoji->renderPolygons(smile)));

		// Built without library or path, so there is no face behind it; the calls must return
		// before they need one.
		FontFaceRecord null;
		EXPECT_TRUE(IsEmptyResult(null.renderOutline(0, true)));
		EXPECT_TRUE(IsEmptyResult(null.renderPolygons(0)));
		EXPECT_TRUE(null.renderOutlines(U"AB", true, true).empty());
	}

	TEST(GlyphOutlines, TextFormsShapeWithoutFallback)
	{
		auto record = Open(DejaVuSans);
		EXPECT_EQ(record->renderOutlines(U"fi", true, true).size(), 1u) << "the fi ligature";
		// The last argument switches ligatures: with it "fi" is one glyph, without it the glyphs
		// of 'f' and 'i' come back separately in text order.
		const auto apart = record->renderOutlines(U"fi", true, false);
		ASSERT_EQ(apart.size(), 2u);
		EXPECT_EQ(apart[0].glyphIndex, ShapedIndexOf(*record, U'f'));
		EXPECT_EQ(apart[1].glyphIndex, ShapedIndexOf(*record, U'i'));
		EXPECT_EQ(record->renderPolygonsOfText(U"fi", false).size(), 2u);

		const auto mixed = record->renderOutlines(U"A漢", false, true);
		ASSERT_EQ(mixed.size(), 2u);
		EXPECT_TRUE(SameOutline(mixed[0], record->renderOutline(ShapedIndexOf(*record, U'A'), false)));
		// A character the font lacks becomes glyph 0 of the same font. It keeps its place in the
		// result, so the array still has two entries.
		EXPECT_EQ(mixed[1].glyphIndex, 0u);
		EXPECT_TRUE(SameOutline(mixed[1], record->renderOutline(0, false))) << "the missing-glyph box";
		EXPECT_FALSE(mixed[1].rings.empty());
		const auto mixedPolygons = record->renderPolygonsOfText(U"A漢", true);
		ASSERT_EQ(mixedPolygons.size(), 2u);
		EXPECT_TRUE(SamePolygons(mixedPolygons[1], record->renderPolygons(0)));
	}

	TEST(GlyphOutlines, StylesKeepPolygonsAndArea)
	{
		for (const char* path : BothFonts)
		{
			auto plain = Open(path);
			auto bold = Open(path, Size, FontStyle::Bold);
			auto italic = Open(path, Size, FontStyle::Italic);
			for (const char32 ch : { U'O', U'8' })
			{
				SCOPED_TRACE(std::string{ path } + " " + char(ch));
				const double area = NetArea(plain->renderOutline(ShapedIndexOf(*plain, ch), false).rings);
				// Bold is measured on polygons, because thickening may make contours cross and the
				// signed sum over raw rings would then miscount the overlap.
				const GlyphPolygons b = bold->renderPolygons(ShapedIndexOf(*bold, ch));
				ASSERT_FALSE(b.polygons.empty());
				double boldArea = 0.0;
				for (const Polygon& p : b.polygons)
				{
					boldArea += p.area();
				}
				EXPECT_GT(boldArea, area * 1.05);
				// Slanting shifts points sideways in proportion to their height, which leaves the
				// area alone: (0,0), (1,0), (1.2,1), (0.2,1) still encloses 1.
				EXPECT_NEAR(NetArea(italic->renderOutline(ShapedIndexOf(*italic, ch), false).rings), area, area * 0.01);
			}
		}
	}

	namespace
	{
		// Writes one line: the kind, then x and y of each point, separated by spaces.
		void DumpRing(std::ostream& out, const char* kind, const Array<Vec2>& ring)
		{
			out << kind;
			for (const Vec2& p : ring)
			{
				out << ' ' << p.x << ' ' << p.y;
			}
			out << '\n';
		}

		// Writes a heading line, the open rings, and for each polygon a "polygon" line followed by
		// its outer ring and holes. The name may contain spaces and therefore comes last in the
		// heading, after the word that tells the script which checks to run. The script reads this
		// layout, so both must change together.
		void DumpGlyph(std::ostream& out, FontFaceRecord& record, const GlyphIndex index, const std::string& name,
			const char* checks)
		{
			out << "glyph " << checks << ' ' << name << '\n';
			for (const LineString& ring : record.renderOutline(index, false).rings)
			{
				DumpRing(out, "ring", ring);
			}
			for (const Polygon& polygon : record.renderPolygons(index).polygons)
			{
				out << "polygon\n";
				DumpRing(out, "outer", polygon.outer());
				for (const Array<Vec2>& hole : polygon.holes())
				{
					DumpRing(out, "hole", hole);
				}
			}
		}
	}

	TEST(GlyphOutlines, PolygonsAgreeWithShapely)
	{
		TempFolder folder;
		const std::string dump = folder.path() + "/polygons.txt";
		int glyphs = 0;
		{
			// The inner block closes the stream before the script starts; otherwise the last lines
			// could still sit in the buffer.
			std::ofstream out(dump);
			// 17 significant digits are enough to read a double back unchanged, so the script
			// works on the very same coordinates.
			out << std::setprecision(17);
			for (const char* path : BothFonts)
			{
				auto record = Open(path);
				String text = Latin() + U"%&@";
				if (path == std::string{ MplusRegular })
				{
					text += U"機体設定";
				}
				for (const char32 ch : text)
				{
					DumpGlyph(out, *record, ShapedIndexOf(*record, ch),
						std::string{ path } + " " + TextCodec::EncodeUTF8(String(1, ch)), "all");
					++glyphs;
				}
				// Synthetic bold may make a contour cross itself; the repaired polygons must still be valid.
				auto bold = Open(path, Size, FontStyle::Bold);
				for (const char32 ch : { U'O', U'8' })
				{
					DumpGlyph(out, *bold, ShapedIndexOf(*bold, ch),
						std::string{ path } + " bold " + TextCodec::EncodeUTF8(String(1, ch)), "valid");
					++glyphs;
				}
			}
		}
		const ChildResult result = RunProgram({ "/usr/bin/python3", VELKOR_OUTLINE_CHECK_SCRIPT, dump });
		EXPECT_EQ(result.exitCode, 0) << result.output;
		// Exit code 0 alone would not show that the whole dump was read. The count does: 62 + 3 +
		// 2 = 67 glyphs for the first font and 67 + 4 = 71 for the second, 138 together.
		EXPECT_NE(result.output.find("checked " + std::to_string(glyphs) + " glyphs"), std::string::npos)
			<< result.output;
	}

	namespace
	{
		/// The six operations' answers for one component, for comparing the two components.
		struct ComponentAnswers
		{
			std::vector<GlyphOutline> outlines;
			std::vector<GlyphPolygons> polygons;
			std::vector<std::size_t> counts;
		};

		// The order of the calls is part of the result, as the test below picks answers by
		// position. Outlines 0 to 2 are "O" closed, "O" open and "AB", and 3 to 5 are the glyphs
		// of "fi%"; polygons 0 to 2 are "B", "O" and "AB", and 3 and 4 those of "8i". New
		// questions belong at the end.
		[[nodiscard]] ComponentAnswers Ask(IVelkorFont& font)
		{
			ComponentAnswers a;
			const FontID id = font.create(Path(DejaVuSans), 0, FontMethod::Bitmap, Size, FontStyle::Default);
			EXPECT_NE(id, 0u);
			const GlyphIndex o = font.getGlyphIndex(id, U"O");
			a.outlines.push_back(font.getGlyphOutline(id, U"O", true));
			a.outlines.push_back(font.getGlyphOutlineByIndex(id, o, false));
			a.outlines.push_back(font.getGlyphOutline(id, U"AB", false));
			for (GlyphOutline& outline : font.getTextOutlines(id, U"fi%", true, false))
			{
				a.outlines.push_back(std::move(outline));
			}
			a.counts.push_back(font.getTextOutlines(id, U"fi", true, true).size());
			a.polygons.push_back(font.getGlyphPolygons(id, U"B"));
			a.polygons.push_back(font.getGlyphPolygonsByIndex(id, o));
			a.polygons.push_back(font.getGlyphPolygons(id, U"AB"));
			for (GlyphPolygons& polygons : font.getTextPolygons(id, U"8i", true))
			{
				a.polygons.push_back(std::move(polygons));
			}

			// The null font and an ID the pool lacks.
			for (const FontID missing : { FontID{ 0 }, FontID{ id + 1000 } })
			{
				EXPECT_TRUE(IsEmptyResult(font.getGlyphOutline(missing, U"O", true)));
				EXPECT_TRUE(font.getGlyphOutline(missing, U"O", true).rings.empty());
				// The glyph index is valid in the loaded font, so only the font ID can be the
				// reason for the empty result.
				EXPECT_TRUE(IsEmptyResult(font.getGlyphOutlineByIndex(missing, o, false)));
				EXPECT_TRUE(font.getTextOutlines(missing, U"OB", true, true).empty());
				EXPECT_TRUE(IsEmptyResult(font.getGlyphPolygons(missing, U"O")));
				EXPECT_TRUE(font.getGlyphPolygonsByIndex(missing, o).polygons.empty());
				EXPECT_TRUE(font.getTextPolygons(missing, U"OB", false).empty());
			}
			EXPECT_TRUE(font.getTextOutlines(id, U"", true, true).empty());
			EXPECT_TRUE(font.getTextPolygons(id, U"", true).empty());
			// Released last, since each call above needs the ID. The answers are stored by value
			// and stay usable afterwards, even once the engine is gone.
			font.release(id);
			return a;
		}
	}

	TEST(GlyphOutlines, ComponentOperationsAreAlikeInBothComponents)
	{
		ComponentAnswers headless;
		{
			// Each engine lives in its own block, so the first is destroyed before the second is
			// created; only the answers leave the block.
			RenderTestEngine engine;
			VELKOR_ENGINE(Font)->init();
			// Without this check the test could compare one component with itself and still pass.
			ASSERT_NE(dynamic_cast<CFont_Headless*>(VELKOR_ENGINE(Font)), nullptr);
			headless = Ask(*VELKOR_ENGINE(Font));
		}
		ComponentAnswers drawing;
		{
			FontDrawEngine engine;
			drawing = Ask(engine.font());
		}

		// A record rendered directly serves as a third witness: two components that share a
		// mistake would otherwise agree with each other.
		auto record = Open(DejaVuSans);
		const GlyphIndex o = ShapedIndexOf(*record, U'O');
		// Three single-glyph outlines plus the three glyphs of "fi%". The check also guards the
		// fixed positions used below.
		ASSERT_EQ(headless.outlines.size(), 6u);
		EXPECT_TRUE(SameOutline(headless.outlines[0], record->renderOutline(o, true)));
		EXPECT_TRUE(SameOutline(headless.outlines[1], record->renderOutline(o, false)));
		EXPECT_TRUE(SameOutline(headless.outlines[2], record->renderOutline(0, false))) << "two letters: glyph 0";
		EXPECT_EQ(headless.outlines[3].glyphIndex, ShapedIndexOf(*record, U'f'));
		EXPECT_EQ(headless.counts, (std::vector<std::size_t>{ 1 }));
		ASSERT_EQ(headless.polygons.size(), 5u);
		EXPECT_TRUE(SamePolygons(headless.polygons[0], record->renderPolygons(ShapedIndexOf(*record, U'B'))));
		EXPECT_EQ(headless.polygons[0].polygons.at(0).num_holes(), 2u);
		EXPECT_EQ(headless.polygons[2].glyphIndex, 0u);

		// Equal sizes are required first, because the loop uses one index for both lists.
		ASSERT_EQ(drawing.outlines.size(), headless.outlines.size());
		for (std::size_t i = 0; i < headless.outlines.size(); ++i)
		{
			EXPECT_TRUE(SameOutline(drawing.outlines[i], headless.outlines[i])) << i;
		}
		ASSERT_EQ(drawing.polygons.size(), headless.polygons.size());
		for (std::size_t i = 0; i < headless.polygons.size(); ++i)
		{
			EXPECT_TRUE(SamePolygons(drawing.polygons[i], headless.polygons[i])) << i;
		}
		EXPECT_EQ(drawing.counts, headless.counts);
	}
}
