// Distance-field glyphs: hand-made shapes where the exact values are known, real glyphs of TrueType and CFF faces
// against FreeType's own coverage and SDF renderers, and the SDF and MSDF glyph caches.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include "engine/font/DrawableText.hpp"
#include "engine/font/FontFaceInfo.hpp"
#include "engine/font/detail/DistanceField.hpp"
#include "engine/font/detail/DistanceGlyphCache.hpp"
#include "engine/font/detail/DistanceShape.hpp"
#include "engine/font/detail/FontFaceRecord.hpp"
#include "engine/font/detail/FreeTypeLibrary.hpp"
#include "engine/font/detail/GlyphLoad.hpp"
#include "engine/font/detail/GlyphRender.hpp"
#include "FontDrawSupport.hpp"
#include "FontTestSupport.hpp"

namespace vlk::test
{
	namespace
	{
		using detail::DistanceShape;
		using detail::FontFaceRecord;
		using detail::ShapeEdge;
		using detail::ShapePoint;

		/// A clockwise (inside on the right, y up) axis-aligned rectangle.
		[[nodiscard]] std::vector<ShapeEdge> Rectangle(
			const double x0, const double y0, const double x1, const double y1)
		{
			// The path goes up the left side, right along the top, down the right side and back
			// along the bottom, which keeps the interior on the right.
			const ShapePoint a{ x0, y0 }, b{ x0, y1 }, c{ x1, y1 }, d{ x1, y0 };
			const auto line = [](const ShapePoint p, const ShapePoint q) {
				ShapeEdge e;
				e.degree = 1;
				e.p = { p, q };
				return e;
			};
			return { line(a, b), line(b, c), line(c, d), line(d, a) };
		}

		// Prepares hand-made contours with the same three steps, in the same order, that
		// NoFalseEdgesBetweenPixels applies to glyph outlines, so both kinds of shape reach the
		// generators in the same state.
		[[nodiscard]] DistanceShape Shape(std::vector<std::vector<ShapeEdge>> contours)
		{
			DistanceShape shape;
			shape.contours = std::move(contours);
			shape.normalize();
			shape.colorEdges(3.0);
			shape.trimOverlaps();
			return shape;
		}

		[[nodiscard]] float Median3(const float a, const float b, const float c)
		{
			// Gives the middle value without sorting: for 0.2, 0.9 and 0.6 the inner results are
			// 0.2 and min(0.9, 0.6) = 0.6, and the larger of them is 0.6.
			return std::max(std::min(a, b), std::min(std::max(a, b), c));
		}

		/// The bilinear median of a field at (x, y) in its own coordinates (texel centres at i + 0.5, y up).
		[[nodiscard]] double BilinearMedian(const detail::DistanceBitmap& field, const double x, const double y)
		{
			// Texel i has its centre at i + 0.5. For x = 10.5 this gives u = 10 and fu = 0, so
			// texel 10 is read alone; for x = 11 the texels 10 and 11 are mixed in equal parts.
			const double u = x - 0.5, v = y - 0.5;
			const int32 i = int32(std::floor(u)), j = int32(std::floor(v));
			const double fu = u - i, fv = v - j;
			float channels[3];
			for (int c = 0; c < 3; ++c)
			{
				const auto at = [&](const int32 px, const int32 py) {
					// Clamping repeats the border texel for samples that reach past the field, so
					// points near the edge stay readable.
					const int32 cx = std::clamp(px, 0, field.width - 1), cy = std::clamp(py, 0, field.height - 1);
					// A one-channel field is read three times from the same channel, and the
					// median is then that plain value. This lets one helper sample SDF and MSDF
					// fields alike.
					return double(field.values[(std::size_t(cy) * field.width + cx) * field.channels +
						(field.channels == 3 ? c : 0)]);
				};
				channels[c] = float((1 - fv) * ((1 - fu) * at(i, j) + fu * at(i + 1, j)) +
					fv * ((1 - fu) * at(i, j + 1) + fu * at(i + 1, j + 1)));
			}
			return Median3(channels[0], channels[1], channels[2]);
		}

		[[nodiscard]] uint8 MedianOf(const Color c)
		{
			return std::max(std::min(c.r, c.g), std::min(std::max(c.r, c.g), c.b));
		}

		/// FreeType's NORMAL coverage of an outline glyph and where its top-left pixel lies.
		struct Coverage
		{
			Image image;
			int32 left = 0;
			int32 top = 0;
		};

