// Rect and RectF for scripts: the engine's rectangles with their own members bound directly. The two share one
// interface (int32 and Point in Rect, double and Vec2 in RectF), so one template registers both; wrappers only
// for ==, the constructors, outline's yes/no option and RectF's point test, which takes its Vec2 by value.
#include <angelscript.h>
#include <cstddef>
#include <string>
#include <type_traits>
#include "engine/core/Anchor.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/render/texture/TexturedQuad.hpp"
#include "engine/script/detail/ValueMembers.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ScriptTagTypes.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// Left undefined on purpose of use with Rect and RectF: instantiating the templates below
		// with another type stops the build.
		template <class Type>
		struct RectNames;

		template <>
		struct RectNames<Rect>
		{
			using Scalar = int32;
			using Vector = Point;
			// The strings and the aliases above must describe the same types. The strings go into
			// script declarations, the aliases pick the C++ overloads, and AngelScript does not
			// compare the two.
			static constexpr const char* type = "Rect";
			static constexpr const char* scalar = "int32";
			static constexpr const char* vector = "Point";
		};

		template <>
		struct RectNames<RectF>
		{
			using Scalar = double;
			using Vector = Vec2;
			static constexpr const char* type = "RectF";
			static constexpr const char* scalar = "double";
			static constexpr const char* vector = "Vec2";
		};

		/// A declaration of either rectangle: $R the type, $S its scalar, $P its point type.
		template <class R>
		[[nodiscard]] std::string Declaration(const char* pattern)
		{
			// A pattern such as "$R& setPos($S, $S)" becomes "Rect& setPos(int32, int32)" for Rect
			// and "RectF& setPos(double, double)" for RectF. Text without a key, such as "Quad
			// asQuad() const", passes through unchanged.
			std::string text = pattern;
			for (const auto& [key, value] : { std::pair{ "$R", RectNames<R>::type },
					 std::pair{ "$S", RectNames<R>::scalar }, std::pair{ "$P", RectNames<R>::vector } })
			{
				// The search resumes at the spot just replaced. That ends because no replacement
				// contains a "$", so the same place cannot match twice; a value holding its own
				// key would loop forever.
				for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at))
				{
					// The 2 is the length of a key, so a new key must also be two characters long.
					text.replace(at, 2, value);
				}
			}
			return text;
		}

		/// Centred on the centre truncated to integers, with integer sizes (the engine's rule for each type).
		template <class R>
		void ConstructCenteredSquare(const ArgCenterVec2 center, const int32 size, R* self)
		{
			// self points to raw memory for the object, so the rectangle is built in place with
			// placement new and nothing is allocated. Wrapping center.value in Arg::center selects
			// the engine's centred constructor rather than one taking a position.
			new (self) R(Arg::center{ center.value }, size);
		}

		template <class R>
		void ConstructCentered(const ArgCenterVec2 center, const int32 w, const int32 h, R* self)
		{
			new (self) R(Arg::center{ center.value }, w, h);
		}

		// The size is a Point for RectF as well, so a centred RectF built from scripts has
		// whole-number sizes.
		template <class R>
		void ConstructCenteredOfSize(const ArgCenterVec2 center, const Point& size, R* self)
		{
			new (self) R(Arg::center{ center.value }, size);
		}

		template <class R>
		LineString Outline(const bool closeRing, const R* self)
		{
			// Scripts pass a plain bool, while the engine's outline takes the CloseRing type; this
			// conversion is the wrapper's whole job.
			return self->outline(CloseRing{ closeRing });
		}

		bool RectFIntersectsVec2(const Vec2& p, const RectF* self) { return self->intersects(p); }

		// Rect's members name RectF and RectF's name Rect, so both type names must be known to the
		// engine before either instantiation runs. The same goes for the other types in the
		// declarations, such as Line, Quad, Polygon and Texture.
		template <class R>
		void RegisterRectangle(asIScriptEngine* engine)
		{
			using S = typename RectNames<R>::Scalar;
			using P = typename RectNames<R>::Vector;
			// Guards the members that one of the two rectangles has and the other lacks. if
			// constexpr is needed because naming a missing overload in asMETHODPR would not
			// compile.
			constexpr bool IsF = std::is_same_v<R, RectF>;
			const ValueMembers m{ engine, RectNames<R>::type };
			// This lambda and the three after it expand the pattern before passing it on. The
			// temporary string lives until the call returns, so its c_str() stays valid for the
			// registration itself.
			const auto property = [&](const char* declaration, const std::size_t offset) {
				m.property(Declaration<R>(declaration).c_str(), static_cast<int>(offset));
			};
			const auto constructor = [&](const char* declaration, const asSFuncPtr& f) {
				m.constructor(Declaration<R>(declaration).c_str(), f);
			};
			const auto method = [&](const char* declaration, const asSFuncPtr& f) {
				m.method(Declaration<R>(declaration).c_str(), f);
			};
			// For free functions that receive the object as a parameter, where method takes member
			// function pointers. Mixing them up would give the engine the wrong calling
			// convention.
			const auto wrapper = [&](const char* declaration, const asSFuncPtr& f) {
				m.wrapper(Declaration<R>(declaration).c_str(), f);
			};

			// Offsets come from the C++ layout, so reordering the fields needs no change here.
			// Their types are not checked: x, y, w and h must remain $S, and pos and size must
			// remain $P.
			property("$S x", offsetof(R, x));
			property("$S y", offsetof(R, y));
			property("$S w", offsetof(R, w));
			property("$S h", offsetof(R, h));
			property("$P pos", offsetof(R, pos));
			property("$P size", offsetof(R, size));

			constructor("void f(const $R& in)", asFUNCTION(CopyConstruct<R>));
			if constexpr (IsF)
			{
				// Not marked explicit, so a script can pass a Rect where a RectF is expected. The
				// other direction has to be asked for with asRect(). The extra parentheses keep
				// the macro from splitting at the template's comma.
				constructor("void f(const Rect& in)", asFUNCTION((ConvertConstruct<RectF, Rect>)));
			}
			// explicit stops a bare number from turning silently into a square when a rectangle is
			// expected; the single-$P constructor below is marked for the same reason.
			constructor("void f($S size) explicit", asFUNCTION((ValueConstruct<R, S>)));
			constructor("void f($S w, $S h)", asFUNCTION((ValueConstruct<R, S, S>)));
			constructor("void f(const $P& in) explicit", asFUNCTION((ValueConstruct<R, const P&>)));
			constructor("void f($S x, $S y, $S size)", asFUNCTION((ValueConstruct<R, S, S, S>)));
			constructor("void f($S x, $S y, $S w, $S h)", asFUNCTION((ValueConstruct<R, S, S, S, S>)));
			constructor("void f($S x, $S y, const $P& in)", asFUNCTION((ValueConstruct<R, S, S, const P&>)));
			constructor("void f(const $P& in, $S size)", asFUNCTION((ValueConstruct<R, const P&, S>)));
			constructor("void f(const $P& in, $S w, $S h)", asFUNCTION((ValueConstruct<R, const P&, S, S>)));
			constructor("void f(const $P& in, const $P& in)", asFUNCTION((ValueConstruct<R, const P&, const P&>)));
			// The tag type Arg::center_Vec2 keeps these apart from the constructors that start
			// with a position. For RectF, (Vec2, double) places by pos, while (Arg::center_Vec2,
			// int32) places by centre.
			constructor("void f(Arg::center_Vec2, int32 size)", asFUNCTION(ConstructCenteredSquare<R>));
			constructor("void f(Arg::center_Vec2, int32 w, int32 h)", asFUNCTION(ConstructCentered<R>));
			constructor("void f(Arg::center_Vec2, const Point& in)", asFUNCTION(ConstructCenteredOfSize<R>));

			// AngelScript derives both == and != from opEquals, so this one entry serves both.
			wrapper("bool opEquals(const $R& in) const", asFUNCTION(EqualsOperator<R>));

			// The setters return a reference, which lets scripts chain them. asMETHODPR spells out
			// parameters and return type because the names are overloaded.
			method("$R& setPos($S, $S)", asMETHODPR(R, setPos, (S, S), R&));
			// $P is by value here because the C++ method takes it by value. Declaring it as "const
			// $P& in" would make AngelScript pass an address instead.
			method("$R& setPos($P)", asMETHODPR(R, setPos, (P), R&));
			method("$R& setCenter($S, $S)", asMETHODPR(R, setCenter, (S, S), R&));
			method("$R& setCenter($P)", asMETHODPR(R, setCenter, (P), R&));
			method("$R& setSize($S, $S)", asMETHODPR(R, setSize, (S, S), R&));
			method("$R& setSize($P)", asMETHODPR(R, setSize, (P), R&));
			method("$R& set($S, $S, $S, $S)", asMETHODPR(R, set, (S, S, S, S), R&));
			method("$R& set($S, $S, $S)", asMETHODPR(R, set, (S, S, S), R&));
			method("$R& set($S, $S, $P)", asMETHODPR(R, set, (S, S, P), R&));
			method("$R& set($P, $S)", asMETHODPR(R, set, (P, S), R&));
			method("$R& set($P, $S, $S)", asMETHODPR(R, set, (P, S, S), R&));
			method("$R& set($P, $P)", asMETHODPR(R, set, (P, P), R&));
			if constexpr (IsF)
			{
				method("RectF& set(const Rect& in)", asMETHODPR(RectF, set, (const Rect&), RectF&));
			}
			method("$R& set(const $R& in)", asMETHODPR(R, set, (const R&), R&));

			// movedBy is const and returns a new rectangle; moveBy changes the object and returns
			// a reference to it.
			method("$R movedBy($S, $S) const", asMETHODPR(R, movedBy, (S, S) const, R));
			method("$R movedBy($P) const", asMETHODPR(R, movedBy, (P) const, R));
			method("$R& moveBy($S, $S)", asMETHODPR(R, moveBy, (S, S), R&));
			method("$R& moveBy($P)", asMETHODPR(R, moveBy, (P), R&));

			method("$R stretched($S) const", asMETHODPR(R, stretched, (S) const, R));
			method("$R stretched($S, $S) const", asMETHODPR(R, stretched, (S, S) const, R));
			method("$R stretched($P) const", asMETHODPR(R, stretched, (P) const, R));
			method("$R stretched($S, $S, $S, $S) const", asMETHODPR(R, stretched, (S, S, S, S) const, R));

			// The result is a RectF for Rect too, since a double factor can leave fractions: a
			// width of 3 scaled by 0.5 is 1.5, which int32 cannot hold.
			method("RectF scaled(double) const", asMETHODPR(R, scaled, (double) const, RectF));
			method("RectF scaled(double, double) const", asMETHODPR(R, scaled, (double, double) const, RectF));
			method("RectF scaled(Vec2) const", asMETHODPR(R, scaled, (Vec2) const, RectF));
			method("RectF scaledAt(Vec2, double) const", asMETHODPR(R, scaledAt, (Vec2, double) const, RectF));
			method("RectF scaledAt(Vec2, double, double) const",
				asMETHODPR(R, scaledAt, (Vec2, double, double) const, RectF));
			method("RectF scaledAt(Vec2, Vec2) const", asMETHODPR(R, scaledAt, (Vec2, Vec2) const, RectF));

			method("bool isEmpty() const", asMETHODPR(R, isEmpty, () const, bool));
			// Bound to hasArea, so a rectangle converted to bool gives the same answer as the
			// explicit call on the next line.
			method("bool opImplConv() const", asMETHODPR(R, hasArea, () const, bool));
			method("bool hasArea() const", asMETHODPR(R, hasArea, () const, bool));

			method("$S leftX() const", asMETHODPR(R, leftX, () const, S));
			method("$S rightX() const", asMETHODPR(R, rightX, () const, S));
			method("$S topY() const", asMETHODPR(R, topY, () const, S));
			method("$S bottomY() const", asMETHODPR(R, bottomY, () const, S));
			// Centres are double in both types: the middle of a Rect with x = 0 and w = 3 lies at
			// 1.5. The edge midpoints and center() below return Vec2 for the same reason, while
			// corners stay in $P.
			method("double centerX() const", asMETHODPR(R, centerX, () const, double));
			method("double centerY() const", asMETHODPR(R, centerY, () const, double));

			method("$P tl() const", asMETHODPR(R, tl, () const, P));
			method("$P tr() const", asMETHODPR(R, tr, () const, P));
			method("$P bl() const", asMETHODPR(R, bl, () const, P));
			method("$P br() const", asMETHODPR(R, br, () const, P));

			method("Vec2 topCenter() const", asMETHODPR(R, topCenter, () const, Vec2));
			method("Vec2 rightCenter() const", asMETHODPR(R, rightCenter, () const, Vec2));
			method("Vec2 bottomCenter() const", asMETHODPR(R, bottomCenter, () const, Vec2));
			method("Vec2 leftCenter() const", asMETHODPR(R, leftCenter, () const, Vec2));
			method("Vec2 center() const", asMETHODPR(R, center, () const, Vec2));

			method("Line top() const", asMETHODPR(R, top, () const, Line));
			method("Line right() const", asMETHODPR(R, right, () const, Line));
			method("Line bottom() const", asMETHODPR(R, bottom, () const, Line));
			method("Line left() const", asMETHODPR(R, left, () const, Line));

			method("$P point(size_t) const", asMETHODPR(R, point, (size_t) const, P));
			method("Line side(size_t) const", asMETHODPR(R, side, (size_t) const, Line));
			method("Triangle triangle(size_t) const", asMETHODPR(R, triangle, (size_t) const, Triangle));

			// Both results use the rectangle's own scalar, so for Rect they have int32's range:
			// 40000 x 40000 = 1600000000 still fits below 2147483647.
			method("$S area() const", asMETHODPR(R, area, () const, S));
			method("$S perimeter() const", asMETHODPR(R, perimeter, () const, S));

			// Turning or shearing can leave the sides off the axes, which x, y, w and h cannot
			// express, hence a Quad.
			method("Quad rotated(double) const", asMETHODPR(R, rotated, (double) const, Quad));
			method("Quad rotatedAt(double, double, double) const",
				asMETHODPR(R, rotatedAt, (double, double, double) const, Quad));
			method("Quad rotatedAt(Vec2, double) const", asMETHODPR(R, rotatedAt, (Vec2, double) const, Quad));
			method("Quad shearedX(double) const", asMETHODPR(R, shearedX, (double) const, Quad));
			method("Quad shearedY(double) const", asMETHODPR(R, shearedY, (double) const, Quad));
			// The return type depends on the number of arguments: one double gives a RoundRect,
			// four give a Polygon.
			method("RoundRect rounded(double) const", asMETHODPR(R, rounded, (double) const, RoundRect));
			method("Polygon rounded(double, double, double, double) const",
				asMETHODPR(R, rounded, (double, double, double, double) const, Polygon));
			if constexpr (IsF)
			{
				method("Rect asRect() const", asMETHODPR(RectF, asRect, () const, Rect));
			}
			method("Quad asQuad() const", asMETHODPR(R, asQuad, () const, Quad));
			// The default is kept as script text, so CloseRing::No must be a name that scripts
			// know and that converts to bool.
			wrapper("LineString outline(bool closeRing = CloseRing::No) const", asFUNCTION(Outline<R>));
			method("LineString outline(double, double) const",
				asMETHODPR(R, outline, (double, double) const, LineString));
			method("Polygon asPolygon() const", asMETHODPR(R, asPolygon, () const, Polygon));

			if constexpr (!IsF)
			{
				// Rect has an extra overload for a Rect target, and the result is still a RectF
				// because in-between positions can be fractional.
				method("RectF lerp(const Rect& in, double) const",
					asMETHODPR(Rect, lerp, (const Rect&, double) const, RectF));
			}
			method("RectF lerp(const RectF& in, double) const", asMETHODPR(R, lerp, (const RectF&, double) const, RectF));

			if constexpr (!IsF)
			{
				// Two Rects overlap in a Rect, so integers are kept; with a RectF on either side
				// the result is a RectF. RectF needs no entry of its own for Rect, as the argument
				// converts through the constructor above.
				method("Rect getOverlap(const Rect& in) const", asMETHODPR(Rect, getOverlap, (const Rect&) const, Rect));
			}
			method("RectF getOverlap(const RectF& in) const", asMETHODPR(R, getOverlap, (const RectF&) const, RectF));

			// The C++ method returns uint64, so the script's size_t has to be a 64-bit unsigned
			// type for the two to agree.
			method("size_t hash() const", asMETHODPR(R, hash, () const, uint64));

			method("bool intersects(const Point& in) const", asMETHODPR(R, intersects, (const Point&) const, bool));
			if constexpr (IsF)
			{
				// The engine's RectF takes this Vec2 by value.
				wrapper("bool intersects(const Vec2& in) const", asFUNCTION(RectFIntersectsVec2));
			}
			else
			{
				method("bool intersects(const Vec2& in) const", asMETHODPR(Rect, intersects, (const Vec2&) const, bool));
			}
			method("bool intersects(const Line& in) const", asMETHODPR(R, intersects, (const Line&) const, bool));
			method("bool intersects(const Bezier2& in) const", asMETHODPR(R, intersects, (const Bezier2&) const, bool));
			method("bool intersects(const Rect& in) const", asMETHODPR(R, intersects, (const Rect&) const, bool));
			method("bool intersects(const RectF& in) const", asMETHODPR(R, intersects, (const RectF&) const, bool));
			method("bool intersects(const Circle& in) const", asMETHODPR(R, intersects, (const Circle&) const, bool));
			method("bool intersects(const Ellipse& in) const", asMETHODPR(R, intersects, (const Ellipse&) const, bool));
			method(
				"bool intersects(const Triangle& in) const", asMETHODPR(R, intersects, (const Triangle&) const, bool));
			method("bool intersects(const Quad& in) const", asMETHODPR(R, intersects, (const Quad&) const, bool));
			method(
				"bool intersects(const RoundRect& in) const", asMETHODPR(R, intersects, (const RoundRect&) const, bool));
			method("bool intersects(const Polygon& in) const", asMETHODPR(R, intersects, (const Polygon&) const, bool));
			method("bool intersects(const LineString& in) const",
				asMETHODPR(R, intersects, (const LineString&) const, bool));

			// Unlike intersects, the Vec2 form is bound directly for both rectangles, as RectF's
			// contains takes it by const reference. There is also no Bezier2 form here, though
			// intersects has one.
			method("bool contains(const Point& in) const", asMETHODPR(R, contains, (const Point&) const, bool));
			method("bool contains(const Vec2& in) const", asMETHODPR(R, contains, (const Vec2&) const, bool));
			method("bool contains(const Line& in) const", asMETHODPR(R, contains, (const Line&) const, bool));
			method("bool contains(const Rect& in) const", asMETHODPR(R, contains, (const Rect&) const, bool));
			method("bool contains(const RectF& in) const", asMETHODPR(R, contains, (const RectF&) const, bool));
			method("bool contains(const Circle& in) const", asMETHODPR(R, contains, (const Circle&) const, bool));
			method("bool contains(const Ellipse& in) const", asMETHODPR(R, contains, (const Ellipse&) const, bool));
			method("bool contains(const Triangle& in) const", asMETHODPR(R, contains, (const Triangle&) const, bool));
			method("bool contains(const Quad& in) const", asMETHODPR(R, contains, (const Quad&) const, bool));
			method(
				"bool contains(const RoundRect& in) const", asMETHODPR(R, contains, (const RoundRect&) const, bool));
			method("bool contains(const Polygon& in) const", asMETHODPR(R, contains, (const Polygon&) const, bool));
			method(
				"bool contains(const LineString& in) const", asMETHODPR(R, contains, (const LineString&) const, bool));

			// These take no arguments, so the cursor and button state comes from the engine, not
			// from the script.
			method("bool leftClicked() const", asMETHODPR(R, leftClicked, () const, bool));
			method("bool leftPressed() const", asMETHODPR(R, leftPressed, () const, bool));
			method("bool leftReleased() const", asMETHODPR(R, leftReleased, () const, bool));
			method("bool rightClicked() const", asMETHODPR(R, rightClicked, () const, bool));
			method("bool rightPressed() const", asMETHODPR(R, rightPressed, () const, bool));
			method("bool rightReleased() const", asMETHODPR(R, rightReleased, () const, bool));
			method("bool mouseOver() const", asMETHODPR(R, mouseOver, () const, bool));

			// Returning a const reference lets draw calls be chained, but a modifying method such
			// as moveBy cannot follow one in the chain.
			method("const $R& draw(const ColorF& in = Palette::White) const",
				asMETHODPR(R, draw, (const ColorF&) const, const R&));
			method("const $R& drawFrame(double thickness = 1.0, const ColorF& in = Palette::White) const",
				asMETHODPR(R, drawFrame, (double, const ColorF&) const, const R&));
			method("const $R& drawFrame(double thickness, const ColorF& in innerColor, const ColorF& in outerColor) const",
				asMETHODPR(R, drawFrame, (double, const ColorF&, const ColorF&) const, const R&));
			// outer has no default, which keeps this apart from the thickness form: drawFrame(2.0)
			// resolves to thickness, drawFrame(1.0, 3.0) to inner and outer.
			method("const $R& drawFrame(double inner, double outer, const ColorF& in = Palette::White) const",
				asMETHODPR(R, drawFrame, (double, double, const ColorF&) const, const R&));
			method("const $R& drawFrame(double inner, double outer, const ColorF& in innerColor, "
				   "const ColorF& in outerColor) const",
				asMETHODPR(R, drawFrame, (double, double, const ColorF&, const ColorF&) const, const R&));
			// offset and blurRadius are required; the remaining defaults are written in script
			// terms and filled in by the script compiler.
			method("const $R& drawShadow(const Vec2&in offset, double blurRadius, double spread = 0.0, "
				   "const ColorF&in color = ColorF(0.0, 0.5), bool fill = true) const",
				asMETHODPR(R, drawShadow, (const Vec2&, double, double, const ColorF&, bool) const, const R&));

			// opCall lets a script write rect(texture), mirroring the C++ operator().
			method("TexturedQuad opCall(const Texture& in) const",
				asMETHODPR(R, operator(), (const Texture&) const, TexturedQuad));
			method("TexturedQuad opCall(const TextureRegion& in) const",
				asMETHODPR(R, operator(), (const TextureRegion&) const, TexturedQuad));

			// Functions registered from here on belong to the type's namespace, so scripts call
			// Rect::FromPoints or RectF::Empty. Both are plain functions without an object, hence
			// asCALL_CDECL rather than the helpers above.
			engine->SetDefaultNamespace(RectNames<R>::type);
			engine->RegisterGlobalFunction(
				Declaration<R>("$R FromPoints($P, $P)").c_str(), asFUNCTIONPR(R::FromPoints, (P, P), R), asCALL_CDECL);
			engine->RegisterGlobalFunction(
				Declaration<R>("$R Empty()").c_str(), asFUNCTIONPR(R::Empty, (), R), asCALL_CDECL);
			// The default namespace is engine state that outlasts this function. Left on the
			// type's name, it would pull later registrations under Rect:: or RectF::.
			engine->SetDefaultNamespace("");
		}
	}

	void RegisterRect(asIScriptEngine* engine) { RegisterRectangle<Rect>(engine); }

	void RegisterRectF(asIScriptEngine* engine) { RegisterRectangle<RectF>(engine); }
}
