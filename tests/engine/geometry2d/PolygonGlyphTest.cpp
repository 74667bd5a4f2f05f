/*
 * Loads glyph outlines with FreeType, flattens them to point rings and checks that RingsToPolygons
 * sorts those rings into polygons and holes. GlyphRings runs the Flattener callbacks over one
 * outline and tidies the result. The test then compares the polygon count, hole count and total
 * area with what each letter should give, and validates the rings of each polygon.
 */
#include <cmath>
#include <string>
#include <vector>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <gtest/gtest.h>
#include "PolygonTestRings.hpp"
#include "engine/geometry2d/PolygonRepair.hpp"
#include "engine/geometry2d/PolygonValidation.hpp"

using namespace vlk;

namespace
{
	/// A glyph's contours flattened to segments, y turned down as the font outlines are.
	struct Flattener
	{
		Array<Array<Vec2>> rings;

		// Outline coordinates are in 1/64 pixel, so a stored (128, 64) becomes (2, -1).
		static Vec2 At(const FT_Vector* v) { return { (v->x / 64.0), -(v->y / 64.0) }; }

		static int MoveTo(const FT_Vector* to, void* user)
		{
			// Each contour begins with a move, which opens the ring that the other callbacks reach
			// through back().
			static_cast<Flattener*>(user)->rings.push_back({ At(to) });
			return 0;
		}

		static int LineTo(const FT_Vector* to, void* user)
		{
			static_cast<Flattener*>(user)->rings.back().push_back(At(to));
			return 0;
		}

		static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
		{
			Array<Vec2>& ring = static_cast<Flattener*>(user)->rings.back();
			// The start point is copied, since push_back below may reallocate the ring and leave a
			// reference dangling.
			const Vec2 p0 = ring.back(), p1 = At(control), p2 = At(to);

			// Starts at 1 because t = 0 is the point already in the ring; i = 16 gives t = 1 and
			// lands on the end point.
			for (int i = 1; i <= 16; ++i)
			{
				const double t = (i / 16.0);
				ring.push_back((p0 * ((1 - t) * (1 - t))) + (p1 * (2 * t * (1 - t))) + (p2 * (t * t)));
			}

			return 0;
		}

		static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
		{
			Array<Vec2>& ring = static_cast<Flattener*>(user)->rings.back();
			const Vec2 p0 = ring.back(), p1 = At(c1), p2 = At(c2), p3 = At(to);

			for (int i = 1; i <= 16; ++i)
			{
				const double t = (i / 16.0), u = (1 - t);
				ring.push_back(
					(p0 * (u * u * u)) + (p1 * (3 * u * u * t)) + (p2 * (3 * u * t * t)) + (p3 * (t * t * t)));
			}

			return 0;
		}
	};

	Array<Array<Vec2>> GlyphRings(FT_Face face, const char32_t ch)
	{
		Flattener flattener;

		if (FT_Load_Char(face, ch, (FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING)) != 0)
		{
			return {};
		}

		const FT_Outline_Funcs funcs{ &Flattener::MoveTo, &Flattener::LineTo, &Flattener::ConicTo, &Flattener::CubicTo,
			0, 0 };
		FT_Outline_Decompose(&face->glyph->outline, &funcs, &flattener);

		for (Array<Vec2>& ring : flattener.rings)
		{
			// Drops repeated neighbours first, then a last point equal to the first, because the
			// rings are kept open and a doubled point would be an edge of length 0.
			ring.erase(std::unique(ring.begin(), ring.end()), ring.end());

			if ((ring.size() > 1) && (ring.back() == ring.front()))
			{
				ring.pop_back();
			}
		}

		return flattener.rings;
	}
}

TEST(PolygonGlyphs, FontContoursBecomePolygonsWithHoles)
{
	FT_Library library = nullptr;
	ASSERT_EQ(FT_Init_FreeType(&library), 0);
	FT_Face face = nullptr;
	ASSERT_EQ(FT_New_Face(library, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &face), 0);
	ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, 200), 0);

	struct GlyphCase
	{
		char32_t ch;

		size_t polygons;

		size_t holes;
	};

	// The percent sign has two small rings and a bar, hence 3 polygons and 2 holes; the letter i
	// is a stem and a dot without holes.
	for (const GlyphCase& c : { GlyphCase{ U'O', 1, 1 }, GlyphCase{ U'B', 1, 2 }, GlyphCase{ U'8', 1, 2 },
			 GlyphCase{ U'%', 3, 2 }, GlyphCase{ U'i', 2, 0 } })
	{
		SCOPED_TRACE(::testing::Message() << "glyph " << static_cast<char>(c.ch));
		const Array<Array<Vec2>> rings = GlyphRings(face, c.ch);
		ASSERT_FALSE(rings.isEmpty());
		const Array<Polygon> polygons = ShapeMath::RingsToPolygons(rings);
		EXPECT_EQ(polygons.size(), c.polygons);
		size_t holes = 0;
		double area = 0.0;

		for (const Polygon& p : polygons)
		{
			holes += p.num_holes();
			area += p.area();
			EXPECT_EQ(detail::ValidatePolygonRings(p.outer().data(), p.outer().size(), p.holes()),
				PolygonValidationResult::Valid);
		}

		EXPECT_EQ(holes, c.holes);

		// Outlines count positive, counters negative: the area the rings enclose.
		double expected = 0.0;

		for (const Array<Vec2>& ring : rings)
		{
			expected += test::RingArea(ring);
		}

		EXPECT_NEAR(area, expected, (expected * 1e-5));
	}

	// The face belongs to the library, so it has to be released first.
	FT_Done_Face(face);
	FT_Done_FreeType(library);
}