		// Loads and renders into the face's single glyph slot and copies the pixels out, because
		// the next load on that face overwrites the slot. If either step fails the test is marked
		// as failed and an empty image comes back.
		[[nodiscard]] Coverage CoverageOf(FontFaceRecord& font, const GlyphIndex index)
		{
			FT_Face face = font.face().ftFace();
			Coverage result;
			if (!detail::LoadOutlineGlyph(face, index, 0) || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
			{
				ADD_FAILURE() << "FreeType does not render glyph " << index;
				return result;
			}
			const FT_Bitmap& bitmap = face->glyph->bitmap;
			result.image = Image{ bitmap.width, bitmap.rows, Color{ 0, 0, 0, 0 } };
			for (uint32 y = 0; y < bitmap.rows; ++y)
			{
				for (uint32 x = 0; x < bitmap.width; ++x)
				{
					// Rows are pitch bytes apart, which can be more than the width because of
					// padding.
					result.image[y][x].a = bitmap.buffer[y * bitmap.pitch + x];
				}
			}
			result.left = face->glyph->bitmap_left;
			result.top = face->glyph->bitmap_top;
			return result;
		}

		/// Offset that takes a coverage pixel to the field pixel of the same centre.
		[[nodiscard]] Point FieldOffset(const GlyphMetrics& field, const Coverage& coverage)
		{
			// The field image begins buffer pixels left of and above its ink box. With
			// coverage.left = 2, field.left = 1 and buffer = 3 the x offset is 4. Tops count
			// upwards while rows count downwards, so the y terms have the opposite signs.
			return Point{ coverage.left - field.left + field.buffer, field.top + field.buffer - coverage.top };
		}

		[[nodiscard]] GlyphIndex IndexOf(FontFaceRecord& record, const char32 ch)
		{
			return FT_Get_Char_Index(record.face().ftFace(), FT_ULong(ch));
		}

		/// Intersection over union of the field's inside (byte above 127) and the coverage above 127.
		template <class InsideFunc>
		[[nodiscard]] double InkIoU(const Image& field, const Coverage& coverage, const Point offset, InsideFunc inside)
		{
			std::size_t both = 0, either = 0;
			for (int32 y = 0; y < field.height(); ++y)
			{
				for (int32 x = 0; x < field.width(); ++x)
				{
					const int32 cx = x - offset.x, cy = y - offset.y;
					const bool ink = cx >= 0 && cy >= 0 && cx < coverage.image.width() &&
						cy < coverage.image.height() && coverage.image[cy][cx].a > 127;
					const bool in = inside(field[y][x]);
					both += (ink && in) ? 1 : 0;
					either += (ink || in) ? 1 : 0;
				}
			}
			// With no ink on either side the result is 0, which fails the callers' minimum instead
			// of dividing by zero.
			return either ? double(both) / double(either) : 0.0;
		}

		/// The glyphs the field is checked on: TrueType curves and corners, and CFF kanji with crossing strokes.
		struct GlyphSet
		{
			const char* path;
			const char32* text;
		};

		constexpr GlyphSet SampleGlyphs[] = { { DejaVuSans, U"agW&" }, { CJKCollection, U"機体設あ" } };

		class DistanceGlyph : public ::testing::Test
		{
		protected:
			// Records opened from this library are locals of a test body, so they are destroyed
			// before it.
			detail::FreeTypeLibrary library;

			[[nodiscard]] std::unique_ptr<FontFaceRecord> open(
				const char* path, const int32 size, const FontMethod method = FontMethod::SDF)
			{
				auto record =
					std::make_unique<FontFaceRecord>(library, Path(path), 0, method, size, FontStyle::Default);
				// A font that fails to load is reported here, but the record is still returned and
				// the test goes on.
				EXPECT_TRUE(record->isLoaded()) << path;
				return record;
			}
		};
	}

	// Reads one row across a vertical edge and compares the bytes at known distances from it.
	TEST(DistanceShapeField, RectangleEdgeValues)
	{
		// The left edge runs through the centres of column 10; the rectangle is tall enough that the middle row
		// sees only that edge within 4 pixels.
		const DistanceShape shape = Shape({ Rectangle(10.5, 0.0, 40.5, 60.0) });
		const Image sdf = detail::DistanceToImage(detail::GenerateSDF(shape, 50, 60, 0, 0, detail::SDFRange));
		const Image msdf = detail::DistanceRGBToImage(detail::GenerateMSDF(shape, 50, 60, 0, 0, detail::MSDFRange));
		ASSERT_EQ(sdf.size(), (Point{ 50, 60 }));
		ASSERT_EQ(msdf.size(), (Point{ 50, 60 }));
		const int32 row = 30;
		struct Case
		{
			int32 column;
			int sdf;
			int msdf;
		};
		// In the SDF column 2 pixels are worth 64 steps, as 0.5 + 2 / 8 = 0.75 becomes 192, and it
		// reaches its limits at 4 pixels. The MSDF range is narrower: its bytes are already 255 or
		// 0 at 2 pixels.
		const Case cases[] = {
			{ 10, 128, 128 }, // on the edge
			{ 12, 192, 255 }, // 2 inside
			{ 14, 255, 255 }, // 4 inside
			{ 20, 255, 255 },
			{ 8, 64, 0 }, // 2 outside
			{ 6, 0, 0 }, // 4 outside
			{ 0, 0, 0 },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.column);
			EXPECT_EQ(int(sdf[row][c.column].a), c.sdf);
			// The SDF image keeps the distance in alpha over plain white, while the MSDF image
			// keeps it in the three colour channels with alpha 255.
			EXPECT_EQ(
				(Color{ sdf[row][c.column].r, sdf[row][c.column].g, sdf[row][c.column].b }), Color(255, 255, 255));
			EXPECT_EQ(int(MedianOf(msdf[row][c.column])), c.msdf);
			EXPECT_EQ(int(msdf[row][c.column].a), 255);
		}
	}

