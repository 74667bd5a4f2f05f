// Painting onto images from scripts: images painted, stamped and overwritten onto images, and the shapes' paint
// and overwrite members. The engine does the painting; the wrappers only take the script's references.
#include <angelscript.h>
#include <string>
#include "engine/font/DrawableText.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"
#include "engine/image/Image.hpp"
#include "engine/script/bindings/GraphicsBindings.hpp"
#include "engine/script/bindings/ImageBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/GenericThunk.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		using ImageAtXY = void (Image::*)(Image&, int32, int32, Color) const;
		using ImageAtPoint = void (Image::*)(Image&, Point, Color) const;

		// Turns an engine member into a free function the script engine can call with the object
		// last. The script passes the colour by reference while the member takes it by value, so
		// binding the member directly would not match the declaration; the dereference for the
		// copy happens in this call. The ImageAtXY type of the parameter also selects the
		// overload, so &Image::paint needs no cast. The object is the source image and dst is the
		// one drawn on.
		template <ImageAtXY Operation>
		void AtXY(Image& dst, const int32 x, const int32 y, const Color& color, const Image& self)
		{
			(self.*Operation)(dst, x, y, color);
		}

		// The counterpart of AtXY for a position given as a Point, which the member also takes by
		// value. The two templates need separate member pointer types because each selects a
		// different overload of the same name.
		template <ImageAtPoint Operation>
		void AtPoint(Image& dst, const Point& pos, const Color& color, const Image& self)
		{
			(self.*Operation)(dst, pos, color);
		}

		// OpenCV's line and polyline drawing refuse thicknesses above this (and polylines negative ones); the
		// engine would only log that, so the wrappers end the script call instead and leave the image alone.
		constexpr int32 MaxDrawingThickness = 32767;

		// Answers whether the caller must give up, and if so has already set the script exception.
		// Callers then return the shape itself, without calling the engine. The thickness is 64
		// bits wide so that a sum of two 32-bit values arrives intact. With negativeRefused, 0 and
		// 32767 pass while -1 and 32768 are refused; without it, -1 passes as well.
		[[nodiscard]] bool RefusedThickness(
			const Image& image, const int64 thickness, const bool negativeRefused, const char* operation)
		{
			// An empty image is let through before the thickness is looked at, so a thickness of
			// 40000 on an empty image raises nothing and the call goes on to the engine.
			if (image.isEmpty() || ((thickness <= MaxDrawingThickness) && (!negativeRefused || (thickness >= 0))))
			{
				return false;
			}
			// The operation's name leads the message, as in "Quad::overwriteFrame(): thickness out
			// of range (0 to 32767)". The temporary string lives until the end of this statement,
			// which covers the call that reads it.
			SetScriptException((std::string{ operation } + "(): thickness out of range (0 to 32767)").c_str());
			// Setting the exception does not leave the C++ function, so the caller needs this
			// result to skip the drawing.
			return true;
		}

		// Only the upper limit is enforced here: 32768 sets the exception, while -5 goes on to the
		// engine. A refused call still returns the line, because the script declaration promises a
		// reference and the wrapper has to supply a valid one.
		const Line& LineOverwrite(
			Image& image, const int32 thickness, const Color& color, const bool antialiased, const Line& self)
		{
			// A thickness of 0 or less draws nothing before it reaches the library.
			return RefusedThickness(image, thickness, false, "Line::overwrite")
				? self
				: self.overwrite(image, thickness, color, Antialiased{ antialiased });
		}

		using LineStringOverwrite = const LineString& (LineString::*)(Image&, int32, const Color&, Antialiased) const;

		// One body for the open and the closed polyline. Operation is the engine member to call,
		// its overload picked by the LineStringOverwrite type, and Name is the text that starts
		// the exception message. Both are template arguments because the script engine calls a
		// plain function and has no place for extra values.
		template <LineStringOverwrite Operation, const char* Name>
		const LineString& OverwriteLineString(
			Image& image, const int32 thickness, const Color& color, const bool antialiased, const LineString& self)
		{
			// Unlike for a single line, negative values are refused too, so -1 ends the script
			// call here instead of reaching the polyline drawing.
			return RefusedThickness(image, thickness, true, Name)
				? self
				: (self.*Operation)(image, thickness, color, Antialiased{ antialiased });
		}

		// These names are arrays because a string literal cannot be a template argument, whereas
		// the address of an object with static storage can. Each must stay paired with its
		// operation where the wrappers are registered, or the exception would name the wrong
		// method.
		constexpr char LineStringOverwriteOpen[] = "LineString::overwrite";
		constexpr char LineStringOverwriteClosed[] = "LineString::overwriteClosed";
		constexpr char TriangleOverwriteFrame[] = "Triangle::overwriteFrame";
		constexpr char QuadOverwriteFrame[] = "Quad::overwriteFrame";

		// Works for a shape whose overwriteFrame takes one thickness, a colour and an Antialiased;
		// Triangle and Quad are registered with it. RoundRect has two thicknesses and therefore a
		// wrapper of its own.
		template <class Shape, const char* Operation>
		const Shape& OverwriteFrame(
			Image& image, const int32 thickness, const Color& color, const bool antialiased, const Shape& self)
		{
			// The check comes first and the engine is reached only when it returns false, so a
			// refused frame leaves the image untouched.
			return RefusedThickness(image, thickness, true, Operation)
				? self
				: self.overwriteFrame(image, thickness, color, Antialiased{ antialiased });
		}

		// Checking each thickness alone would not do: 20000 and 20000 are both within the limit,
		// but their sum of 40000 is refused. One operand is widened to 64 bits before the
		// addition, since two values of 2000000000 add up to 4000000000, which overflows 32 bits
		// and would be undefined behaviour in signed arithmetic.
		const RoundRect& RoundRectOverwriteFrame(Image& image, const int32 inner, const int32 outer, const Color& color,
			const bool antialiased, const RoundRect& self)
		{
			// The frame is drawn with the sum of both thicknesses.
			return RefusedThickness(image, (int64{ inner } + outer), true, "RoundRect::overwriteFrame")
				? self
				: self.overwriteFrame(image, inner, outer, color, Antialiased{ antialiased });
		}

		// Scripts give rectangle frames no thickness: one pixel just inside the rectangle.
		template <class R>
		const R& PaintFrameOnePixel(Image& image, const Color& color, const R& self)
		{
			return self.paintFrame(image, 1, 0, color);
		}

		// Passes the same fixed 1 and 0 as PaintFrameOnePixel, so painting and overwriting ask for
		// the same frame. With no thickness coming from the script there is nothing to
		// range-check, and RefusedThickness is not involved.
		template <class R>
		const R& OverwriteFrameOnePixel(Image& image, const Color& color, const R& self)
		{
			return self.overwriteFrame(image, 1, 0, color);
		}
	}

	// Operations with a colour go through AtXY or AtPoint, because the engine takes the colour by
	// value; the overwriting ones have no colour and are bound directly. Default arguments such as
	// Palette::White are kept as text and compiled where a script leaves the argument out, so the
	// name has to resolve in the scripts.
	void RegisterImageOntoImage(asIScriptEngine* engine)
	{
		constexpr const char* type = "Image";
		// The calling convention must agree with AtXY and AtPoint, which take the image last.
		// Passing a real member function to this helper would hand it the object in the wrong
		// place.
		const auto wrapper = [engine, type](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectMethod(type, declaration, function, asCALL_CDECL_OBJLAST);
		};
		// For members whose C++ parameters match the script declaration exactly, by value or by
		// reference, since nothing converts between the two.
		const auto member = [engine, type](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectMethod(type, declaration, function, asCALL_THISCALL);
		};
		wrapper("void paint(Image& inout, int32, int32, const Color& in = Palette::White) const",
			asFUNCTION(AtXY<&Image::paint>));
		wrapper("void paint(Image& inout, const Point& in, const Color& in = Palette::White) const",
			asFUNCTION(AtPoint<&Image::paint>));
		wrapper("void stamp(Image& inout, int32, int32, const Color& in = Palette::White) const",
			asFUNCTION(AtXY<&Image::stamp>));
		wrapper("void stamp(Image& inout, const Point& in, const Color& in = Palette::White) const",
			asFUNCTION(AtPoint<&Image::stamp>));
		// The overload is spelled out because overwrite also exists for a Point; without the
		// parameter list the member's address would be ambiguous.
		member("void overwrite(Image& inout, int32, int32) const",
			asMETHODPR(Image, overwrite, (Image&, int32, int32) const, void));
		// The Point is declared by value here, unlike in the painting and stamping methods,
		// because the engine's own member is called and takes it by value. Declaring it as a
		// reference would make the script pass an address where the member expects the
		// coordinates.
		member("void overwrite(Image& inout, Point) const", asMETHODPR(Image, overwrite, (Image&, Point) const, void));
		wrapper("void paintAt(Image& inout, int32, int32, const Color& in = Palette::White) const",
			asFUNCTION(AtXY<&Image::paintAt>));
		wrapper("void paintAt(Image& inout, const Point& in, const Color& in = Palette::White) const",
			asFUNCTION(AtPoint<&Image::paintAt>));
		wrapper("void stampAt(Image& inout, int32, int32, const Color& in = Palette::White) const",
			asFUNCTION(AtXY<&Image::stampAt>));
		wrapper("void stampAt(Image& inout, const Point& in, const Color& in = Palette::White) const",
			asFUNCTION(AtPoint<&Image::stampAt>));
		member("void overwriteAt(Image& inout, int32, int32) const",
			asMETHODPR(Image, overwriteAt, (Image&, int32, int32) const, void));
		// By value for the same reason as in overwrite: no wrapper stands between the script and
		// the member.
		member(
			"void overwriteAt(Image& inout, Point) const", asMETHODPR(Image, overwriteAt, (Image&, Point) const, void));
	}

	// Shape methods return a const reference to a shape, which lets scripts chain calls. Most bind
	// the engine's members directly; a wrapper steps in where an integer thickness must be checked
	// before overwriting, or where scripts get fewer parameters than the engine's method has.
	void RegisterShapePainting(asIScriptEngine* engine)
	{
		engine->RegisterObjectMethod("Point", "const Point& paint(Image& inout, const Color& in) const",
			asMETHOD(Point, paint), asCALL_THISCALL);
		engine->RegisterObjectMethod("Point", "const Point& overwrite(Image& inout, const Color& in) const",
			asMETHOD(Point, overwrite), asCALL_THISCALL);

		// An Antialiased is one bool, passed as the script's bool is.
		const auto method = [engine](const char* type, const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectMethod(type, declaration, function, asCALL_THISCALL);
		};
		// Only for free functions that take the shape as their last parameter, such as
		// LineOverwrite and the instances of OverwriteFrame.
		const auto wrapper = [engine](const char* type, const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectMethod(type, declaration, function, asCALL_CDECL_OBJLAST);
		};

		method("Line", "const Line& paint(Image& inout, const Color& in) const",
			asMETHODPR(Line, paint, (Image&, const Color&) const, const Line&));
		// A painted line hands its thickness straight to the engine. The range check applies to
		// overwriting with a thickness, which is why this overload has no wrapper while its
		// overwriting counterpart does.
		method("Line", "const Line& paint(Image& inout, int32, const Color& in) const",
			asMETHODPR(Line, paint, (Image&, int32, const Color&) const, const Line&));
		// This overload has no thickness argument, so there is no range to check and the member is
		// bound directly.
		method("Line",
			"const Line& overwrite(Image& inout, const Color& in, bool antialiased = Antialiased::Yes) const",
			asMETHODPR(Line, overwrite, (Image&, const Color&, Antialiased) const, const Line&));
		// Scripts see this as another overload of overwrite, told apart by the int32 before the
		// colour. It must stay on the wrapper: bound directly, an excessive thickness would reach
		// the library and end in a log entry instead of a script exception.
		wrapper("Line",
			"const Line& overwrite(Image& inout, int32, const Color& in, bool antialiased = Antialiased::Yes) const",
			asFUNCTION(LineOverwrite));
		// The arrow methods have one signature each in the engine, so asMETHOD can take their
		// address without a parameter list. An overload added to one of them would require
		// asMETHODPR here.
		method("Line", "const Line& paintArrow(Image& inout, double, const Vec2& in, const Color& in) const",
			asMETHOD(Line, paintArrow));
		method("Line", "const Line& overwriteArrow(Image& inout, double, const Vec2& in, const Color& in) const",
			asMETHOD(Line, overwriteArrow));
		method("Line",
			"const Line& paintDoubleHeadedArrow(Image& inout, double, const Vec2& in, const Color& in) const",
			asMETHOD(Line, paintDoubleHeadedArrow));
		method("Line",
			"const Line& overwriteDoubleHeadedArrow(Image& inout, double, const Vec2& in, const Color& in) const",
			asMETHOD(Line, overwriteDoubleHeadedArrow));

		method("Rect", "const Rect& paint(Image& inout, const Color& in) const", asMETHOD(Rect, paint));
		method("Rect", "const Rect& overwrite(Image& inout, const Color& in) const", asMETHOD(Rect, overwrite));
		// The engine's method has two thickness parameters that the script declaration lacks, so
		// the wrapper fills them in. Binding the member directly would leave those parameters
		// unset.
		wrapper("Rect", "const Rect& paintFrame(Image& inout, const Color& in) const",
			asFUNCTION(PaintFrameOnePixel<Rect>));
		wrapper("Rect", "const Rect& overwriteFrame(Image& inout, const Color& in) const",
			asFUNCTION(OverwriteFrameOnePixel<Rect>));
		method("RectF", "const RectF& paint(Image& inout, const Color& in) const", asMETHOD(RectF, paint));
		method("RectF", "const RectF& overwrite(Image& inout, const Color& in) const", asMETHOD(RectF, overwrite));
		wrapper("RectF", "const RectF& paintFrame(Image& inout, const Color& in) const",
			asFUNCTION(PaintFrameOnePixel<RectF>));
		wrapper("RectF", "const RectF& overwriteFrame(Image& inout, const Color& in) const",
			asFUNCTION(OverwriteFrameOnePixel<RectF>));

		// Scripts paint discs in loops: these two go through generic thunks.
		RegisterGenericMethod<&Circle::paint>(engine, "Circle",
			"const Circle& paint(Image& inout, const Color& in, bool antialiased = Antialiased::Yes) const");
		// The member is a template argument rather than a function pointer passed at run time, so
		// each method gets a thunk of its own. The declaration still has to list the same
		// parameters in the same order as the member.
		RegisterGenericMethod<&Circle::overwrite>(engine, "Circle",
			"const Circle& overwrite(Image& inout, const Color& in, bool antialiased = Antialiased::Yes) const");
		// The two thicknesses are doubles and go to the engine unchecked; the thickness check
		// serves the integer overloads of the other shapes.
		method("Circle",
			"const Circle& paintFrame(Image& inout, double, double, const Color& in, "
			"bool antialiased = Antialiased::Yes) const",
			asMETHOD(Circle, paintFrame));
		method("Circle",
			"const Circle& overwriteFrame(Image& inout, double, double, const Color& in, "
			"bool antialiased = Antialiased::Yes) const",
			asMETHOD(Circle, overwriteFrame));
		method("Ellipse", "const Ellipse& paint(Image& inout, const Color& in) const", asMETHOD(Ellipse, paint));
		// Declared without an antialiased argument, unlike the circle's overwrite, because
		// asMETHOD binds the engine's member as it is and the declaration has to match it.
		method(
			"Ellipse", "const Ellipse& overwrite(Image& inout, const Color& in) const", asMETHOD(Ellipse, overwrite));

		method("Triangle", "const Triangle& paint(Image& inout, const Color& in) const", asMETHOD(Triangle, paint));
		method("Triangle",
			"const Triangle& overwrite(Image& inout, const Color& in, bool antialiased = Antialiased::Yes) const",
			asMETHOD(Triangle, overwrite));
		method("Triangle", "const Triangle& paintFrame(Image& inout, int32, const Color& in) const",
			asMETHOD(Triangle, paintFrame));
		// The second pair of parentheses is needed: asFUNCTION is a macro, and the comma between
		// the template arguments would otherwise split them into two macro arguments. A thickness
		// of -1 or 32768 sets an exception that names Triangle::overwriteFrame.
		wrapper("Triangle",
			"const Triangle& overwriteFrame(Image& inout, int32, const Color& in, "
			"bool antialiased = Antialiased::Yes) const",
			asFUNCTION((OverwriteFrame<Triangle, TriangleOverwriteFrame>)));
		method("Quad", "const Quad& paint(Image& inout, const Color& in) const", asMETHOD(Quad, paint));
		method("Quad",
			"const Quad& overwrite(Image& inout, const Color& in, bool antialiased = Antialiased::Yes) const",
			asMETHOD(Quad, overwrite));
		method(
			"Quad", "const Quad& paintFrame(Image& inout, int32, const Color& in) const", asMETHOD(Quad, paintFrame));
		// Shares its template with the triangle. Shape and name are separate arguments that the
		// compiler does not compare, so a copied line with the wrong name still builds and reports
		// the wrong shape.
		wrapper("Quad",
			"const Quad& overwriteFrame(Image& inout, int32, const Color& in, bool antialiased = Antialiased::Yes) "
			"const",
			asFUNCTION((OverwriteFrame<Quad, QuadOverwriteFrame>)));

		method("RoundRect", "const RoundRect& paint(Image& inout, const Color& in) const", asMETHOD(RoundRect, paint));
		method("RoundRect",
			"const RoundRect& overwrite(Image& inout, const Color& in, bool antialiased = Antialiased::Yes) const",
			asMETHOD(RoundRect, overwrite));
		// Both thicknesses go to the engine as given; the check on their sum belongs to the
		// overwriting frame below.
		method("RoundRect", "const RoundRect& paintFrame(Image& inout, int32, int32, const Color& in) const",
			asMETHOD(RoundRect, paintFrame));
		wrapper("RoundRect",
			"const RoundRect& overwriteFrame(Image& inout, int32, int32, const Color& in, "
			"bool antialiased = Antialiased::Yes) const",
			asFUNCTION(RoundRectOverwriteFrame));

		using P = Polygon;
		// Polygon has three paint overloads, so each registration spells out the parameters and
		// the return type to choose one. The script declaration beside it must describe that same
		// overload, because a mismatch is not caught when compiling.
		method("Polygon", "const Polygon& paint(Image& inout, const Color& in) const",
			asMETHODPR(P, paint, (Image&, const Color&) const, const P&));
		method("Polygon", "const Polygon& paint(Image& inout, double, double, const Color& in) const",
			asMETHODPR(P, paint, (Image&, double, double, const Color&) const, const P&));
		method("Polygon", "const Polygon& paint(Image& inout, const Vec2& in, const Color& in) const",
			asMETHODPR(P, paint, (Image&, const Vec2&, const Color&) const, const P&));
		// The three overwrite overloads mirror those of paint and add the antialiased flag at the
		// end, where a script may leave it out.
		method("Polygon",
			"const Polygon& overwrite(Image& inout, const Color& in, bool antialiased = Antialiased::Yes) const",
			asMETHODPR(P, overwrite, (Image&, const Color&, Antialiased) const, const P&));
		method("Polygon",
			"const Polygon& overwrite(Image& inout, double, double, const Color& in, "
			"bool antialiased = Antialiased::Yes) const",
			asMETHODPR(P, overwrite, (Image&, double, double, const Color&, Antialiased) const, const P&));
		method("Polygon",
			"const Polygon& overwrite(Image& inout, const Vec2& in, const Color& in, "
			"bool antialiased = Antialiased::Yes) const",
			asMETHODPR(P, overwrite, (Image&, const Vec2&, const Color&, Antialiased) const, const P&));

		using L = LineString;
		method("LineString", "const LineString& paint(Image& inout, const Color& in) const",
			asMETHODPR(L, paint, (Image&, const Color&) const, const L&));
		// As with Line, painting with a thickness is bound directly and only overwriting with one
		// is checked.
		method("LineString", "const LineString& paint(Image& inout, int32, const Color& in) const",
			asMETHODPR(L, paint, (Image&, int32, const Color&) const, const L&));
		method("LineString", "const LineString& paintClosed(Image& inout, const Color& in) const",
			asMETHODPR(L, paintClosed, (Image&, const Color&) const, const L&));
		method("LineString", "const LineString& paintClosed(Image& inout, int32, const Color& in) const",
			asMETHODPR(L, paintClosed, (Image&, int32, const Color&) const, const L&));
		method("LineString",
			"const LineString& overwrite(Image& inout, const Color& in, bool antialiased = Antialiased::Yes) const",
			asMETHODPR(L, overwrite, (Image&, const Color&, Antialiased) const, const L&));
		// L::overwrite is overloaded, and the template parameter's type picks the version with a
		// thickness. The extra parentheses keep the comma inside the template arguments from
		// splitting the macro's argument.
		wrapper("LineString",
			"const LineString& overwrite(Image& inout, int32, const Color& in, "
			"bool antialiased = Antialiased::Yes) const",
			asFUNCTION((OverwriteLineString<&L::overwrite, LineStringOverwriteOpen>)));
		method("LineString",
			"const LineString& overwriteClosed(Image& inout, const Color& in, bool antialiased = Antialiased::Yes) "
			"const",
			asMETHODPR(L, overwriteClosed, (Image&, const Color&, Antialiased) const, const L&));
		// Applies the same limits as the open polyline but calls overwriteClosed and names it in
		// the exception; the operation and the name array have to be changed as a pair.
		wrapper("LineString",
			"const LineString& overwriteClosed(Image& inout, int32, const Color& in, "
			"bool antialiased = Antialiased::Yes) const",
			asFUNCTION((OverwriteLineString<&L::overwriteClosed, LineStringOverwriteClosed>)));
	}

	/// DrawableText's paint, stamp and overwrite onto an Image.
	void RegisterTextPainting(asIScriptEngine* engine)
	{
		// No wrappers are needed for text: these members take the colour by const reference, as
		// the script passes it, whereas Image's take it by value. All are therefore bound with the
		// object as this.
		auto method = [engine](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectMethod("DrawableText", declaration, function, asCALL_THISCALL);
		};
		using I = Image&;
		using K = const Color&;
		// The short aliases stand for the image and colour parameters in the signatures that
		// select each overload. Positions come as two doubles or as a Vec2, so each operation is
		// registered twice.
		method("void paint(Image& inout, double, double, const Color& in = Palette::White) const",
			asMETHODPR(DrawableText, paint, (I, double, double, K) const, void));
		method("void paint(Image& inout, const Vec2& in pos, const Color& in = Palette::White) const",
			asMETHODPR(DrawableText, paint, (I, const Vec2&, K) const, void));
		method("void paintAt(Image& inout, double, double, const Color& in = Palette::White) const",
			asMETHODPR(DrawableText, paintAt, (I, double, double, K) const, void));
		method("void paintAt(Image& inout, const Vec2& in pos, const Color& in = Palette::White) const",
			asMETHODPR(DrawableText, paintAt, (I, const Vec2&, K) const, void));
		method("void stamp(Image& inout, double, double, const Color& in = Palette::White) const",
			asMETHODPR(DrawableText, stamp, (I, double, double, K) const, void));
		method("void stamp(Image& inout, const Vec2& in pos, const Color& in = Palette::White) const",
			asMETHODPR(DrawableText, stamp, (I, const Vec2&, K) const, void));
		method("void stampAt(Image& inout, double, double, const Color& in = Palette::White) const",
			asMETHODPR(DrawableText, stampAt, (I, double, double, K) const, void));
		method("void stampAt(Image& inout, const Vec2& in pos, const Color& in = Palette::White) const",
			asMETHODPR(DrawableText, stampAt, (I, const Vec2&, K) const, void));
		// Overwriting text takes no colour, so these four declarations have no Palette::White
		// default, and adding one would no longer match the members.
		method("void overwrite(Image& inout, double, double) const",
			asMETHODPR(DrawableText, overwrite, (I, double, double) const, void));
		method("void overwrite(Image& inout, const Vec2& in pos) const",
			asMETHODPR(DrawableText, overwrite, (I, const Vec2&) const, void));
		method("void overwriteAt(Image& inout, double, double) const",
			asMETHODPR(DrawableText, overwriteAt, (I, double, double) const, void));
		method("void overwriteAt(Image& inout, const Vec2& in pos) const",
			asMETHODPR(DrawableText, overwriteAt, (I, const Vec2&) const, void));
	}
}
