// DrawableText's forms. The text is shaped once, with fallback and ligatures, when it is made; each draw and region
// form only chooses a size, an anchor and a style and hands the kept glyphs to the font component, so a label drawn
// every frame is never shaped again. The image forms write the glyphs' bitmaps into an image with Image's painters.
#include "engine/font/DrawableText.hpp"

#include <cmath>

#include "engine/image/Image.hpp"

namespace vlk
{
	namespace
	{
		// Handed to the drawing and the measuring calls alike, so that a measured box matches the
		// drawn text. Changing it for one side only would shift the centred and anchored forms.
		// The image forms do not use it.
		constexpr double LineHeightScale = 1.0;

		// Looked up at each call rather than kept, so a DrawableText holds no pointer to the
		// component; the component has to exist whenever a text is made, measured or drawn.
		[[nodiscard]] IVelkorFont& Component()
		{
			return *VELKOR_ENGINE(Font);
		}
	}

	// The clusters are shaped from the members, not the parameters, so font and text must be
	// declared before clusters in the class. The clusters stay as shaped here: a fallback added to
	// the font afterwards does not change them.
	DrawableText::DrawableText(const Font& _font, const String& _text)
		: font{ _font },
		  text{ _text },
		  clusters{ Component().shapeText(font.id(), text, true, true) }
	{}

	// Here shaping must read the member text: _text has already been moved from when the clusters
	// are made.
	DrawableText::DrawableText(const Font& _font, String&& _text)
		: font{ _font },
		  text{ std::move(_text) },
		  clusters{ Component().shapeText(font.id(), text, true, true) }
	{}

	// The size the font was made with, asked of the component by font id. The forms that take no
	// size use it, and drawAnchored and the image forms have no other.
	double DrawableText::baseSize() const
	{
		return double(Component().getFaceInfo(font.id()).fontSize);
	}

	// The top-left, anchored and centred forms all end here. The text goes along with the clusters
	// because a cluster refers to its character by position in it, so the two must stay a matching
	// pair.
	RectF DrawableText::drawTopLeft(
		const TextStyle& style, const double size, const Vec2& pos, const ColorF& color) const
	{
		return Component().draw(font.id(), text, clusters, pos, size, style, color, LineHeightScale);
	}

	// The counterpart of drawTopLeft for the baseline forms: pos is handed to drawBase, which
	// places the text by its baseline instead of the top of its box.
	RectF DrawableText::drawBaseline(
		const TextStyle& style, const double size, const Vec2& pos, const ColorF& color) const
	{
		return Component().drawBase(font.id(), text, clusters, pos, size, style, color, LineHeightScale);
	}

	// Measures the box at the origin, then moves the text so that the box's centre falls on pos.
	// The box's own offset counts: with r = {2, 0, 100, 24} and pos = (200, 100) the text is drawn
	// from (148, 88), and the box spans 150 to 250 across and 88 to 112 down.
	RectF DrawableText::drawCentered(
		const TextStyle& style, const double size, const Vec2& pos, const ColorF& color) const
	{
		const RectF r = regionOf(size, Vec2{ 0, 0 });
		return drawTopLeft(style, size, Vec2{ pos.x - (r.x + r.w / 2), pos.y - (r.y + r.h / 2) }, color);
	}

	// Centres across only; pos.y stays the baseline. Half the width is taken off without r.x, and
	// regionBaseAtOf does the same sum, so the two have to change together.
	RectF DrawableText::drawBaseCentered(
		const TextStyle& style, const double size, const Vec2& pos, const ColorF& color) const
	{
		const RectF r = regionBaseOf(size, Vec2{ 0, 0 });
		return drawBaseline(style, size, Vec2{ pos.x - r.w / 2, pos.y }, color);
	}

	// The area forms end here. The result is the component's bool rather than a drawn region, so a
	// caller that needs the box must measure it separately.
	bool DrawableText::drawArea(const TextStyle& style, const double size, const RectF& area, const ColorF& color) const
	{
		return Component().drawInRect(font.id(), text, clusters, area, size, style, color, LineHeightScale);
	}