	TEST(DistanceShapeField, MsdfKeepsSharpCornersWhereOneChannelCannot)
	{
		const DistanceShape shape = Shape({ Rectangle(5.0, 5.0, 15.0, 15.0) });
		const auto msdf = detail::GenerateMSDF(shape, 20, 20, 0, 0, detail::MSDFRange);
		// Generated with the MSDF range, so that the two fields differ in their channels and not
		// in their scale.
		const auto sdf = detail::GenerateSDF(shape, 20, 20, 0, 0, detail::MSDFRange);
		// Each corner, with the direction pointing into the square.
		const double corners[4][4] = { { 5, 5, 1, 1 }, { 5, 15, 1, -1 }, { 15, 15, -1, -1 }, { 15, 5, -1, 1 } };
		for (const auto& c : corners)
		{
			SCOPED_TRACE(testing::Message() << c[0] << ", " << c[1]);
			EXPECT_GT(BilinearMedian(msdf, c[0] + 0.1 * c[2], c[1] + 0.1 * c[3]), 0.5) << "inside";
			EXPECT_LT(BilinearMedian(msdf, c[0] - 0.1 * c[2], c[1] - 0.1 * c[3]), 0.5) << "outside";
			// Worked in pixels for the corner (5, 5): the sample (5.1, 5.1) mixes the distances
			// -0.71, -0.5, -0.5 and +0.5 with the weights 0.16, 0.24, 0.24 and 0.36. The sum is
			// about -0.17, so the single channel says outside for a point that is inside.
			EXPECT_LT(BilinearMedian(sdf, c[0] + 0.1 * c[2], c[1] + 0.1 * c[3]), 0.5)
				<< "a single channel rounds the corner off";
		}
	}

	TEST(DistanceShapeField, WindingDecidesInsideWhereContoursOverlap)
	{
		// Two overlapping squares, both clockwise: (10.5, 7.5) lies outside the first square, 0.5 from its right
		// edge, but inside the second, so inside the glyph.
		const DistanceShape shape = Shape({ Rectangle(0, 0, 10, 10), Rectangle(5, 5, 15, 15) });
		const auto sdf = detail::GenerateSDF(shape, 20, 20, 0, 0, detail::SDFRange);
		const auto msdf = detail::GenerateMSDF(shape, 20, 20, 0, 0, detail::MSDFRange);
		for (const ShapePoint p : { ShapePoint{ 10.5, 7.5 }, ShapePoint{ 7.5, 7.5 }, ShapePoint{ 7.5, 10.5 } })
		{
			SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
			// Converts a pixel centre to its index in a field 20 wide: (10.5, 7.5) is column 10 of
			// row 7, so 150.
			const std::size_t i = std::size_t(p.y) * 20 + std::size_t(p.x);
			EXPECT_GT(sdf.values[i], 0.5f);
			EXPECT_GT(Median3(msdf.values[i * 3], msdf.values[i * 3 + 1], msdf.values[i * 3 + 2]), 0.5f);
		}
		// Column 2 of row 17, centre (2.5, 17.5), lies above the first square and left of the
		// second.
		const std::size_t outside = 17 * 20 + 2;
		EXPECT_LT(sdf.values[outside], 0.5f);
		// The first square's right edge lies inside the second there: the outline of the union is 2.5 away.
		EXPECT_TRUE(shape.trimmed);
		// From (10.5, 7.5) the nearest part of the union's outline is the second square's bottom
		// edge at y = 5. Without trimming, the hidden edge at x = 10 would win with a distance of
		// 0.5.
		EXPECT_NEAR(sdf.values[7 * 20 + 10], 0.5 + 2.5 / detail::SDFRange, 1e-4);
		EXPECT_NEAR(BilinearMedian(msdf, 10.5, 7.5), 0.5 + 2.5 / detail::MSDFRange, 0.05);
		EXPECT_FALSE(Shape({ Rectangle(0, 0, 10, 10), Rectangle(20, 0, 30, 10) }).trimmed) << "apart: nothing cut";
	}

	TEST(DistanceShapeField, EdgeColouring)
	{
		// A smooth circle-like contour stays white; a square gets a new colour at every corner and the closing
		// edge differs from both of its neighbours; a one-edge contour is split into three coloured parts.
		ShapeEdge arc;
		arc.degree = 3;
		arc.p = { ShapePoint{ 0, 0 }, ShapePoint{ 0, 10 }, ShapePoint{ 10, 10 }, ShapePoint{ 10, 0 } };
		ShapeEdge back = arc;
		// The second curve leaves and arrives in the same vertical direction as the first, so
		// neither joint is a corner and no colour change is needed.
		back.p = { ShapePoint{ 10, 0 }, ShapePoint{ 10, -10 }, ShapePoint{ 0, -10 }, ShapePoint{ 0, 0 } };
		const DistanceShape shape = Shape({ { arc, back }, Rectangle(20, 0, 30, 10), { arc } });
		ASSERT_EQ(shape.contours.size(), 3u);
		for (const ShapeEdge& e : shape.contours[0])
		{
			EXPECT_EQ(e.color, detail::EdgeWhite);
		}
		const auto& square = shape.contours[1];
		for (std::size_t i = 0; i < square.size(); ++i)
		{
			// The index wraps around, so the last edge is also compared with the first.
			const uint8 here = square[i].color, next = square[(i + 1) % square.size()].color;
			EXPECT_NE(here, next) << i;
			EXPECT_EQ(std::popcount(unsigned(here)), 2) << "two channels each";
		}
		ASSERT_EQ(shape.contours[2].size(), 3u) << "split in three";
		EXPECT_NE(shape.contours[2].front().color, shape.contours[2].back().color) << "the corner separates colours";
		// The split is at equal steps of the curve parameter: the middle part starts at one third,
		// and the last part ends where the whole curve ended.
		EXPECT_NEAR(shape.contours[2][1].p[0].x, arc.point(1.0 / 3).x, 1e-12);
		EXPECT_NEAR(shape.contours[2][2].p[3].y, 0.0, 1e-12);
	}

