// LineString for scripts: the engine's polyline, its members bound directly. The constructors, the assignments
// from script arrays and the element access that the engine leaves unchecked (operator[], front, back and the pops
// on an empty line) are small wrappers; a script stepping outside the points gets a script exception instead.
#include <angelscript.h>
#include <cstddef>
#include <new>
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/Spline2D.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/script/ScriptArray.hpp"
#include "engine/script/bindings/LineStringBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ShapeRegistrar.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// One message shared by the index, front, back and both pop wrappers.
		constexpr const char* OutOfRange = "LineString: index out of range";

		using L = LineString;

		// Builds in the raw memory the script engine supplies. The count is widened from the
		// script's uint32 to size_t so that the engine's count constructor is the one chosen.
		void CountConstruct(const uint32 count, L* self) { new (self) L(std::size_t{ count }); }

		void FilledConstruct(const uint32 count, const Vec2& point, L* self) { new (self) L(std::size_t{ count }, point); }

		// The script array is first converted to an engine array of Vec2, from which the line is
		// built.
		void ArrayConstruct(const CScriptArray& points, L* self) { new (self) L(FromScriptArray<Vec2>(points)); }

		// The points have to be converted from Point, which goes through the line's assignment.
		void PointArrayConstruct(const CScriptArray& points, L* self)
		{
			// Assignment needs a live object, and self is still raw memory here, so an empty line
			// is constructed first.
			new (self) L();
			*self = FromScriptArray<Point>(points);
		}

		L& AssignPointArray(const CScriptArray& points, L* self)
		{
			*self = FromScriptArray<Point>(points);
			return *self;
		}

		// Replaces the points of a line that already exists, unlike ArrayConstruct, which starts
		// from raw memory.
		L& AssignVec2Array(const CScriptArray& points, L* self)
		{
			*self = FromScriptArray<Vec2>(points);
			return *self;
		}

		// The script's assign is declared void, so this drops the reference that AssignPointArray
		// returns.
		void AssignPoints(const CScriptArray& points, L* self) { AssignPointArray(points, self); }

		void AssignVec2s(const CScriptArray& points, L* self) { AssignVec2Array(points, self); }

		/// Null after the script exception: the script engine reads no reference from a call that raised.
		[[nodiscard]] Vec2* Index(const std::size_t index, L* self)
		{
			// The index is unsigned, so one test covers both ends: with 3 points, 0 to 2 pass and
			// 3 raises, and a script's -1 arrives as a huge number and raises too. On an empty
			// line even 0 fails.
			if (index < self->size())
			{
				return &(*self)[index];
			}
			SetScriptException(OutOfRange);
			return nullptr;
		}

		// Needs no empty test of its own, since Index refuses 0 when there are no points.
		[[nodiscard]] Vec2* Front(L* self) { return Index(0, self); }

		// On an empty line Index(0) is called just to raise the exception and give null; the
		// engine's back() is reached only with at least one point.
		[[nodiscard]] Vec2* Back(L* self) { return self->empty() ? Index(0, self) : &self->back(); }

		void PopFront(L* self)
		{
			// The return after the exception matters: without it the engine's pop_front would
			// still run on the empty line.
			if (self->empty())
			{
				SetScriptException(OutOfRange);
				return;
			}
			self->pop_front();
		}

		// The same guard as PopFront, for the other end.
		void PopBack(L* self)
		{
			if (self->empty())
			{
				SetScriptException(OutOfRange);
				return;
			}
			self->pop_back();
		}

		// Spells out the line's own conversion to bool as a function that can be registered for
		// opImplConv.
		[[nodiscard]] bool NotEmpty(const L* self) { return static_cast<bool>(*self); }

		// max_size is a static member, so the object pointer goes unused; it is there because the
		// registration as a method passes one.
		[[nodiscard]] std::size_t MaxSize(const L*) { return L::max_size(); }
	}

	// LineString must already be a registered type, and so must the types its declarations name,
	// such as Line, Polygon, Spline2D and LineStyle.
	void RegisterLineString(asIScriptEngine* engine)
	{
		// Holds the engine and the type name for the lines below. C++ member functions go through
		// method; the free functions above, which take the object last, go through wrapper.
		const ShapeRegistrar m{ engine, "LineString" };
		m.constructor("void f()", asFUNCTION(DefaultConstruct<L>));
		m.constructor("void f(const LineString& in)", asFUNCTION(CopyConstruct<L>));
		// explicit keeps a bare number from turning into a line: passing 3 where a LineString is
		// expected does not compile instead of making three points.
		m.constructor("void f(uint32) explicit", asFUNCTION(CountConstruct));
		m.constructor("void f(uint32, const Vec2& in)", asFUNCTION(FilledConstruct));
		// Lets a script write a brace list of any number of Vec2. The inner parentheses are needed
		// because the macro would otherwise split its argument at the comma between the template
		// arguments.
		engine->RegisterObjectBehaviour("LineString", asBEHAVE_LIST_CONSTRUCT, "void f(const Vec2& in) {repeat Vec2}",
			asFUNCTION((RepeatListConstruct<L, Vec2>)), asCALL_CDECL_OBJLAST);
		// Neither array constructor is explicit, which is what allows an array to be assigned to a
		// line: the array is converted to a temporary line and opAssign copies that.
		m.constructor("void f(const Array<Vec2>& in)", asFUNCTION(ArrayConstruct));
		m.constructor("void f(const Array<Point>& in)", asFUNCTION(PointArrayConstruct));
		m.destructor(asFUNCTION(Destruct<L>));

		m.method("LineString& opAssign(const LineString& in)", asMETHODPR(L, operator=, (const L&), L&));
		// No opAssign of its own for either array: the library lets an initialisation list (`lines = { a, b };`)
		// match every input parameter whose type has a list constructor, at no cost, so with the two array forms
		// beside this one that assignment matched three alike. An array is assigned through the constructors from
		// it, with the points the array forms gave.
		// The engine's assign of its base array takes a line string as it is.
		m.method("void assign(const LineString& in)", asMETHODPR(L, assign, (const Array<Vec2>&), void));
		// Named assign calls are given the array forms that opAssign leaves out.
		m.wrapper("void assign(const Array<Point>& in)", asFUNCTION(AssignPoints));
		m.wrapper("void assign(const Array<Vec2>& in)", asFUNCTION(AssignVec2s));
		// at is bound to the engine's own member in both forms, while the index operator below
		// goes through Index because the engine's operator[] does no check.
		m.method("Vec2& at(size_t index)", asMETHODPR(L, at, (std::size_t), Vec2&));
		m.method("const Vec2& at(size_t index) const", asMETHODPR(L, at, (std::size_t) const, const Vec2&));
		// The same Index serves both forms. It returns a mutable pointer, so for a const line it
		// is the const Vec2& in the script declaration that keeps the script from writing to the
		// point.
		m.wrapper("Vec2& opIndex(size_t index)", asFUNCTION(Index));
		m.wrapper("const Vec2& opIndex(size_t index) const", asFUNCTION(Index));
		m.method("void push_front(const Vec2& in)", asMETHODPR(L, push_front, (const Vec2&), void));
		m.method("void push_back(const Vec2& in)", asMETHODPR(L, push_back, (const Vec2&), void));
		// The single pops use the wrappers, which raise on an empty line; the counted pops are
		// bound to the engine's members as they are.
		m.wrapper("void pop_front()", asFUNCTION(PopFront));
		m.method("void pop_front_N(size_t)", asMETHOD(L, pop_front_N));
		m.wrapper("void pop_back()", asFUNCTION(PopBack));
		m.method("void pop_back_N(size_t)", asMETHOD(L, pop_back_N));
		// Returns the line itself, so appends can be chained, as in line << a << b.
		m.method("LineString& opShl(const Vec2& in)", asMETHODPR(L, operator<<, (const Vec2&), L&));
		m.wrapper("Vec2& front()", asFUNCTION(Front));
		m.wrapper("const Vec2& front() const", asFUNCTION(Front));
		m.wrapper("Vec2& back()", asFUNCTION(Back));
		m.wrapper("const Vec2& back() const", asFUNCTION(Back));
		m.method("bool empty() const", asMETHOD(L, empty));
		m.method("bool isEmpty() const", asMETHOD(L, isEmpty));
		// The implicit conversion allows a line to stand as a condition, as in if (line).
		m.wrapper("bool opImplConv() const", asFUNCTION(NotEmpty));
		m.method("size_t size() const", asMETHOD(L, size));
		m.wrapper("size_t max_size() const", asFUNCTION(MaxSize));
		m.method("void reserve(size_t)", asMETHOD(L, reserve));
		m.method("size_t capacity() const", asMETHOD(L, capacity));
		m.method("void shrink_to_fit()", asMETHOD(L, shrink_to_fit));
		m.method("void clear()", asMETHOD(L, clear));
		m.method("void release()", asMETHOD(L, release));
		// The parameter list chooses the overload that takes a count alone.
		m.method("void resize(size_t)", asMETHODPR(L, resize, (std::size_t), void));
		m.method("LineString& fill(const Vec2& in)", asMETHOD(L, fill));
		m.method("size_t num_points() const", asMETHOD(L, num_points));
		// A CloseRing is one bool, passed as the script's bool is.
		m.method("size_t num_lines(bool closeRing = CloseRing::No) const", asMETHOD(L, num_lines));
		// The default is script text, so scripts need a bool constant named CloseRing::No; it is
		// not taken from the C++ declaration.
		m.method("Line line(size_t index, bool closeRing = CloseRing::No) const", asMETHOD(L, line));

		m.method("Vec2 normalAtPoint(size_t index, bool closeRing = CloseRing::No) const", asMETHOD(L, normalAtPoint));
		m.method("Vec2 normalAtLine(size_t index, bool closeRing = CloseRing::No) const", asMETHOD(L, normalAtLine));
		// The transforms come in pairs: the const form (movedBy, scaled, scaledAt) returns a new
		// line, and the other (moveBy, scale, scaleAt) changes this one and returns a reference to
		// it. The macro's return type, L or L&, has to agree with the script declaration.
		m.method("LineString movedBy(double, double) const", asMETHODPR(L, movedBy, (double, double) const, L));
		m.method("LineString movedBy(Vec2) const", asMETHODPR(L, movedBy, (Vec2) const, L));
		m.method("LineString& moveBy(double, double)", asMETHODPR(L, moveBy, (double, double), L&));
		m.method("LineString& moveBy(Vec2)", asMETHODPR(L, moveBy, (Vec2), L&));
		m.method("LineString scaled(double) const", asMETHODPR(L, scaled, (double) const, L));
		m.method("LineString scaled(double, double) const", asMETHODPR(L, scaled, (double, double) const, L));
		m.method("LineString scaled(Vec2) const", asMETHODPR(L, scaled, (Vec2) const, L));
		m.method("LineString& scale(double)", asMETHODPR(L, scale, (double), L&));
		m.method("LineString& scale(double, double)", asMETHODPR(L, scale, (double, double), L&));
		m.method("LineString& scale(Vec2)", asMETHODPR(L, scale, (Vec2), L&));
		// Each overload is picked by its exact parameter list, so a pair of doubles and a Vec2 are
		// separate registrations.
		m.method("LineString scaledAt(Vec2, double) const", asMETHODPR(L, scaledAt, (Vec2, double) const, L));
		m.method(
			"LineString scaledAt(Vec2, double, double) const", asMETHODPR(L, scaledAt, (Vec2, double, double) const, L));
		m.method("LineString scaledAt(Vec2, Vec2) const", asMETHODPR(L, scaledAt, (Vec2, Vec2) const, L));
		m.method("LineString& scaleAt(Vec2, double)", asMETHODPR(L, scaleAt, (Vec2, double), L&));
		m.method("LineString& scaleAt(Vec2, double, double)", asMETHODPR(L, scaleAt, (Vec2, double, double), L&));
		m.method("LineString& scaleAt(Vec2, Vec2)", asMETHODPR(L, scaleAt, (Vec2, Vec2), L&));
		m.method("RectF computeBoundingRect() const", asMETHOD(L, computeBoundingRect));
		// A member pointer carries no default arguments, so the defaults for scripts are written
		// out in the declarations here and must be kept up by hand.
		m.method("LineString simplified(double maxDistance = 2.0, bool closeRing = CloseRing::No) const",
			asMETHOD(L, simplified));
		m.method("LineString densified(double maxDistance = 2.0, bool closeRing = CloseRing::No) const",
			asMETHOD(L, densified));
		// AngelScript does not convert between bool and int, so catmullRom(12) takes this overload
		// and catmullRom(true) the next.
		m.method("LineString catmullRom(int32 interpolation = 24) const", asMETHODPR(L, catmullRom, (int32) const, L));
		// The macro must name CloseRing, the real C++ parameter type, although the script sees a
		// bool.
		m.method("LineString catmullRom(bool closeRing, int32 interpolation = 24) const",
			asMETHODPR(L, catmullRom, (CloseRing, int32) const, L));
		m.method("double calculateLength(bool closeRing = CloseRing::No) const", asMETHOD(L, calculateLength));
		m.method("Vec2 calculatePointFromOrigin(double, bool closeRing = CloseRing::No) const",
			asMETHOD(L, calculatePointFromOrigin));
		m.method("LineString extractLineString(double, double, bool closeRing = CloseRing::No) const",
			asMETHOD(L, extractLineString));
		// The open and closed buffers are separate methods here and not one with a closeRing flag,
		// so there is no such argument to pass.
		m.method("Polygon calculateBuffer(double distance, int32 quality = 24) const", asMETHOD(L, calculateBuffer));
		m.method("Polygon calculateBufferClosed(double distance, int32 quality = 24) const",
			asMETHOD(L, calculateBufferClosed));
		m.method(
			"Polygon calculateRoundBuffer(double distance, int32 quality = 24) const", asMETHOD(L, calculateRoundBuffer));
		m.method("Polygon calculateRoundBufferClosed(double distance, int32 quality = 24) const",
			asMETHOD(L, calculateRoundBufferClosed));
		m.method("Spline2D asSpline(bool closeRing = CloseRing::No) const", asMETHOD(L, asSpline));

		// The string is the script name of the second template type and the two must agree;
		// otherwise the C++ function would read the script's object as a different shape. A new
		// shape needs its own line here as well as a registered type.
		m.intersects<L, Point>("Point");
		m.intersects<L, Vec2>("Vec2");
		m.intersects<L, Line>("Line");
		m.intersects<L, Bezier2>("Bezier2");
		m.intersects<L, Bezier3>("Bezier3");
		m.intersects<L, Rect>("Rect");
		m.intersects<L, RectF>("RectF");
		m.intersects<L, Circle>("Circle");
		m.intersects<L, Ellipse>("Ellipse");
		m.intersects<L, Triangle>("Triangle");
		m.intersects<L, Quad>("Quad");
		m.intersects<L, RoundRect>("RoundRect");
		m.intersects<L, Polygon>("Polygon");
		// A line can also be tested against another line, or itself.
		m.intersects<L, LineString>("LineString");

		// The draw and drawClosed forms leave the line unchanged and return it as a const
		// reference, so further const calls can follow. The colour may be omitted, as its default
		// is written in the declaration.
		m.method("const LineString& draw(const ColorF& in = Palette::White) const",
			asMETHODPR(L, draw, (const ColorF&) const, const L&));
		m.method("const LineString& draw(double, const ColorF& in = Palette::White) const",
			asMETHODPR(L, draw, (double, const ColorF&) const, const L&));
		// With a LineStyle the double has no default and must be given; just the colour can be
		// left out.
		m.method("const LineString& draw(const LineStyle& in, double, const ColorF& in = Palette::White) const",
			asMETHODPR(L, draw, (const LineStyle&, double, const ColorF&) const, const L&));
		m.method("const LineString& drawClosed(const ColorF& in = Palette::White) const",
			asMETHODPR(L, drawClosed, (const ColorF&) const, const L&));
		m.method("const LineString& drawClosed(double, const ColorF& in = Palette::White) const",
			asMETHODPR(L, drawClosed, (double, const ColorF&) const, const L&));
		m.method("const LineString& drawClosed(const LineStyle& in, double, const ColorF& in = Palette::White) const",
			asMETHODPR(L, drawClosed, (const LineStyle&, double, const ColorF&) const, const L&));

		// inout because the other line is changed too: each ends up with the other's points. A
		// const reference or an in parameter would not carry the exchange back to the caller.
		m.method("void swap(LineString& inout)", asMETHOD(L, swap));
	}
}
