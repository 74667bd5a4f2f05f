/*
 * Checks glyph boxes, the conversion of rendered glyphs to images, and the values set by the text
 * style factories. Images from a FontFaceRecord are compared byte for byte with a Reference that
 * FreeType renders on its own, using AlphaOf to reduce an image to its coverage. The tests that
 * open fonts declare their own FreeTypeLibrary before the records, so it is destroyed after them.
 * Some checks read the face's glyph slot directly, which holds whatever was loaded last, so the
 * order of engine calls and slot reads matters there.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H

#include "engine/font/TextStyle.hpp"
#include "engine/font/detail/FontFaceRecord.hpp"
#include "engine/font/detail/FreeTypeLibrary.hpp"
#include "engine/font/detail/GlyphLoad.hpp"
#include "engine/font/detail/GlyphRender.hpp"
#include "FontTestSupport.hpp"

namespace vlk::test
{
	namespace
	{
		using detail::FontFaceRecord;
		using detail::FreeTypeLibrary;

		/// FreeType alone: the glyph loaded unhinted and rendered, its coverage bytes row by row (MONO as 0/255).
		struct Reference
		{
			int32 width = 0, rows = 0, left = 0, top = 0;
			// Exactly width times rows entries without row padding, so it can be compared directly
			// with what AlphaOf returns.
			std::vector<uint8> alpha;
		};

		// Uses its own library and face, so no setting of the record under test can reach the
		// reference. The pixels are copied out before both are released.
		[[nodiscard]] Reference RenderWithFreeType(const char* path, const int32 size, const char32 ch, const bool mono)
		{
			FT_Library library;
			EXPECT_EQ(FT_Init_FreeType(&library), 0);
			FT_Face face;
			EXPECT_EQ(FT_New_Face(library, path, 0, &face), 0);
			EXPECT_EQ(FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)), 0);
			const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(ch));
			EXPECT_EQ(FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_AUTOHINT), 0);
			EXPECT_EQ(FT_Render_Glyph(face->glyph, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL), 0);
			const FT_Bitmap& bitmap = face->glyph->bitmap;
			Reference r{ int32(bitmap.width), int32(bitmap.rows), face->glyph->bitmap_left, face->glyph->bitmap_top,
				{} };
			for (uint32 y = 0; y < bitmap.rows; ++y)
			{
				const uint8* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
				for (uint32 x = 0; x < bitmap.width; ++x)
				{
					// Mono rows pack eight pixels into a byte, highest bit first: x = 10 reads
					// byte 1 and shifts by 7 - 2 = 5.
					r.alpha.push_back(mono ? (((row[x >> 3] >> (7 - (x & 7))) & 1) ? 255 : 0) : row[x]);
				}
			}
			FT_Done_Face(face);
			FT_Done_FreeType(library);
			return r;
		}

		/// The outline's control box as FreeType's exact bounding box, in pixels rounded half away from zero.
		[[nodiscard]] std::array<int32, 4> ExactBox(FT_Face face)
		{
			// Reads the outline now in the face's slot, so the caller must have loaded the wanted
			// glyph just before, without rendering it.
			FT_BBox box;
			EXPECT_EQ(FT_Outline_Get_BBox(&face->glyph->outline, &box), 0);
			return detail::RoundGlyphBox(box.xMin / 64.0, box.yMin / 64.0, box.xMax / 64.0, box.yMax / 64.0);
		}

		[[nodiscard]] std::vector<uint8> AlphaOf(const Image& image)
		{
			std::vector<uint8> alpha;
			for (const Color& c : image)
			{
				alpha.push_back(c.a);
			}
			return alpha;
		}

		// Asks FreeType's character map directly, bypassing the record's own text lookup. A
		// character the font lacks gives 0.
		[[nodiscard]] GlyphIndex GlyphIndexOf(FontFaceRecord& record, const char32 ch)
		{
			return FT_Get_Char_Index(record.face().ftFace(), FT_ULong(ch));
		}
	}

	TEST(GlyphBox, RoundsEachSideHalfAwayFromZero)
	{
		// Takes min x, min y, max x, max y and returns left, top, width, height. 10.5 becomes 11
		// and 7.5 becomes 8; the width is 20 - 11 = 9 and the height 8 - (-4) = 12.
		EXPECT_EQ(detail::RoundGlyphBox(10.5, -3.5, 20.4, 7.5), (std::array<int32, 4>{ 11, 8, 9, 12 }));
		// Tells rounding away from zero apart from adding a half and flooring, which would give
		// -2.
		EXPECT_EQ(detail::RoundGlyphEdge(-2.5), -3);
		EXPECT_EQ(detail::RoundGlyphEdge(2.49), 2);
	}

	TEST(GlyphMetricsOf, SpaceAndBoxesPerMethod)
	{
		FreeTypeLibrary library;
		struct Face
		{
			const char* path;
			std::u32string_view text;
		};
		// DejaVu Sans has no kanji.
		for (const Face f : { Face{ DejaVuSans, U"agO" }, Face{ MplusLight, U"agO漢" } })
		{
			const char* path = f.path;
			SCOPED_TRACE(path);
			FontFaceRecord bitmap{ library, Path(path), 0, FontMethod::Bitmap, 20, FontStyle::Default };
			FontFaceRecord sdf{ library, Path(path), 0, FontMethod::SDF, 20, FontStyle::Default };
			ASSERT_TRUE(bitmap.isLoaded());
			ASSERT_TRUE(sdf.isLoaded());

			const GlyphMetrics space = bitmap.getGlyphMetrics(GlyphIndexOf(bitmap, U' '));
			EXPECT_EQ(space.width, 0);
			EXPECT_EQ(space.height, 0);
			EXPECT_DOUBLE_EQ(space.xAdvance, bitmap.getInfo().spaceWidth);

			// With a buffer of 3 the empty box must stay at zero instead of growing by the margin;
			// the buffer itself is still reported.
			const GlyphMetrics sdfSpace =
				detail::GetGlyphMetrics(sdf.face().ftFace(), GlyphIndexOf(sdf, U' '), sdf.getInfo(), FontMethod::SDF, 3);
			EXPECT_EQ((std::array<int32, 4>{ sdfSpace.left, sdfSpace.top, sdfSpace.width, sdfSpace.height }),
				(std::array<int32, 4>{ 0, 0, 0, 0 }));
			EXPECT_DOUBLE_EQ(sdfSpace.xAdvance, sdf.getInfo().spaceWidth);
			EXPECT_EQ(sdfSpace.buffer, 3);

			for (const char32 ch : f.text)
			{
				SCOPED_TRACE(int(ch));
				const GlyphIndex index = GlyphIndexOf(sdf, ch);
				ASSERT_NE(index, 0u);
				// A buffer of 0 keeps the box free of any margin, so it can equal the exact box
				// below.
				const GlyphMetrics m =
					detail::GetGlyphMetrics(sdf.face().ftFace(), index, sdf.getInfo(), FontMethod::SDF, 0);
				// Loads the glyph again so that ExactBox finds its outline in the slot, whatever
				// the call above left there.
				ASSERT_TRUE(detail::LoadOutlineGlyph(sdf.face().ftFace(), index, 0));
				const auto box = ExactBox(sdf.face().ftFace());
				EXPECT_EQ((std::array<int32, 4>{ m.left, m.top, m.width, m.height }), box);
				EXPECT_EQ(m.ascender, sdf.getInfo().ascender);

				// The bitmap method measures no box for an outline glyph; the render gives the real size.
				const GlyphMetrics plain = bitmap.getGlyphMetrics(index);
				EXPECT_EQ(plain.width, 0);
				EXPECT_EQ(plain.height, 0);
				EXPECT_GT(plain.xAdvance, 0.0);
			}
		}
	}

	TEST(BitmapGlyph, GrayAndMonoEqualFreeTypesOwnRender)
	{
		FreeTypeLibrary library;
		struct Case
		{
			const char* path;
			char32 ch;
		};
		for (const Case c : { Case{ DejaVuSans, U'g' }, Case{ DejaVuSans, U'W' }, Case{ MplusLight, U'漢' } })
		{
			SCOPED_TRACE(int(c.ch));
			FontFaceRecord gray{ library, Path(c.path), 0, FontMethod::Bitmap, 20, FontStyle::Default };
			const GlyphBitmap glyph = gray.renderBitmap(GlyphIndexOf(gray, c.ch));
			const Reference ref = RenderWithFreeType(c.path, 20, c.ch, false);
			// Sizes must agree before the bytes are compared, since the flat alpha arrays carry no
			// row length.
			ASSERT_EQ(glyph.image.size(), (Point{ ref.width, ref.rows }));
			EXPECT_EQ(AlphaOf(glyph.image), ref.alpha);
			EXPECT_EQ((Point{ glyph.left, glyph.top }), (Point{ ref.left, ref.top }));
			EXPECT_EQ(glyph.width, ref.width);
			// Coverage goes into alpha alone; the colour is white even in the corner pixel.
			EXPECT_EQ(glyph.image[0][0].r, 255);
		}

		// 'W' at 20 px is not a whole number of bytes wide: the bits past the width must not leak in.
		FontFaceRecord mono{ library, Path(DejaVuSans), 0, FontMethod::Bitmap, 20, FontStyle::Bitmap };
		const GlyphBitmap w = mono.renderBitmap(GlyphIndexOf(mono, U'W'));
		const Reference ref = RenderWithFreeType(DejaVuSans, 20, U'W', true);
		// Keeps the case meaningful: with a width divisible by 8 there would be no spare bits and
		// the comparison would not test them.
		ASSERT_NE(ref.width % 8, 0);
		EXPECT_EQ(AlphaOf(w.image), ref.alpha);
		for (const Color& c : w.image)
		{
			ASSERT_TRUE(c.a == 0 || c.a == 255);
		}
	}

	TEST(BitmapGlyph, ColourGlyphIsUnpremultiplied)
	{
		FreeTypeLibrary library;
		FontFaceRecord emoji{ library, Path(ColorEmoji), 0, FontMethod::Bitmap, 109, FontStyle::Default };
		ASSERT_TRUE(emoji.isLoaded());
		const GlyphIndex index = emoji.getGlyphIndex(U"🍣");
		ASSERT_NE(index, 0u);
		// No other glyph may be loaded on this face between here and the loop below, or the slot
		// would hold different pixels.
		const GlyphBitmap glyph = emoji.renderBitmap(index);
		ASSERT_FALSE(glyph.image.isEmpty());

		// The slot still holds FreeType's premultiplied pixels: multiplying back gives them within rounding.
		const FT_Bitmap& bitmap = emoji.face().ftFace()->glyph->bitmap;
		ASSERT_EQ(bitmap.pixel_mode, FT_PIXEL_MODE_BGRA);
		std::size_t partial = 0;
		for (int32 y = 0; y < glyph.image.height(); ++y)
		{
			for (int32 x = 0; x < glyph.image.width(); ++x)
			{
				// Four bytes a pixel in the order blue, green, red, alpha, which is why red is
				// compared with p[2] and blue with p[0].
				const uint8* p = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch + x * 4;
				const Color c = glyph.image[y][x];
				ASSERT_EQ(c.a, p[3]);
				// Only partly transparent pixels tell anything: at alpha 255 the division changes
				// nothing, and at 0 there is nothing to divide by.
				if (p[3] != 0 && p[3] != 255)
				{
					++partial;
					EXPECT_NEAR(c.r * p[3] / 255.0, p[2], 1.0);
					EXPECT_NEAR(c.b * p[3] / 255.0, p[0], 1.0);
				}
			}
		}
		// Without such pixels the colour checks in the loop would not run once and the test would
		// pass unproved.
		EXPECT_GT(partial, 0u) << "the emoji's edges are partly transparent";
		EXPECT_GT(glyph.xAdvance, 0.0);
	}

	TEST(BitmapGlyph, PixelConversionCases)
	{
		// Arguments come as blue, green, red, alpha. Red is 128 * 255 / 128 = 255; green is 64 *
		// 255 / 128 = 127.5 and comes out as 127, so the fraction is dropped.
		EXPECT_EQ(detail::UnpremultiplyBGRA(0, 64, 128, 128), (Color{ 255, 127, 0, 128 }));
		// Alpha 0 would mean dividing by zero, so the colours are only reordered.
		EXPECT_EQ(detail::UnpremultiplyBGRA(10, 20, 30, 0), (Color{ 30, 20, 10, 0 }));
		EXPECT_EQ(detail::UnpremultiplyBGRA(10, 20, 30, 255), (Color{ 30, 20, 10, 255 }));

		// A bitmap wider than the limit comes back empty, without reading its (absent) bytes.
		EXPECT_TRUE(detail::ConvertGlyphBitmap(nullptr, 16385, 16385, 1, FT_PIXEL_MODE_GRAY).isEmpty());
		// 0xA0 is 1010 0000 in binary, so the first three mono pixels are on, off, on. The same
		// three bytes also serve as a row of the other mode below.
		const std::vector<uint8> row(3, 0xA0);
		const Image monoRow = detail::ConvertGlyphBitmap(row.data(), 3, 3, 1, FT_PIXEL_MODE_MONO);
		EXPECT_EQ(AlphaOf(monoRow), (std::vector<uint8>{ 255, 0, 255 }));
		// A pixel mode without a conversion of its own gives opaque pixels, not an empty image;
		// the 255 cannot come from the source bytes, which are 160.
		const Image unknown = detail::ConvertGlyphBitmap(row.data(), 3, 3, 1, FT_PIXEL_MODE_LCD);
		EXPECT_EQ(AlphaOf(unknown), (std::vector<uint8>{ 255, 255, 255 }));
	}

	TEST(BitmapGlyph, SyntheticBoldWidensAndItalicSlants)
	{
		FreeTypeLibrary library;
		FontFaceRecord plain{ library, Path(DejaVuSans), 0, FontMethod::Bitmap, 40, FontStyle::Default };
		FontFaceRecord bold{ library, Path(DejaVuSans), 0, FontMethod::Bitmap, 40, FontStyle::Bold };
		FontFaceRecord italic{ library, Path(DejaVuSans), 0, FontMethod::Bitmap, 40, FontStyle::Italic };
		// A plain upright stem, so any lean in the image comes from the style. One index serves
		// the three records because they open the same font.
		const GlyphIndex l = GlyphIndexOf(plain, U'l');
		const GlyphBitmap p = plain.renderBitmap(l), b = bold.renderBitmap(l), i = italic.renderBitmap(l);
		EXPECT_GT(b.xAdvance, p.xAdvance);
		EXPECT_DOUBLE_EQ(i.xAdvance, p.xAdvance);

		// Mean ink column of the top and of the bottom quarter of rows.
		const auto meanX = [](const Image& image, const int32 y0, const int32 y1) {
			double sum = 0, weight = 0;
			for (int32 y = y0; y < y1; ++y)
			{
				for (int32 x = 0; x < image.width(); ++x)
				{
					sum += x * double(image[y][x].a);
					weight += image[y][x].a;
				}
			}
			return sum / weight;
		};
		// Mean column of the top quarter minus that of the bottom quarter: positive when the glyph
		// leans to the right, near zero when it stands upright.
		const auto slant = [&](const Image& image) {
			const int32 q = image.height() / 4;
			return meanX(image, 0, q) - meanX(image, image.height() - q, image.height());
		};
		// At least 9 rows give quarters of two rows or more, so the bands are not empty.
		ASSERT_GT(i.image.height(), 8);
		EXPECT_GT(slant(i.image), 2.0);
		EXPECT_NEAR(slant(p.image), 0.0, 0.5);
	}

	TEST(TextStyleFactories, FieldsOfEachForm)
	{
		const ColorF red{ 1, 0, 0, 1 }, blue{ 0, 0, 1, 0.5 };
		struct Case
		{
			const char* name;
			TextStyle style;
			float inner, outer;
			TextStyle::Type type;
		};
		// The thresholds lie around 0.5. A single thickness is split in half, 0.2 giving 0.5 + 0.1
		// and 0.5 - 0.1; separate values are used in full, 0.1 and 0.3 giving 0.6 and 0.2.
		const Case cases[] = {
			{ "Default", TextStyle::Default(), 0.5f, 0.5f, TextStyle::Type::Default },
			{ "CustomShader", TextStyle::CustomShader(), 0.5f, 0.5f, TextStyle::Type::CustomShader },
			{ "Outline(t)", TextStyle::Outline(0.2, red), 0.6f, 0.4f, TextStyle::Type::Outline },
			{ "Outline(in, out)", TextStyle::Outline(0.1, 0.3, red), 0.6f, 0.2f, TextStyle::Type::Outline },
			{ "Shadow", TextStyle::Shadow(Vec2{ 2, 3 }, blue), 0.5f, 0.5f, TextStyle::Type::Shadow },
			{ "OutlineShadow", TextStyle::OutlineShadow(0.1, 0.3, red, Vec2{ 2, 3 }, blue), 0.6f, 0.2f,
				TextStyle::Type::OutlineShadow },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.name);
			EXPECT_FLOAT_EQ(c.style.innerThreshold, c.inner);
			EXPECT_FLOAT_EQ(c.style.outerThreshold, c.outer);
			EXPECT_EQ(c.style.type, c.type);
		}
		EXPECT_EQ(TextStyle::Default().outlineColor, (Float4{ 0, 0, 0, 1 }));
		EXPECT_EQ(TextStyle::Default().shadowColor, (Float4{ 0, 0, 0, 0.5f }));
		EXPECT_EQ(TextStyle::Outline(0.2, red).outlineColor, (Float4{ 1, 0, 0, 1 }));
		const TextStyle shadow = TextStyle::Shadow(Vec2{ 2, 3 }, blue);
		EXPECT_EQ(shadow.shadowOffset, (Float2{ 2, 3 }));
		EXPECT_EQ(shadow.shadowColor, (Float4{ 0, 0, 1, 0.5f }));

		// One thickness of 0.4 must mean the same as 0.2 inwards and 0.2 outwards.
		const TextStyle four = TextStyle::OutlineShadow(0.4, red, Vec2{ 1, 1 }, blue);
		const TextStyle five = TextStyle::OutlineShadow(0.2, 0.2, red, Vec2{ 1, 1 }, blue);
		EXPECT_EQ(four.innerThreshold, five.innerThreshold);
		EXPECT_EQ(four.outerThreshold, five.outerThreshold);
		EXPECT_EQ(four.shadowOffset, five.shadowOffset);
		EXPECT_EQ(four.type, five.type);
	}
}