	// fx and fy say which point of the box sits on pos, as fractions of its width and height: 0 is
	// left or top, 1 is right or bottom. For the top right (1, 0), a box 100 wide and pos.x = 300
	// give a start at x = 200. Only the box's size is used, not its offset, and the size is always
	// the font's own.
	RectF DrawableText::drawAnchored(
		const TextStyle& style, const Vec2& pos, const double fx, const double fy, const ColorF& color) const
	{
		const double size = baseSize();
		const RectF r = regionOf(size, Vec2{ 0, 0 });
		return drawTopLeft(style, size, Vec2{ pos.x - r.w * fx, pos.y - r.h * fy }, color);
	}

	// Lays out the kept clusters without drawing. The centring and anchoring helpers call it with
	// the origin to learn the box's size and offset before they choose a position.
	RectF DrawableText::regionOf(const double size, const Vec2& pos) const
	{
		return Component().region(font.id(), text, clusters, pos, size, LineHeightScale);
	}

	RectF DrawableText::regionBaseOf(const double size, const Vec2& pos) const
	{
		return Component().regionBase(font.id(), text, clusters, pos, size, LineHeightScale);
	}

	// The box drawCentered would cover, found by the same shift and with nothing drawn. With r =
	// {2, 0, 100, 24} and pos = (200, 100) it is {150, 88, 100, 24}: the offset cancels out and
	// the box is centred exactly.
	RectF DrawableText::regionAtOf(const double size, const Vec2& pos) const
	{
		const RectF r = regionOf(size, Vec2{ 0, 0 });
		return RectF{ pos.x - (r.x + r.w / 2) + r.x, pos.y - (r.y + r.h / 2) + r.y, r.w, r.h };
	}

	// The box for drawBaseCentered. The offset stays in here: r = {2, -20, 100, 24} at pos = (200,
	// 100) gives {152, 80, 100, 24}, so the height is placed from the baseline and not centred.
	RectF DrawableText::regionBaseAtOf(const double size, const Vec2& pos) const
	{
		const RectF r = regionBaseOf(size, Vec2{ 0, 0 });
		return RectF{ pos.x - r.w / 2 + r.x, pos.y + r.y, r.w, r.h };
	}

	// Top-left forms.
	RectF DrawableText::draw(const Vec2& pos, const ColorF& color) const
	{
		return drawTopLeft(TextStyle::Default(), baseSize(), pos, color);
	}

	RectF DrawableText::draw(const double x, const double y, const ColorF& color) const
	{
		// Two leading numbers are a position, at the font's own size.
		return drawTopLeft(TextStyle::Default(), baseSize(), Vec2{ x, y }, color);
	}

	RectF DrawableText::draw(const double size, const Vec2& pos, const ColorF& color) const
	{
		return drawTopLeft(TextStyle::Default(), size, pos, color);
	}

	RectF DrawableText::draw(const double size, const double x, const double y, const ColorF& color) const
	{
		// With three leading numbers the first is the size: draw(20, 10, 5, color) draws at size
		// 20 from (10, 5), while draw(10, 5, color) keeps the font's size.
		return drawTopLeft(TextStyle::Default(), size, Vec2{ x, y }, color);
	}

	RectF DrawableText::draw(const TextStyle& style, const Vec2& pos, const ColorF& color) const
	{
		// The print overlay's anchor code 1 arrives here, with either its custom shader style or
		// the default one.
		return drawTopLeft(style, baseSize(), pos, color);
	}

	RectF DrawableText::draw(const TextStyle& style, const double x, const double y, const ColorF& color) const
	{
		return drawTopLeft(style, baseSize(), Vec2{ x, y }, color);
	}