	TEST(DistanceShapeField, ExactBoundIncludesCurveExtremes)
	{
		ShapeEdge quad;
		quad.degree = 2;
		quad.p = { ShapePoint{ 0, 0 }, ShapePoint{ 5, 10 }, ShapePoint{ 10, 0 } };
		ShapeEdge base;
		base.p = { ShapePoint{ 10, 0 }, ShapePoint{ 0, 0 } };
		DistanceShape shape;
		shape.contours = { { quad, base } };
		const detail::ShapeBound box = shape.bound();
		// The curve's height is 2 · t · (1 - t) · 10, which peaks at t = 0.5 with 5, while its
		// control point lies at 10.
		EXPECT_DOUBLE_EQ(box.top, 5.0) << "the curve's peak, not its control point";
		EXPECT_DOUBLE_EQ(box.left, 0.0);
		EXPECT_DOUBLE_EQ(box.right, 10.0);
		EXPECT_DOUBLE_EQ(box.bottom, 0.0);
		EXPECT_FALSE(DistanceShape{}.hasEdges());
		// A shape without edges returns an inverted box, left greater than right. Callers have to
		// ask hasEdges() before they compute a size from it.
		EXPECT_GT(DistanceShape{}.bound().left, DistanceShape{}.bound().right);
	}

	TEST(DistanceShapeField, ConversionRowsRangeAndLimit)
	{
		// The first two values are the lower row. Image rows run downwards, so 0.0 and -1.0 end up
		// in image[1]. Values outside 0 to 1 are clamped: -1.0 becomes 0 and 2.0 becomes 255.
		detail::DistanceBitmap one{ 2, 2, 1, { 0.0f, -1.0f, 0.5f, 2.0f } };
		const Image image = detail::DistanceToImage(one);
		ASSERT_EQ(image.size(), (Point{ 2, 2 }));
		EXPECT_EQ(image[0][0], (Color{ 255, 255, 255, 128 })) << "the bottom row of the field is the last row";
		EXPECT_EQ(image[0][1], (Color{ 255, 255, 255, 255 }));
		EXPECT_EQ(image[1][0], (Color{ 255, 255, 255, 0 }));
		EXPECT_EQ(image[1][1], (Color{ 255, 255, 255, 0 }));

		detail::DistanceBitmap three{ 1, 1, 3, { 0.25f, 0.75f, 0.999f } };
		EXPECT_EQ(detail::DistanceRGBToImage(three)[0][0], (Color{ 64, 192, 255, 255 }));
		EXPECT_TRUE(detail::DistanceRGBToImage(one).isEmpty()) << "channel count checked";

		detail::DistanceBitmap wide{ detail::MaxGlyphImageSide + 1, 1, 1, {} };
		// The value array is given its full length, so the width alone can be the reason for the
		// empty result.
		wide.values.resize(std::size_t(wide.width));
		EXPECT_TRUE(detail::DistanceToImage(wide).isEmpty());
	}

