/*
 * Declares a value type that carries everything needed to put one text on screen or into an image.
 * The public overloads come in families that differ only in what the given point means (top-left,
 * baseline start, centre, anchor) and in which of style and size is spelled out. The private
 * helpers below take those same values in full, without defaults. Each draw family that takes a
 * point has a region family measuring the same placement. Every method is const, so one object can
 * serve many calls, but the data members are public and independent: nothing here ties a later
 * change of one to the others.
 */
#pragma once
#include "engine/core/Anchor.hpp"
#include "engine/font/Font.hpp"
#include "engine/font/TextStyle.hpp"

namespace vlk
{
	// A declaration is enough here because Image appears only by reference; code that calls the
	// image methods needs the full type to have an object to pass.
	class Image;

	/// A font, a text and the text's glyphs, shaped once when it is made; drawn, measured or written into an
	/// image any number of times. A size is in pixels (the font's own size when left out).
	class DrawableText
	{
	public:
		// A handle, not the font data: copying this object copies the handle, and changes made
		// through another handle with the same ID, such as a new indent size, reach this one too.
		Font font;

		// Assigning a new string here does not shape it again. Make a new DrawableText instead, or
		// clusters will still describe the old text.
		String text;

		// Glyph indices mean something only in the font they were shaped with, so this array must
		// change together with font and text.
		Array<ShapedGlyph> clusters;

		// Leaves the text and the clusters empty; nothing is shaped.
		DrawableText() = default;

		DrawableText(const Font& font, const String& text);

		// Takes over a temporary string's buffer. With only the const overload above, a temporary
		// would still bind, but be copied.
		DrawableText(const Font& font, String&& text);

		// The text's box, top-left at pos.
		RectF draw(const Vec2& pos = Vec2{ 0, 0 }, const ColorF& color = ColorF{ 1.0 }) const;
		// Two numbers are a position, never a size: draw(10, 20) draws at (10, 20) in the font's
		// own size.
		RectF draw(double x, double y, const ColorF& color = ColorF{ 1.0 }) const;
		// A lone number is a size, since pos has a default: draw(40) draws 40 pixels large at the
		// origin.
		RectF draw(double size, const Vec2& pos = Vec2{ 0, 0 }, const ColorF& color = ColorF{ 1.0 }) const;
		// With three numbers the size comes first: draw(40, 10, 20) is size 40 at (10, 20).
		RectF draw(double size, double x, double y, const ColorF& color = ColorF{ 1.0 }) const;
		RectF draw(const TextStyle& style, const Vec2& pos = Vec2{ 0, 0 }, const ColorF& color = ColorF{ 1.0 }) const;
		RectF draw(const TextStyle& style, double x, double y, const ColorF& color = ColorF{ 1.0 }) const;
		// The style goes before the size, in every family that takes both.
		RectF draw(const TextStyle& style, double size, const Vec2& pos = Vec2{ 0, 0 },
			const ColorF& color = ColorF{ 1.0 }) const;
		RectF draw(const TextStyle& style, double size, double x, double y, const ColorF& color = ColorF{ 1.0 }) const;

		// Wrapped into the area and cut with "..." where it does not fit; true when all of it fits.
		bool draw(const RectF& area, const ColorF& color = ColorF{ 1.0 }) const;
		// Passing a RectF instead of a Vec2 changes the result's meaning as well as the layout: a
		// bool for the fit, not the box drawn.
		bool draw(double size, const RectF& area, const ColorF& color = ColorF{ 1.0 }) const;
		bool draw(const TextStyle& style, const RectF& area, const ColorF& color = ColorF{ 1.0 }) const;
		bool draw(const TextStyle& style, double size, const RectF& area, const ColorF& color = ColorF{ 1.0 }) const;

		// Anchored at a point of the box, at the font's size.
		RectF draw(Arg::topLeft anchor, const ColorF& color = ColorF{ 1.0 }) const;
		// Each anchor is a type of its own, so the overload fixes the point of the box at compile
		// time. For a 100 by 40 box, a top centre anchor at (200, 50) puts the top-left corner at
		// (150, 50).
		RectF draw(Arg::topCenter anchor, const ColorF& color = ColorF{ 1.0 }) const;
		RectF draw(Arg::topRight anchor, const ColorF& color = ColorF{ 1.0 }) const;
		RectF draw(Arg::rightCenter anchor, const ColorF& color = ColorF{ 1.0 }) const;
		RectF draw(Arg::bottomRight anchor, const ColorF& color = ColorF{ 1.0 }) const;
		RectF draw(Arg::bottomCenter anchor, const ColorF& color = ColorF{ 1.0 }) const;
		RectF draw(Arg::bottomLeft anchor, const ColorF& color = ColorF{ 1.0 }) const;
		RectF draw(Arg::leftCenter anchor, const ColorF& color = ColorF{ 1.0 }) const;
		RectF draw(Arg::center anchor, const ColorF& color = ColorF{ 1.0 }) const;
		// The anchored overloads have no size parameter, with or without a style; another size
		// needs a family that takes one.
		RectF draw(const TextStyle& style, Arg::topLeft anchor, const ColorF& color = ColorF{ 1.0 }) const;
		RectF draw(const TextStyle& style, Arg::topCenter anchor, const ColorF& color = ColorF{ 1.0 }) const;
		RectF draw(const TextStyle& style, Arg::topRight anchor, const ColorF& color = ColorF{ 1.0 }) const;
		RectF draw(const TextStyle& style, Arg::rightCenter anchor, const ColorF& color = ColorF{ 1.0 }) const;
		RectF draw(const TextStyle& style, Arg::bottomRight anchor, const ColorF& color = ColorF{ 1.0 }) const;
		RectF draw(const TextStyle& style, Arg::bottomCenter anchor, const ColorF& color = ColorF{ 1.0 }) const;
		RectF draw(const TextStyle& style, Arg::bottomLeft anchor, const ColorF& color = ColorF{ 1.0 }) const;
		RectF draw(const TextStyle& style, Arg::leftCenter anchor, const ColorF& color = ColorF{ 1.0 }) const;
		RectF draw(const TextStyle& style, Arg::center anchor, const ColorF& color = ColorF{ 1.0 }) const;