	RectF DrawableText::draw(const TextStyle& style, const double size, const Vec2& pos, const ColorF& color) const
	{
		// The full form, with style, size and position all given. No measuring is needed, because
		// pos already is what the component expects.
		return drawTopLeft(style, size, pos, color);
	}

	RectF DrawableText::draw(
		const TextStyle& style, const double size, const double x, const double y, const ColorF& color) const
	{
		return drawTopLeft(style, size, Vec2{ x, y }, color);
	}

	// Area forms.
	bool DrawableText::draw(const RectF& area, const ColorF& color) const
	{
		// The print overlay draws its lines through this form when it has no print shader, once in
		// black for the shadow and once in white.
		return drawArea(TextStyle::Default(), baseSize(), area, color);
	}

	bool DrawableText::draw(const double size, const RectF& area, const ColorF& color) const
	{
		return drawArea(TextStyle::Default(), size, area, color);
	}

	bool DrawableText::draw(const TextStyle& style, const RectF& area, const ColorF& color) const
	{
		// Used by the print overlay with its custom shader style. The overlay ignores the result,
		// as its area is made far taller than the screen.
		return drawArea(style, baseSize(), area, color);
	}

	bool DrawableText::draw(const TextStyle& style, const double size, const RectF& area, const ColorF& color) const
	{
		return drawArea(style, size, area, color);
	}

	// Anchored forms.
	RectF DrawableText::draw(const Arg::topLeft anchor, const ColorF& color) const
	{
		// The anchored forms without a style add the default one and pass the anchor on with its
		// type intact, so the overload for the same anchor is chosen and the placing rules live in
		// one place.
		return draw(TextStyle::Default(), anchor, color);
	}

	RectF DrawableText::draw(const Arg::topCenter anchor, const ColorF& color) const
	{
		return draw(TextStyle::Default(), anchor, color);
	}

	RectF DrawableText::draw(const Arg::topRight anchor, const ColorF& color) const
	{
		return draw(TextStyle::Default(), anchor, color);
	}

	RectF DrawableText::draw(const Arg::rightCenter anchor, const ColorF& color) const
	{
		return draw(TextStyle::Default(), anchor, color);
	}

	RectF DrawableText::draw(const Arg::bottomRight anchor, const ColorF& color) const
	{
		return draw(TextStyle::Default(), anchor, color);
	}

	RectF DrawableText::draw(const Arg::bottomCenter anchor, const ColorF& color) const
	{
		return draw(TextStyle::Default(), anchor, color);
	}

	RectF DrawableText::draw(const Arg::bottomLeft anchor, const ColorF& color) const
	{
		return draw(TextStyle::Default(), anchor, color);
	}

	RectF DrawableText::draw(const Arg::leftCenter anchor, const ColorF& color) const
	{
		return draw(TextStyle::Default(), anchor, color);
	}

	RectF DrawableText::draw(const Arg::center anchor, const ColorF& color) const
	{
		return draw(TextStyle::Default(), anchor, color);
	}

	RectF DrawableText::draw(const TextStyle& style, const Arg::topLeft anchor, const ColorF& color) const
	{
		// The top left is where drawTopLeft starts anyway, so this anchor skips the measuring that
		// the others need.
		return drawTopLeft(style, baseSize(), anchor.value, color);
	}

	RectF DrawableText::draw(const TextStyle& style, const Arg::topCenter anchor, const ColorF& color) const
	{
		// Half the width is taken off and no height: the middle of the top edge sits on the
		// anchor.
		return drawAnchored(style, anchor.value, 0.5, 0.0, color);
	}

	RectF DrawableText::draw(const TextStyle& style, const Arg::topRight anchor, const ColorF& color) const
	{
		return drawAnchored(style, anchor.value, 1.0, 0.0, color);
	}

	RectF DrawableText::draw(const TextStyle& style, const Arg::rightCenter anchor, const ColorF& color) const
	{
		// The full width and half the height are taken off, so the text ends at the anchor and is
		// centred on it vertically.
		return drawAnchored(style, anchor.value, 1.0, 0.5, color);
	}