	// Renders "T" with several buffers in both field types and checks the image size, the metrics
	// and which way up the rows run, then glyphs that have no outline or do not load.
	TEST_F(DistanceGlyph, SizesBuffersSpaceAndRowOrder)
	{
		auto font = open(DejaVuSans, 40);
		FT_Face face = font->face().ftFace();
		const FontFaceInfo& info = font->getInfo();
		const GlyphIndex t = IndexOf(*font, U'T'), space = IndexOf(*font, U' ');
		struct Case
		{
			const char* name;
			int32 buffer;
			int32 expectedBuffer;
		};
		// A negative buffer is treated as 0 and reported as 0.
		const Case cases[] = { { "buffer 2", 2, 2 }, { "buffer -3", -3, 0 }, { "buffer 0", 0, 0 },
			{ "buffer 7", 7, 7 } };
		for (const Case& c : cases)
		{
			for (const bool multi : { false, true })
			{
				SCOPED_TRACE(testing::Message() << c.name << (multi ? " MSDF" : " SDF"));
				const GlyphSDF sdf = detail::RenderSDFGlyph(face, t, c.buffer, info);
				const GlyphMSDF msdf = detail::RenderMSDFGlyph(face, t, c.buffer, info);
				// The two glyph types share only their metrics base, so the common checks read
				// through a reference to that base.
				const GlyphMetrics& m = multi ? static_cast<const GlyphMetrics&>(msdf) : sdf;
				const Image& image = multi ? msdf.image : sdf.image;
				EXPECT_EQ(m.buffer, c.expectedBuffer);
				EXPECT_EQ(m.glyphIndex, t);
				ASSERT_GT(m.width, 10);
				// Width and height describe the ink box alone; the image adds the buffer on both
				// sides. With buffer 7 it is 14 pixels wider and higher than the ink.
				EXPECT_EQ(image.size(), (Point{ m.width + 2 * c.expectedBuffer, m.height + 2 * c.expectedBuffer }));
				EXPECT_EQ(m.ascender, info.ascender);
				EXPECT_EQ(m.xAdvance, font->getGlyphMetrics(t).xAdvance);
				EXPECT_EQ(font->getGlyphMetrics(t).width, m.width) << "the metrics query measures the same box";

				// The bar of "T" is in the top ink row, only the stem in the bottom one.
				const auto inkInRow = [&](const int32 row) {
					int32 n = 0;
					for (int32 x = 0; x < image.width(); ++x)
					{
						n += ((multi ? MedianOf(image[row][x]) : image[row][x].a) > 127) ? 1 : 0;
					}
					return n;
				};
				// The buffer rows are skipped at both ends to reach the first and last ink rows.
				// An upside-down image would swap the two counts and fail the 3 to 1 comparison.
				const int32 top = inkInRow(c.expectedBuffer), bottom = inkInRow(image.height() - 1 - c.expectedBuffer);
				EXPECT_GT(bottom, 0);
				EXPECT_GT(top, 3 * bottom);
			}
		}
		// A space has no outline, so it gets no image and reports buffer 0 even when 4 was asked
		// for. Its advance must survive, or words would run together.
		for (const int32 buffer : { 0, 4 })
		{
			const GlyphSDF blank = detail::RenderSDFGlyph(face, space, buffer, info);
			EXPECT_TRUE(blank.image.isEmpty());
			EXPECT_EQ(blank.width, 0);
			EXPECT_EQ(blank.buffer, 0);
			EXPECT_DOUBLE_EQ(blank.xAdvance, info.spaceWidth);
			EXPECT_TRUE(detail::RenderMSDFGlyph(face, space, buffer, info).image.isEmpty());
		}
		const GlyphSDF missing = detail::RenderSDFGlyph(face, info.num_glyphs + 10, 2, info);
		// Unlike the space, an index past the last glyph leaves every metric at its default, the
		// advance included.
		EXPECT_EQ(static_cast<const GlyphMetrics&>(missing), GlyphMetrics{}) << "a glyph that does not load";
		EXPECT_TRUE(detail::RenderMSDFGlyph(nullptr, t, 2, info).image.isEmpty());
	}

	TEST_F(DistanceGlyph, AHugeBufferGivesMetricsAndNoImage)
	{
		auto font = open(DejaVuSans, 20);
		const GlyphIndex a = IndexOf(*font, U'a');
		// Twice this buffer is 2^31, one more than an int32 can hold, so an image size computed in
		// 32 bits would overflow. The metrics must come back without an image being allocated.
		const GlyphMSDF huge = font->renderMSDF(a, 1 << 30);
		EXPECT_TRUE(huge.image.isEmpty());
		EXPECT_EQ(huge.buffer, 1 << 30);
		EXPECT_GT(huge.width, 0);
		EXPECT_GT(huge.xAdvance, 0.0);
		// The division rounds down, so this is the largest buffer whose image height stays within
		// the limit. If 9 pixels are left over the result is 4, and a buffer of 5 would need 10.
		const int32 justFits = (detail::MaxGlyphImageSide - huge.height) / 2;
		EXPECT_TRUE(font->renderSDF(a, justFits + 1).image.isEmpty());
	}

	TEST_F(DistanceGlyph, InkInsideCountersOutsideForTrueTypeAndCff)
	{
		struct Case
		{
			const char* path;
			char32 ch;
		};
		const Case cases[] = { { DejaVuSans, U'o' }, { CJKCollection, U'口' }, { MplusRegular, U'あ' } };
		for (const Case& c : cases)
		{
			SCOPED_TRACE(testing::Message() << c.path << " U+" << std::hex << uint32(c.ch));
			auto font = open(c.path, 40);
			const GlyphIndex index = IndexOf(*font, c.ch);
			ASSERT_NE(index, 0u);
			const GlyphSDF sdf = font->renderSDF(index, 3);
			const GlyphMSDF msdf = font->renderMSDF(index, 3);
			const Coverage coverage = CoverageOf(*font, index);
			const Point offset = FieldOffset(sdf, coverage);
			// Both fields must place the glyph alike, because the loop below uses one offset for
			// both.
			ASSERT_EQ(offset, FieldOffset(msdf, coverage));
			std::size_t ink = 0, clear = 0, wrong = 0;
			for (int32 y = 0; y < coverage.image.height(); ++y)
			{
				for (int32 x = 0; x < coverage.image.width(); ++x)
				{
					const uint8 a = coverage.image[y][x].a;
					// Partly covered pixels are left out: the outline crosses them, so their
					// centre may lie on either side.
					if (a != 255 && a != 0)
					{
						continue;
					}
					const bool inside = (a == 255);
					(inside ? ink : clear) += 1;
					const Color s = sdf.image[y + offset.y][x + offset.x];
					const Color m = msdf.image[y + offset.y][x + offset.x];
					// Byte 128 is the outline itself. A fully covered pixel has to be above it,
					// and an uncovered one may at most equal it.
					wrong += ((s.a > 128) != inside) ? 1 : 0;
					wrong += ((MedianOf(m) > 128) != inside) ? 1 : 0;
				}
			}
			// Minimum counts keep the test from passing with hardly a pixel compared.
			EXPECT_GT(ink, 40u);
			EXPECT_GT(clear, 40u);
			EXPECT_EQ(wrong, 0u);
			// The counter's centre.
			const Color centreSdf = sdf.image[sdf.image.height() / 2][sdf.image.width() / 2];
			const Color centreMsdf = msdf.image[msdf.image.height() / 2][msdf.image.width() / 2];
			// The first two shapes are rings, so the centre of their box is empty. The third has
			// strokes near its middle and no such guarantee.
			if (c.ch != U'あ')
			{
				EXPECT_LT(centreSdf.a, 128);
				EXPECT_LT(MedianOf(centreMsdf), 128);
			}
		}
	}

