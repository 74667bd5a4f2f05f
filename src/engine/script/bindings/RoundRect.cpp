// RoundRect for scripts: the engine's rounded rectangle, its members bound directly; the constructors and == are
// small wrappers. "RectF rect" views the first four fields.
#include <angelscript.h>
#include <cstddef>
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
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/render/texture/TexturedRoundRect.hpp"
#include "engine/script/bindings/ShapeBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ShapeRegistrar.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	// Lets scripts use RoundRect as a plain value whose fields are read straight from its memory.
	// Registration runs in one pass through a single registrar: fields, constructors, comparison,
	// setters and measures, pair tests, mouse tests, then drawing and texturing. Each entry joins
	// a script declaration held in a string to a C++ function picked by its exact signature. The
	// compiler checks only the C++ half, so the string must be kept in step with it by hand. Other
	// script types named in the strings, such as Vec2, Polygon and TexturedRoundRect, must be
	// known to the script engine before this runs.
	static_assert((offsetof(RoundRect, x) == 0) && (offsetof(RoundRect, y) == 8) && (offsetof(RoundRect, w) == 16));
	// The rectangle starts at offset 0, the same address as x, so it shares storage with x, y, w
	// and h, while r lies behind them at 32. If the layout of RoundRect changes, the build stops
	// here instead of scripts reading wrong bytes.
	static_assert((offsetof(RoundRect, h) == 24) && (offsetof(RoundRect, r) == 32) && (offsetof(RoundRect, rect) == 0));

	void RegisterRoundRect(asIScriptEngine* engine)
	{
		const ShapeRegistrar m{ engine, "RoundRect" };
		m.property("double x", offsetof(RoundRect, x));
		m.property("double y", offsetof(RoundRect, y));
		m.property("double w", offsetof(RoundRect, w));
		m.property("double h", offsetof(RoundRect, h));
		m.property("double r", offsetof(RoundRect, r));
		// Writing rect.x from a script also changes x, since both names reach the same eight
		// bytes; r is the one field this view leaves alone.
		m.property("RectF rect", offsetof(RoundRect, rect));

		m.constructor("void f(const RoundRect& in)", asFUNCTION(CopyConstruct<RoundRect>));
		// The template arguments after RoundRect repeat the script parameters in order and kind: a
		// script double is a double, and "const Vec2 &in" is a const Vec2&. The second pair of
		// parentheses keeps the macro from splitting the template list at its commas.
		m.constructor("void f(double _x, double _y, double _w, double _h, double _r)",
			asFUNCTION((ValueConstruct<RoundRect, double, double, double, double, double>)));
		m.constructor("void f(const Vec2 &in, double _w, double _h, double _r)",
			asFUNCTION((ValueConstruct<RoundRect, const Vec2&, double, double, double>)));
		m.constructor("void f(double _x, double _y, const Vec2 &in, double _r)",
			asFUNCTION((ValueConstruct<RoundRect, double, double, const Vec2&, double>)));
		m.constructor("void f(const Vec2 &in, double size, double r)",
			asFUNCTION((ValueConstruct<RoundRect, const Vec2&, double, double>)));
		// Differs from the form above only in its second argument, Vec2 against double, and that
		// type is what the script compiler uses to choose between them.
		m.constructor("void f(const Vec2 &in, const Vec2 &in, double r)",
			asFUNCTION((ValueConstruct<RoundRect, const Vec2&, const Vec2&, double>)));
		m.constructor(
			"void f(const RectF &in, double r)", asFUNCTION((ValueConstruct<RoundRect, const RectF&, double>)));

		// Compares the five listed fields; rect is left out because x, y, w and h already cover
		// its storage. Two shapes with equal rectangles but r of 4 and 5 are therefore unequal.
		// Scripts get != from the same function, and a new field would have to be added to this
		// list to count.
		m.wrapper("bool opEquals(const RoundRect& in) const",
			asFUNCTION((MemberwiseEquals<RoundRect, &RoundRect::x, &RoundRect::y, &RoundRect::w, &RoundRect::h,
				&RoundRect::r>)));
		// The name set has six overloads, so asMETHODPR spells out the parameter list and the
		// return type to select one; a signature that RoundRect does not have fails to compile.
		// The returned reference lets scripts chain calls.
		m.method("RoundRect& set(double, double, double, double, double)",
			asMETHODPR(RoundRect, set, (double, double, double, double, double), RoundRect&));
		m.method("RoundRect& set(const Vec2& in, double, double, double)",
			asMETHODPR(RoundRect, set, (const Vec2&, double, double, double), RoundRect&));
		m.method("RoundRect& set(double, double, const Vec2& in, double)",
			asMETHODPR(RoundRect, set, (double, double, const Vec2&, double), RoundRect&));
		m.method("RoundRect& set(const Vec2& in, const Vec2& in, double)",
			asMETHODPR(RoundRect, set, (const Vec2&, const Vec2&, double), RoundRect&));
		m.method("RoundRect& set(const RectF& in, double)",
			asMETHODPR(RoundRect, set, (const RectF&, double), RoundRect&));
		m.method("RoundRect& set(const RoundRect& in)", asMETHODPR(RoundRect, set, (const RoundRect&), RoundRect&));
		m.method("RoundRect& setPos(double, double)", asMETHODPR(RoundRect, setPos, (double, double), RoundRect&));
		// Vec2 is passed by value here, unlike the const reference in set. The script declaration
		// has to say the same, because the two are handed to native code differently.
		m.method("RoundRect& setPos(Vec2)", asMETHODPR(RoundRect, setPos, (Vec2), RoundRect&));
		m.method(
			"RoundRect& setCenter(double, double)", asMETHODPR(RoundRect, setCenter, (double, double), RoundRect&));
		m.method("RoundRect& setCenter(Vec2)", asMETHODPR(RoundRect, setCenter, (Vec2), RoundRect&));
		m.method("RoundRect& setSize(double, double)", asMETHODPR(RoundRect, setSize, (double, double), RoundRect&));
		m.method("RoundRect& setSize(Vec2)", asMETHODPR(RoundRect, setSize, (Vec2), RoundRect&));
		// The trailing const belongs to the member's type and must appear in both halves. The
		// result is a new RoundRect by value, so the shape it is called on stays as it was, in
		// contrast to moveBy.
		m.method("RoundRect movedBy(double, double) const",
			asMETHODPR(RoundRect, movedBy, (double, double) const, RoundRect));
		m.method("RoundRect movedBy(Vec2) const", asMETHODPR(RoundRect, movedBy, (Vec2) const, RoundRect));
		m.method("RoundRect& moveBy(double, double)", asMETHODPR(RoundRect, moveBy, (double, double), RoundRect&));
		m.method("RoundRect& moveBy(Vec2)", asMETHODPR(RoundRect, moveBy, (Vec2), RoundRect&));
		m.method("RoundRect stretched(double) const", asMETHODPR(RoundRect, stretched, (double) const, RoundRect));
		m.method("RoundRect stretched(double, double) const",
			asMETHODPR(RoundRect, stretched, (double, double) const, RoundRect));
		m.method("RoundRect stretched(Vec2) const", asMETHODPR(RoundRect, stretched, (Vec2) const, RoundRect));
		// The overloads of stretched are told apart by their arguments alone: one, two or four
		// doubles, or a Vec2.
		m.method("RoundRect stretched(double, double, double, double) const",
			asMETHODPR(RoundRect, stretched, (double, double, double, double) const, RoundRect));
		m.method("Vec2 topCenter() const", asMETHODPR(RoundRect, topCenter, () const, Vec2));
		m.method("Vec2 rightCenter() const", asMETHODPR(RoundRect, rightCenter, () const, Vec2));
		m.method("Vec2 bottomCenter() const", asMETHODPR(RoundRect, bottomCenter, () const, Vec2));
		m.method("Vec2 leftCenter() const", asMETHODPR(RoundRect, leftCenter, () const, Vec2));
		m.method("Vec2 center() const", asMETHODPR(RoundRect, center, () const, Vec2));
		m.method("double area() const", asMETHODPR(RoundRect, area, () const, double));
		m.method("double perimeter() const", asMETHODPR(RoundRect, perimeter, () const, double));
		// The default lives only in the script declaration. The script compiler adds 24 when the
		// argument is omitted, so the C++ function receives a value either way.
		m.method(
			"Polygon asPolygon(uint32 quality = 24) const", asMETHODPR(RoundRect, asPolygon, (uint32) const, Polygon));
		m.method("RoundRect lerp(const RoundRect& in, double) const",
			asMETHODPR(RoundRect, lerp, (const RoundRect&, double) const, RoundRect));
		// The name size_t is not built into the script language, so it must have been registered
		// as a type before this line.
		m.method("size_t hash() const", asMETHODPR(RoundRect, hash, () const, size_t));

		// In this group the string is the script's name for the second template type, so the two
		// must name the same shape. A new shape needs its own line here to be testable against
		// RoundRect.
		m.intersects<RoundRect, Point>("Point");
		m.intersects<RoundRect, Vec2>("Vec2");
		m.intersects<RoundRect, Line>("Line");
		m.intersects<RoundRect, Rect>("Rect");
		m.intersects<RoundRect, RectF>("RectF");
		m.intersects<RoundRect, Circle>("Circle");
		m.intersects<RoundRect, Ellipse>("Ellipse");
		m.intersects<RoundRect, Triangle>("Triangle");
		m.intersects<RoundRect, Quad>("Quad");
		m.intersects<RoundRect, RoundRect>("RoundRect");
		m.intersects<RoundRect, Polygon>("Polygon");
		m.intersects<RoundRect, LineString>("LineString");

		m.mouse<RoundRect>();
		// Palette::White is script code, compiled where a call leaves the colour out, so scripts
		// need that name in their own Palette namespace.
		m.method("const RoundRect& draw(const ColorF& in = Palette::White) const",
			asMETHODPR(RoundRect, draw, (const ColorF&) const, const RoundRect&));
		// The engine's one-thickness frame is centred on the outline: inner = outer = thickness / 2.
		m.method("const RoundRect& drawFrame(double thickness = 1.0, const ColorF& in = Palette::White) const",
			asMETHODPR(RoundRect, drawFrame, (double, const ColorF&) const, const RoundRect&));
		// Neither thickness has a default here, which keeps the two forms apart: drawFrame(2.0)
		// can only mean the single thickness, while drawFrame(2.0, 3.0) gives inner 2 and outer 3.
		m.method("const RoundRect& drawFrame(double innerThickness, double outerThickness, const ColorF& in = "
				 "Palette::White) const",
			asMETHODPR(RoundRect, drawFrame, (double, double, const ColorF&) const, const RoundRect&));
		// Offset and blur radius are required. A call with just those two gets spread 0.0, the
		// colour ColorF(0.0, 0.5) and fill set to true.
		m.method("const RoundRect& drawShadow(const Vec2& in offset, double blurRadius, double spread = 0.0, const "
				 "ColorF& in color = ColorF(0.0, 0.5), bool fill = true) const",
			asMETHODPR(RoundRect, drawShadow, (const Vec2&, double, double, const ColorF&, bool) const,
				const RoundRect&));
		// opCall is the script's name for the call operator, so a script writes shape(texture) and
		// gets a separate TexturedRoundRect by value.
		m.method("TexturedRoundRect opCall(const Texture& in) const",
			asMETHODPR(RoundRect, operator(), (const Texture&) const, TexturedRoundRect));
		m.method("TexturedRoundRect opCall(const TextureRegion& in) const",
			asMETHODPR(RoundRect, operator(), (const TextureRegion&) const, TexturedRoundRect));
	}
}