	RectF DrawableText::draw(const TextStyle& style, const Arg::bottomRight anchor, const ColorF& color) const
	{
		// Both fractions are 1: a box of 100 x 24 anchored at (300, 200) is drawn from (200, 176).
		return drawAnchored(style, anchor.value, 1.0, 1.0, color);
	}

	RectF DrawableText::draw(const TextStyle& style, const Arg::bottomCenter anchor, const ColorF& color) const
	{
		return drawAnchored(style, anchor.value, 0.5, 1.0, color);
	}

	RectF DrawableText::draw(const TextStyle& style, const Arg::bottomLeft anchor, const ColorF& color) const
	{
		return drawAnchored(style, anchor.value, 0.0, 1.0, color);
	}

	RectF DrawableText::draw(const TextStyle& style, const Arg::leftCenter anchor, const ColorF& color) const
	{
		return drawAnchored(style, anchor.value, 0.0, 0.5, color);
	}

	RectF DrawableText::draw(const TextStyle& style, const Arg::center anchor, const ColorF& color) const
	{
		// Goes through drawCentered and not drawAnchored with two halves, so the box's offset is
		// counted: with r.x = 2 and a width of 100 the text starts 52 left of the anchor instead
		// of 50.
		return drawCentered(style, baseSize(), anchor.value, color);
	}

	// Baseline forms.
	RectF DrawableText::drawBase(const Vec2& pos, const ColorF& color) const
	{
		// pos is on the baseline, so texts of different fonts or sizes drawn at the same y line
		// up.
		return drawBaseline(TextStyle::Default(), baseSize(), pos, color);
	}

	RectF DrawableText::drawBase(const double x, const double y, const ColorF& color) const
	{
		return drawBaseline(TextStyle::Default(), baseSize(), Vec2{ x, y }, color);
	}

	RectF DrawableText::drawBase(const double size, const Vec2& pos, const ColorF& color) const
	{
		return drawBaseline(TextStyle::Default(), size, pos, color);
	}

	RectF DrawableText::drawBase(const double size, const double x, const double y, const ColorF& color) const
	{
		// As in the top-left forms, the first of three numbers is the size.
		return drawBaseline(TextStyle::Default(), size, Vec2{ x, y }, color);
	}

	RectF DrawableText::drawBase(const TextStyle& style, const Vec2& pos, const ColorF& color) const
	{
		return drawBaseline(style, baseSize(), pos, color);
	}

	RectF DrawableText::drawBase(const TextStyle& style, const double x, const double y, const ColorF& color) const
	{
		return drawBaseline(style, baseSize(), Vec2{ x, y }, color);
	}

	RectF DrawableText::drawBase(const TextStyle& style, const double size, const Vec2& pos, const ColorF& color) const
	{
		return drawBaseline(style, size, pos, color);
	}

	RectF DrawableText::drawBase(
		const TextStyle& style, const double size, const double x, const double y, const ColorF& color) const
	{
		return drawBaseline(style, size, Vec2{ x, y }, color);
	}

	// Centred forms.
	RectF DrawableText::drawAt(const Vec2& pos, const ColorF& color) const
	{
		// The centred forms measure the text before each draw, so they lay it out twice, but from
		// the same kept clusters and without shaping it again.
		return drawCentered(TextStyle::Default(), baseSize(), pos, color);
	}

	RectF DrawableText::drawAt(const double x, const double y, const ColorF& color) const
	{
		return drawCentered(TextStyle::Default(), baseSize(), Vec2{ x, y }, color);
	}

	RectF DrawableText::drawAt(const double size, const Vec2& pos, const ColorF& color) const
	{
		return drawCentered(TextStyle::Default(), size, pos, color);
	}

	RectF DrawableText::drawAt(const double size, const double x, const double y, const ColorF& color) const
	{
		return drawCentered(TextStyle::Default(), size, Vec2{ x, y }, color);
	}