	TEST_F(DistanceGlyph, SdfAgreesWithFreeTypesSdfRenderer)
	{
		// A separate library, so that setting the spread property does not alter the fixture's own
		// FreeType library.
		FT_Library own = nullptr;
		ASSERT_EQ(FT_Init_FreeType(&own), 0);
		// A spread of 4 pixels to each side matches the SDF scale, where 4 pixels lead from byte
		// 128 to the limit. With another spread the bytes could not be compared directly.
		FT_Int spread = 4;
		ASSERT_EQ(FT_Property_Set(own, "sdf", "spread", &spread), 0);
		for (const GlyphSet& c : SampleGlyphs)
		{
			auto font = open(c.path, 20);
			FT_Face oracle = nullptr;
			ASSERT_EQ(FT_New_Face(own, c.path, 0, &oracle), 0);
			ASSERT_EQ(FT_Set_Pixel_Sizes(oracle, 0, 20), 0);
			for (const char32 ch : StringView{ c.text })
			{
				SCOPED_TRACE(testing::Message() << c.path << " U+" << std::hex << uint32(ch));
				const GlyphIndex index = IndexOf(*font, ch);
				ASSERT_NE(index, 0u);
				const GlyphSDF ours = font->renderSDF(index, 4);
				ASSERT_FALSE(ours.image.isEmpty());
				ASSERT_EQ(FT_Load_Glyph(oracle, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), 0);
				ASSERT_EQ(FT_Render_Glyph(oracle->glyph, FT_RENDER_MODE_SDF), 0);
				const FT_Bitmap& theirs = oracle->glyph->bitmap;
				// Our image starts buffer pixels outside the ink box, so the offsets are taken
				// between the outer corners of the two bitmaps.
				const int32 ox = oracle->glyph->bitmap_left - (ours.left - ours.buffer);
				const int32 oy = (ours.top + ours.buffer) - oracle->glyph->bitmap_top;
				std::size_t agree = 0, total = 0;
				for (int32 y = 0; y < ours.image.height(); ++y)
				{
					for (int32 x = 0; x < ours.image.width(); ++x)
					{
						const int32 tx = x - ox, ty = y - oy;
						if (tx < 0 || ty < 0 || tx >= int32(theirs.width) || ty >= int32(theirs.rows))
						{
							continue;
						}
						++total;
						const int their = theirs.buffer[ty * theirs.pitch + tx];
						// One pixel of distance is 32 steps, so a difference of 2 steps is a
						// sixteenth of a pixel.
						agree += (std::abs(int(ours.image[y][x].a) - their) <= 2) ? 1 : 0;
					}
				}
				// Pixels outside FreeType's bitmap were skipped, so this makes sure that at least
				// most of our image was compared.
				ASSERT_GT(total, std::size_t(ours.image.width() * ours.image.height() * 0.8)) << "the boxes overlap";
				EXPECT_GE(double(agree), 0.98 * double(total)) << agree << " of " << total;
			}
			FT_Done_Face(oracle);
		}
		FT_Done_FreeType(own);
	}

	TEST_F(DistanceGlyph, MsdfInkMatchesCoverageAndRepeatsExactly)
	{
		for (const GlyphSet& c : SampleGlyphs)
		{
			auto font = open(c.path, 20, FontMethod::MSDF);
			for (const char32 ch : StringView{ c.text })
			{
				SCOPED_TRACE(testing::Message() << c.path << " U+" << std::hex << uint32(ch));
				const GlyphIndex index = IndexOf(*font, ch);
				const GlyphMSDF msdf = font->renderMSDF(index, 4);
				const GlyphSDF sdf = font->renderSDF(index, 4);
				const Coverage coverage = CoverageOf(*font, index);
				// Pixel centres against area coverage differ at corners and thin strokes whatever the field, so
				// the exact SDF's agreement is the reference: the MSDF must match it, and the SDF's inside.
				const double msdfIoU = InkIoU(
					msdf.image, coverage, FieldOffset(msdf, coverage), [](const Color m) { return MedianOf(m) > 127; });
				const double sdfIoU =
					InkIoU(sdf.image, coverage, FieldOffset(sdf, coverage), [](const Color m) { return m.a > 127; });
				EXPECT_GE(sdfIoU, 0.9);
				// The limit is relative to the SDF's own score: if that reaches 0.93 for a thin
				// kanji, the MSDF needs 0.92.
				EXPECT_GE(msdfIoU, sdfIoU - 0.01) << msdfIoU << " against " << sdfIoU;
				std::size_t both = 0, either = 0;
				ASSERT_EQ(msdf.image.size(), sdf.image.size());
				for (int32 y = 0; y < sdf.image.height(); ++y)
				{
					for (int32 x = 0; x < sdf.image.width(); ++x)
					{
						const bool a = MedianOf(msdf.image[y][x]) > 127, b = sdf.image[y][x].a > 127;
						both += (a && b) ? 1 : 0;
						either += (a || b) ? 1 : 0;
					}
				}
				EXPECT_GE(double(both) / double(either), 0.97) << "MSDF inside against the exact SDF's";
				// A second rendering must repeat each pixel, so edge colouring and correction may
				// not depend on leftovers from an earlier glyph.
				EXPECT_EQ(font->renderMSDF(index, 4).image, msdf.image) << "deterministic";
			}
		}
	}