		// The first line's baseline starts at pos.
		RectF drawBase(const Vec2& pos = Vec2{ 0, 0 }, const ColorF& color = ColorF{ 1.0 }) const;
		// Texts of different sizes given the same y stand on one baseline, which placing them by
		// their top-left corners would not give.
		RectF drawBase(double x, double y, const ColorF& color = ColorF{ 1.0 }) const;
		RectF drawBase(double size, const Vec2& pos = Vec2{ 0, 0 }, const ColorF& color = ColorF{ 1.0 }) const;
		RectF drawBase(double size, double x, double y, const ColorF& color = ColorF{ 1.0 }) const;
		RectF drawBase(
			const TextStyle& style, const Vec2& pos = Vec2{ 0, 0 }, const ColorF& color = ColorF{ 1.0 }) const;
		RectF drawBase(const TextStyle& style, double x, double y, const ColorF& color = ColorF{ 1.0 }) const;
		RectF drawBase(const TextStyle& style, double size, const Vec2& pos = Vec2{ 0, 0 },
			const ColorF& color = ColorF{ 1.0 }) const;
		RectF drawBase(
			const TextStyle& style, double size, double x, double y, const ColorF& color = ColorF{ 1.0 }) const;

		// The box centred on pos.
		RectF drawAt(const Vec2& pos = Vec2{ 0, 0 }, const ColorF& color = ColorF{ 1.0 }) const;
		// Both axes are centred: a 100 by 40 box drawn at (200, 50) has its top-left corner at
		// (150, 30).
		RectF drawAt(double x, double y, const ColorF& color = ColorF{ 1.0 }) const;
		RectF drawAt(double size, const Vec2& pos = Vec2{ 0, 0 }, const ColorF& color = ColorF{ 1.0 }) const;
		RectF drawAt(double size, double x, double y, const ColorF& color = ColorF{ 1.0 }) const;
		RectF drawAt(const TextStyle& style, const Vec2& pos = Vec2{ 0, 0 }, const ColorF& color = ColorF{ 1.0 }) const;
		RectF drawAt(const TextStyle& style, double x, double y, const ColorF& color = ColorF{ 1.0 }) const;
		RectF drawAt(const TextStyle& style, double size, const Vec2& pos = Vec2{ 0, 0 },
			const ColorF& color = ColorF{ 1.0 }) const;
		RectF drawAt(
			const TextStyle& style, double size, double x, double y, const ColorF& color = ColorF{ 1.0 }) const;

		// Centred horizontally on pos, the first baseline at pos.y.
		RectF drawBaseAt(const Vec2& pos = Vec2{ 0, 0 }, const ColorF& color = ColorF{ 1.0 }) const;
		// Only x is centred: a text 100 wide at (200, 50) starts at x = 150, while its baseline
		// stays at y = 50.
		RectF drawBaseAt(double x, double y, const ColorF& color = ColorF{ 1.0 }) const;
		RectF drawBaseAt(double size, const Vec2& pos = Vec2{ 0, 0 }, const ColorF& color = ColorF{ 1.0 }) const;
		RectF drawBaseAt(double size, double x, double y, const ColorF& color = ColorF{ 1.0 }) const;
		RectF drawBaseAt(
			const TextStyle& style, const Vec2& pos = Vec2{ 0, 0 }, const ColorF& color = ColorF{ 1.0 }) const;
		RectF drawBaseAt(const TextStyle& style, double x, double y, const ColorF& color = ColorF{ 1.0 }) const;
		RectF drawBaseAt(const TextStyle& style, double size, const Vec2& pos = Vec2{ 0, 0 },
			const ColorF& color = ColorF{ 1.0 }) const;
		RectF drawBaseAt(
			const TextStyle& style, double size, double x, double y, const ColorF& color = ColorF{ 1.0 }) const;