	RectF DrawableText::drawAt(const TextStyle& style, const Vec2& pos, const ColorF& color) const
	{
		// The print overlay's anchor code 0 arrives here, unlike its other codes, which go through
		// draw.
		return drawCentered(style, baseSize(), pos, color);
	}

	RectF DrawableText::drawAt(const TextStyle& style, const double x, const double y, const ColorF& color) const
	{
		return drawCentered(style, baseSize(), Vec2{ x, y }, color);
	}

	RectF DrawableText::drawAt(const TextStyle& style, const double size, const Vec2& pos, const ColorF& color) const
	{
		return drawCentered(style, size, pos, color);
	}

	RectF DrawableText::drawAt(
		const TextStyle& style, const double size, const double x, const double y, const ColorF& color) const
	{
		return drawCentered(style, size, Vec2{ x, y }, color);
	}

	// Baseline centred forms.
	RectF DrawableText::drawBaseAt(const Vec2& pos, const ColorF& color) const
	{
		// Centred across, with pos.y as the baseline; use drawAt to centre the height as well.
		return drawBaseCentered(TextStyle::Default(), baseSize(), pos, color);
	}

	RectF DrawableText::drawBaseAt(const double x, const double y, const ColorF& color) const
	{
		return drawBaseCentered(TextStyle::Default(), baseSize(), Vec2{ x, y }, color);
	}

	RectF DrawableText::drawBaseAt(const double size, const Vec2& pos, const ColorF& color) const
	{
		return drawBaseCentered(TextStyle::Default(), size, pos, color);
	}

	RectF DrawableText::drawBaseAt(const double size, const double x, const double y, const ColorF& color) const
	{
		return drawBaseCentered(TextStyle::Default(), size, Vec2{ x, y }, color);
	}

	RectF DrawableText::drawBaseAt(const TextStyle& style, const Vec2& pos, const ColorF& color) const
	{
		return drawBaseCentered(style, baseSize(), pos, color);
	}

	RectF DrawableText::drawBaseAt(const TextStyle& style, const double x, const double y, const ColorF& color) const
	{
		return drawBaseCentered(style, baseSize(), Vec2{ x, y }, color);
	}

	RectF DrawableText::drawBaseAt(
		const TextStyle& style, const double size, const Vec2& pos, const ColorF& color) const
	{
		return drawBaseCentered(style, size, pos, color);
	}

	RectF DrawableText::drawBaseAt(
		const TextStyle& style, const double size, const double x, const double y, const ColorF& color) const
	{
		return drawBaseCentered(style, size, Vec2{ x, y }, color);
	}

	// Regions.
	RectF DrawableText::region(const Vec2& pos) const
	{
		// The region forms take no style: they give the box of the text's layout, and what a style
		// adds is not passed to the measuring.
		return regionOf(baseSize(), pos);
	}

	RectF DrawableText::region(const double x, const double y) const
	{
		return regionOf(baseSize(), Vec2{ x, y });
	}

	RectF DrawableText::region(const double size, const Vec2& pos) const
	{
		return regionOf(size, pos);
	}

	RectF DrawableText::region(const double size, const double x, const double y) const
	{
		return regionOf(size, Vec2{ x, y });
	}

	RectF DrawableText::regionBase(const Vec2& pos) const
	{
		return regionBaseOf(baseSize(), pos);
	}

	RectF DrawableText::regionBase(const double x, const double y) const
	{
		return regionBaseOf(baseSize(), Vec2{ x, y });
	}

	RectF DrawableText::regionBase(const double size, const Vec2& pos) const
	{
		return regionBaseOf(size, pos);
	}

	RectF DrawableText::regionBase(const double size, const double x, const double y) const
	{
		return regionBaseOf(size, Vec2{ x, y });
	}