	TEST_F(DistanceGlyph, NoFalseEdgesBetweenPixels)
	{
		// Between two pixels a bilinear sampler blends the channels; the median of that blend must be on the side
		// the true distance gives wherever the outline is not close and a blend of true distances gets it right
		// (a stroke thinner than the pixel grid is lost to both). Strokes of 20-px kanji cross within a pixel or
		// two, which is where multi-channel fields make false edges.
		for (const GlyphSet& c : SampleGlyphs)
		{
			auto font = open(c.path, 20, FontMethod::MSDF);
			for (const char32 ch : StringView{ c.text })
			{
				SCOPED_TRACE(testing::Message() << c.path << " U+" << std::hex << uint32(ch));
				FT_Face face = font->face().ftFace();
				// Builds the shape by hand from the glyph slot, because the checks need float
				// fields at shifted positions and not the finished byte image. The slot must not
				// be reloaded before the outline has been converted.
				ASSERT_TRUE(detail::LoadOutlineGlyph(face, IndexOf(*font, ch), 0));
				DistanceShape shape;
				ASSERT_TRUE(detail::ShapeFromOutline(face->glyph->outline, shape));
				shape.normalize();
				shape.colorEdges(3.0);
				shape.trimOverlaps();
				const detail::ShapeBound box = shape.bound();
				// The extra 6 pixels leave a margin of about 3 on each side. A box from -1.3 to
				// 10.2 gives w = 11 + 6 = 17 and tx = 3 + 2 = 5, which places the shape from 3.7
				// to 15.2.
				const int32 w = int32(box.right - box.left) + 6, h = int32(box.top - box.bottom) + 6;
				const double tx = 3 - std::floor(box.left), ty = 3 - std::floor(box.bottom);
				const auto msdf = detail::GenerateMSDF(shape, w, h, tx, ty, detail::MSDFRange);
				const auto sdf = detail::GenerateSDF(shape, w, h, tx, ty, detail::MSDFRange);
				std::size_t checked = 0, wrong = 0;
				// Half a pixel to the right, half a pixel up and both together are the points
				// where two or four texels are mixed evenly.
				for (const auto& step : { ShapePoint{ 0.5, 0 }, ShapePoint{ 0, 0.5 }, ShapePoint{ 0.5, 0.5 } })
				{
					// The exact field sampled halfway between pixel centres.
					const auto exact = detail::GenerateSDF(shape, w, h, tx - step.x, ty - step.y, 1.0);
					for (int32 y = 0; y + 1 < h; ++y)
					{
						for (int32 x = 0; x + 1 < w; ++x)
						{
							const double d = exact.values[std::size_t(y) * w + x] - 0.5;
							const double blend = BilinearMedian(sdf, x + 0.5 + step.x, y + 0.5 + step.y) - 0.5;
							// Points closer than 0.3 pixel to the outline are too near to judge,
							// and beyond 1.5 pixels the side is not in question. The last
							// condition drops points where even blended true distances fail.
							if (std::abs(d) < 0.3 || std::abs(d) > 1.5 || (blend > 0) != (d > 0))
							{
								continue;
							}
							++checked;
							const double m = BilinearMedian(msdf, x + 0.5 + step.x, y + 0.5 + step.y) - 0.5;
							// Wrong by more than a tenth of a pixel.
							wrong += ((m > 0) != (d > 0) && std::abs(m) * detail::MSDFRange > 0.1) ? 1 : 0;
						}
					}
				}
				EXPECT_GT(checked, 100u);
				EXPECT_EQ(wrong, 0u) << "of " << checked;
			}
		}
	}

	class DistanceCache : public ::testing::Test
	{
	protected:
		FontDrawEngine engine;

		void SetUp() override { engine.renderer2D().clearLogs(); }

		// The cast is to a reference, so a font with another kind of cache throws std::bad_cast
		// here instead of passing on a null pointer.
		[[nodiscard]] const detail::AtlasGlyphCache& cacheOf(const Font& font)
		{
			return dynamic_cast<const detail::AtlasGlyphCache&>(*engine.font().record(font.id()).getGlyphCache());
		}
	};