		// Measuring takes neither style nor colour, only the size and the point, and draws
		// nothing.
		[[nodiscard]] RectF region(const Vec2& pos = Vec2{ 0, 0 }) const;
		[[nodiscard]] RectF region(double x, double y) const;
		[[nodiscard]] RectF region(double size, const Vec2& pos = Vec2{ 0, 0 }) const;
		[[nodiscard]] RectF region(double size, double x, double y) const;

		[[nodiscard]] RectF regionBase(const Vec2& pos = Vec2{ 0, 0 }) const;
		[[nodiscard]] RectF regionBase(double x, double y) const;
		[[nodiscard]] RectF regionBase(double size, const Vec2& pos = Vec2{ 0, 0 }) const;
		[[nodiscard]] RectF regionBase(double size, double x, double y) const;

		// Here pos has no default, unlike in drawAt and the other region families, so the centre
		// must be given.
		[[nodiscard]] RectF regionAt(const Vec2& pos) const;
		[[nodiscard]] RectF regionAt(double x, double y) const;
		[[nodiscard]] RectF regionAt(double size, const Vec2& pos) const;
		[[nodiscard]] RectF regionAt(double size, double x, double y) const;

		[[nodiscard]] RectF regionBaseAt(const Vec2& pos = Vec2{ 0, 0 }) const;
		[[nodiscard]] RectF regionBaseAt(double x, double y) const;
		[[nodiscard]] RectF regionBaseAt(double size, const Vec2& pos = Vec2{ 0, 0 }) const;
		[[nodiscard]] RectF regionBaseAt(double size, double x, double y) const;

		/// One advance per cluster at the font's size.
		[[nodiscard]] Array<double> getXAdvances() const;

		// Written into an image at the font's size, without fallback glyphs: blended, stamped or replaced.
		void paint(Image& image, const Vec2& pos, const Color& color = Color{ 255, 255, 255, 255 }) const;
		// The colour is a Color, with channels up to 255, not the ColorF of the draw methods.
		// Nothing is returned, so the covered box has to be asked of the region methods.
		void paint(Image& image, double x, double y, const Color& color = Color{ 255, 255, 255, 255 }) const;
		void paintAt(Image& image, const Vec2& pos, const Color& color = Color{ 255, 255, 255, 255 }) const;
		void paintAt(Image& image, double x, double y, const Color& color = Color{ 255, 255, 255, 255 }) const;
		void stamp(Image& image, const Vec2& pos, const Color& color = Color{ 255, 255, 255, 255 }) const;
		void stamp(Image& image, double x, double y, const Color& color = Color{ 255, 255, 255, 255 }) const;
		void stampAt(Image& image, const Vec2& pos, const Color& color = Color{ 255, 255, 255, 255 }) const;
		void stampAt(Image& image, double x, double y, const Color& color = Color{ 255, 255, 255, 255 }) const;
		// No colour can be passed here, unlike with paint and stamp.
		void overwrite(Image& image, const Vec2& pos) const;
		void overwrite(Image& image, double x, double y) const;
		void overwriteAt(Image& image, const Vec2& pos) const;
		void overwriteAt(Image& image, double x, double y) const;

	private:
		// Lets write and writeAt serve all three kinds of image output, with the kind as an
		// argument.
		enum class WriteMode : uint8
		{
			Paint,
			Stamp,
			Overwrite,
		};

		// A double although Font::fontSize is an int32, because the size parameters accept
		// fractions such as 12.5.
		[[nodiscard]] double baseSize() const;

		// This helper and the three after it share one signature, so a public overload chooses the
		// placement by the helper it calls and must supply the style and size its caller left out.
		RectF drawTopLeft(const TextStyle& style, double size, const Vec2& pos, const ColorF& color) const;

		RectF drawBaseline(const TextStyle& style, double size, const Vec2& pos, const ColorF& color) const;

		RectF drawCentered(const TextStyle& style, double size, const Vec2& pos, const ColorF& color) const;

		RectF drawBaseCentered(const TextStyle& style, double size, const Vec2& pos, const ColorF& color) const;

		// Returns whether the text fitted, so it cannot stand in for the box-returning helpers
		// above.
		bool drawArea(const TextStyle& style, double size, const RectF& area, const ColorF& color) const;

		/// Draws at pos minus the part (fx, fy) of the box's size.
		RectF drawAnchored(const TextStyle& style, const Vec2& pos, double fx, double fy, const ColorF& color) const;

		// The four region helpers mirror the four drawing ones without style and colour. A change
		// to one placement has to be made in both, or the measured box no longer matches the drawn
		// one.
		[[nodiscard]] RectF regionOf(double size, const Vec2& pos) const;

		[[nodiscard]] RectF regionBaseOf(double size, const Vec2& pos) const;

		[[nodiscard]] RectF regionAtOf(double size, const Vec2& pos) const;

		[[nodiscard]] RectF regionBaseAtOf(double size, const Vec2& pos) const;

		// The colour is required in every mode, although the overwrite overloads receive none from
		// their caller.
		void write(Image& image, const Vec2& pos, const Color& color, WriteMode mode) const;

		void writeAt(Image& image, const Vec2& pos, const Color& color, WriteMode mode) const;
	};
}