	RectF DrawableText::regionAt(const Vec2& pos) const
	{
		// Matches drawAt for the same position and size, as regionBaseAt below matches drawBaseAt;
		// use the pair together to place something behind a centred text.
		return regionAtOf(baseSize(), pos);
	}

	RectF DrawableText::regionAt(const double x, const double y) const
	{
		return regionAtOf(baseSize(), Vec2{ x, y });
	}

	RectF DrawableText::regionAt(const double size, const Vec2& pos) const
	{
		return regionAtOf(size, pos);
	}

	RectF DrawableText::regionAt(const double size, const double x, const double y) const
	{
		return regionAtOf(size, Vec2{ x, y });
	}

	RectF DrawableText::regionBaseAt(const Vec2& pos) const
	{
		return regionBaseAtOf(baseSize(), pos);
	}

	RectF DrawableText::regionBaseAt(const double x, const double y) const
	{
		return regionBaseAtOf(baseSize(), Vec2{ x, y });
	}

	RectF DrawableText::regionBaseAt(const double size, const Vec2& pos) const
	{
		return regionBaseAtOf(size, pos);
	}

	RectF DrawableText::regionBaseAt(const double size, const double x, const double y) const
	{
		return regionBaseAtOf(size, Vec2{ x, y });
	}

	Array<double> DrawableText::getXAdvances() const
	{
		// Advances at the font's own size. The print overlay adds them up to count the rows a line
		// wraps into, so they are only right for text drawn at that size.
		return Component().getXAdvances(font.id(), text, clusters, baseSize());
	}

	// Image forms. The glyphs' bitmaps are written one by one at whole pixels from the font's own face, unlike the
	// drawn forms: a tab is four spaces wide rather than a tab stop, and glyphs a fallback font gave are left out.
	void DrawableText::write(Image& image, const Vec2& pos, const Color& color, const WriteMode mode) const
	{
		const FontFaceInfo& info = Component().getFaceInfo(font.id());
		const double spaceWidth = info.spaceWidth;
		// Each part is cut to a whole number before the sum: 15.8 and 4.7 give 19, not 20. Lines
		// therefore step by whole pixels.
		const int32 lineHeight = int32(info.ascender) + int32(info.descender);
		// The pen is at the top left of the current line, not on the baseline; the ascender is
		// added for each glyph. It stays fractional, so rounding one glyph's place does not build
		// up along the line.
		Vec2 pen = pos;
		for (const ShapedGlyph& cluster : clusters)
		{
			// A position past the text's end reads as character 0, which the control test below
			// skips, so text is never indexed out of range.
			const char32 ch = (cluster.pos < text.size()) ? text[cluster.pos] : char32{ 0 };
			// Control characters have no bitmap to write. Tab and newline move the pen; the
			// others, such as a carriage return, are passed over without moving it.
			if (ch < 0x20 || (0x7F <= ch && ch <= 0x9F))
			{
				if (ch == U'\t')
				{
					pen.x += 4 * spaceWidth;
				}
				else if (ch == U'\n')
				{
					// Back to the x the caller gave, not to the image's edge, so a text of several
					// lines stays aligned on the left.
					pen.x = pos.x;
					pen.y += lineHeight;
				}
				continue;
			}
			// The glyph index belongs to a fallback font and would pick an unrelated glyph from
			// this one. The pen does not move either, so the next glyph closes the gap.
			if (cluster.fontIndex != 0)
			{
				continue;
			}
			// Fetched by glyph index and not by character, because shaping may have chosen a
			// ligature or another form.
			const GlyphBitmap glyph = Component().getGlyphBitmapByIndex(font.id(), cluster.glyphIndex);
			// The bitmap has a margin of buffer pixels on each side, which is taken off again
			// here: pen.x = 10.25, left = 1 and buffer = 2 give 9.25, rounded to 9.
			const double gx = std::round(pen.x + glyph.left - glyph.buffer);
			// The ascender leads down from the line's top to the baseline, and top leads back up
			// to the glyph: pen.y = 0, ascender 16, top 12 and buffer 2 give 2.
			const double gy = std::round(pen.y + info.ascender - glyph.top - glyph.buffer);
			// Converting a NaN, an infinity or a value outside int32 to int32 is undefined, and
			// 1e9 is well inside its range. A glyph that fails the test is not written, but the
			// pen still moves on.
			if (std::isfinite(gx) && std::isfinite(gy) && std::fabs(gx) < 1e9 && std::fabs(gy) < 1e9)
			{
				const Point at{ int32(gx), int32(gy) };
				switch (mode)
				{
				case WriteMode::Paint:
					glyph.image.paint(image, at, color);
					break;
				case WriteMode::Stamp:
					glyph.image.stamp(image, at, color);
					break;
				case WriteMode::Overwrite:
					// Overwrite takes no colour, so the colour passed to write has no effect in
					// this mode.
					glyph.image.overwrite(image, at);
					break;
				}
			}
			pen.x += glyph.xAdvance;
		}
	}