	// Draws two letters with buffer 2 and two more with buffer 5. Each glyph keeps the buffer it
	// was rendered with, so the quads must be placed by the glyph's own value and not by the
	// font's current one.
	TEST_F(DistanceCache, BuffersPlacementAndBackground)
	{
		struct Case
		{
			FontMethod method;
			Color background;
		};
		const Case cases[] = { { FontMethod::SDF, Color{ 255, 255, 255, 0 } },
			{ FontMethod::MSDF, Color{ 0, 0, 0, 0 } } };
		for (const Case& c : cases)
		{
			SCOPED_TRACE(int(c.method));
			const Font font{ c.method, 20, Path(DejaVuSans) };
			ASSERT_FALSE(font.isEmpty());
			EXPECT_EQ(font.method(), c.method);
			EXPECT_EQ(font.getBufferThickness(), 2);
			font.setBufferThickness(-3);
			EXPECT_EQ(font.getBufferThickness(), 0);
			font.setBufferThickness(2);

			auto& renderer = engine.renderer2D();
			renderer.clearLogs();
			// A pen between pixels shows that distance-field quads are not rounded, in contrast to
			// bitmap text at its base size.
			const Vec2 pen{ 10.25, 20.75 };
			font(U"ab").draw(pen);
			font.setBufferThickness(5);
			// These have to be new letters: "a" and "b" are already cached with buffer 2 and would
			// keep it.
			font(U"cd").draw(pen);
			const auto& quads = renderer.texturedRects;
			ASSERT_EQ(quads.size(), 4u);

			const detail::IGlyphCache& cache = *engine.font().record(font.id()).getGlyphCache();
			double x = pen.x;
			const String texts[] = { U"ab", U"cd" };
			// q runs on over both strings because the log was not cleared between the draws, while
			// x starts again at the pen for each string.
			std::size_t q = 0;
			for (int part = 0; part < 2; ++part)
			{
				x = pen.x;
				for (const char32 ch : texts[part])
				{
					SCOPED_TRACE(testing::Message() << char(ch));
					const GlyphIndex index = font.getGlyphIndex(ch);
					const int32 buffer = (part == 0) ? 2 : 5;
					EXPECT_EQ(cache.getGlyphBufferThickness(index), buffer);
					const GlyphMetrics m = engine.font().getGlyphMetricsByIndex(font.id(), index);
					EXPECT_EQ(m.buffer, buffer);
					// The sum is formed in double and narrowed once, since the quad holds floats;
					// narrowing the parts first could give a different last digit.
					EXPECT_DOUBLE_EQ(quads[q].rect.left, float(x + m.left - buffer)) << "unrounded, by its own buffer";
					EXPECT_DOUBLE_EQ(quads[q].rect.top, float(pen.y + m.ascender - m.top - buffer));
					EXPECT_DOUBLE_EQ(quads[q].rect.right - quads[q].rect.left, float(m.width + 2 * buffer));
					x += m.xAdvance;
					++q;
				}
			}
			EXPECT_EQ(cache.getGlyphBufferThickness(font.getGlyphIndex(U'z')), 5) << "not cached: the current";

			const Image& atlas = cacheOf(font).atlas().atlasImage;
			ASSERT_FALSE(atlas.isEmpty());
			// Unused atlas space must read as far outside. That is alpha 0 for SDF, which keeps
			// its distance there, and black for MSDF, which keeps it in the colours.
			EXPECT_EQ(atlas[0][0], c.background);
			EXPECT_EQ(atlas[atlas.height() - 1][atlas.width() - 1], c.background);
		}
	}

	TEST_F(DistanceCache, StylesDrawWithTheDistanceShaders)
	{
		// The bitmap shader has index 0, so its id plus a shader index gives the id expected in
		// the table.
		const int64 base = int64(engine.font().getFontShader(FontMethod::Bitmap, TextStyle::Type::Default, false).id());
		const TextStyle style = TextStyle::OutlineShadow(0.2, ColorF{ 1, 0, 0, 1 }, Vec2{ 2, 3 }, ColorF{ 0, 0, 1, 1 });
		struct Case
		{
			FontMethod method;
			TextStyle style;
			int64 shader;
			Float4 params;
		};
		// An outline of 0.2 gives 0.5 ± 0.1 for MSDF. For SDF the offset is halved to 0.05,
		// because one pixel changes its wider-ranged field by less. A width of 0 leaves both
		// thresholds on the edge at 0.5.
		const Case cases[] = {
			{ FontMethod::SDF, style, 5, Float4{ 0.55f, 0.45f, 2, 3 } },
			{ FontMethod::MSDF, style, 9, Float4{ 0.6f, 0.4f, 2, 3 } },
			{ FontMethod::SDF, TextStyle::Outline(0.0, ColorF{ 1, 0, 0, 1 }), 3, Float4{ 0.5f, 0.5f, 0, 0 } },
			{ FontMethod::MSDF, TextStyle{}, 6, Float4{} },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(testing::Message() << int(c.method) << " " << int(c.style.type));
			const Font font{ c.method, 20, Path(DejaVuSans) };
			auto& renderer = engine.renderer2D();
			renderer.clearLogs();
			font(U"ab").draw(c.style, Vec2{ 0, 0 }, ColorF{ 1.0 });
			ASSERT_EQ(renderer.texturedRects.size(), 2u);
			const auto& state = renderer.texturedRects[0].state;
			EXPECT_EQ(state.customPS, base + c.shader);
			// The default style sends no parameters, so the recorded ones may still be those of an
			// earlier case and are not compared.
			if (c.style.type != TextStyle::Type::Default)
			{
				EXPECT_FLOAT_EQ(state.sdf[0].x, c.params.x) << "inner threshold";
				EXPECT_FLOAT_EQ(state.sdf[0].y, c.params.y) << "outer threshold";
				EXPECT_FLOAT_EQ(state.sdf[0].z, c.params.z);
				EXPECT_FLOAT_EQ(state.sdf[0].w, c.params.w);
				EXPECT_EQ(state.sdf[1], (Float4{ 1, 0, 0, 1 }));
			}
			EXPECT_EQ(renderer.texturedRects[0].texture, font.getTexture().id());
		}
	}
}