	// Applies drawCentered's shift to the image forms: the box is measured at the font's own size,
	// and its centre is put on pos. The start may be fractional, as write rounds each glyph's
	// place itself.
	void DrawableText::writeAt(Image& image, const Vec2& pos, const Color& color, const WriteMode mode) const
	{
		const RectF r = regionOf(baseSize(), Vec2{ 0, 0 });
		write(image, Vec2{ pos.x - (r.x + r.w / 2), pos.y - (r.y + r.h / 2) }, color, mode);
	}

	void DrawableText::paint(Image& image, const Vec2& pos, const Color& color) const
	{
		// The paint, stamp and overwrite forms differ only in the mode they hand to write, so the
		// layout is the same for all three.
		write(image, pos, color, WriteMode::Paint);
	}

	void DrawableText::paint(Image& image, const double x, const double y, const Color& color) const
	{
		write(image, Vec2{ x, y }, color, WriteMode::Paint);
	}

	void DrawableText::paintAt(Image& image, const Vec2& pos, const Color& color) const
	{
		// The forms ending in At take pos as the text's centre and go through writeAt, which
		// measures first.
		writeAt(image, pos, color, WriteMode::Paint);
	}

	void DrawableText::paintAt(Image& image, const double x, const double y, const Color& color) const
	{
		writeAt(image, Vec2{ x, y }, color, WriteMode::Paint);
	}

	void DrawableText::stamp(Image& image, const Vec2& pos, const Color& color) const
	{
		write(image, pos, color, WriteMode::Stamp);
	}

	void DrawableText::stamp(Image& image, const double x, const double y, const Color& color) const
	{
		write(image, Vec2{ x, y }, color, WriteMode::Stamp);
	}

	void DrawableText::stampAt(Image& image, const Vec2& pos, const Color& color) const
	{
		writeAt(image, pos, color, WriteMode::Stamp);
	}

	void DrawableText::stampAt(Image& image, const double x, const double y, const Color& color) const
	{
		writeAt(image, Vec2{ x, y }, color, WriteMode::Stamp);
	}

	void DrawableText::overwrite(Image& image, const Vec2& pos) const
	{
		// The white only fills write's colour parameter; the Overwrite branch does not read it.
		write(image, pos, Color{ 255, 255, 255, 255 }, WriteMode::Overwrite);
	}

	void DrawableText::overwrite(Image& image, const double x, const double y) const
	{
		write(image, Vec2{ x, y }, Color{ 255, 255, 255, 255 }, WriteMode::Overwrite);
	}

	void DrawableText::overwriteAt(Image& image, const Vec2& pos) const
	{
		writeAt(image, pos, Color{ 255, 255, 255, 255 }, WriteMode::Overwrite);
	}

	void DrawableText::overwriteAt(Image& image, const double x, const double y) const
	{
		writeAt(image, Vec2{ x, y }, Color{ 255, 255, 255, 255 }, WriteMode::Overwrite);
	}
}
