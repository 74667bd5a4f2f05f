// Spline2D for scripts: the engine's spline, its members bound directly. The constructors convert script arrays and
// line strings; the per-segment queries check the segment index, which the engine leaves to its callers.
#include <angelscript.h>
#include <cstddef>
#include <new>
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Spline2D.hpp"
#include "engine/script/ScriptArray.hpp"
#include "engine/script/bindings/Spline2DBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// Adapts the engine's spline to the form in which scripts call it: free functions take the
		// object as their last parameter, and RegisterSpline2D ties them to script declarations.
		// The constructor functions build the object in storage the caller supplies, from points,
		// a tension and, for the ring forms, a closing flag. Queries about one segment pass
		// through HasSegment first, which reports a bad index to the script and makes the query
		// return a zero or default value. The remaining members are bound straight to the engine's
		// class.
		void FromArray(const CScriptArray& points, const double tension, Spline2D* self)
		{
			new (self) Spline2D(FromScriptArray<Vec2>(points), tension);
		}

		void FromLineString(const LineString& points, const double tension, Spline2D* self)
		{
			// The cast hands the line string over as its array of points, so the same engine
			// constructor serves here as in FromArray, without the script array conversion.
			new (self) Spline2D(static_cast<const Array<Vec2>&>(points), tension);
		}

		void RingFromArray(const CScriptArray& points, const bool closeRing, const double tension, Spline2D* self)
		{
			// CloseRing gives the flag a type of its own. A bare bool converts to double in C++,
			// so it could otherwise be taken for the tension.
			new (self) Spline2D(FromScriptArray<Vec2>(points), CloseRing{ closeRing }, tension);
		}

		void RingFromLineString(const LineString& points, const bool closeRing, const double tension, Spline2D* self)
		{
			new (self) Spline2D(static_cast<const Array<Vec2>&>(points), CloseRing{ closeRing }, tension);
		}

		bool NotEmpty(const Spline2D* self) { return static_cast<bool>(*self); }

		/// Whether segment i exists; sets the script exception when it does not.
		[[nodiscard]] bool HasSegment(const Spline2D& spline, const std::size_t i)
		{
			// With a size of 3, indices 0 to 2 pass and 3 is refused; an empty spline refuses
			// every index. The index is unsigned, so there is no lower bound to test.
			if (i < spline.size())
			{
				return true;
			}
			// Setting the exception does not leave this C++ function. The false result is what
			// keeps the caller from going on to the engine.
			SetScriptException("Spline2D: segment index out of range");
			return false;
		}

		RectF FastBoundingRect(const std::size_t i, const Spline2D* self)
		{
			// Only the chosen branch is evaluated, so the engine never sees a refused index. The
			// empty rectangle merely fills the return value, since the script stops at the
			// exception.
			return HasSegment(*self, i) ? self->fastBoundingRect(i) : RectF{};
		}

		RectF BoundingRect(const std::size_t i, const Spline2D* self)
		{
			return HasSegment(*self, i) ? self->boundingRect(i) : RectF{};
		}

		double Length(const std::size_t i, const double maxError, const Spline2D* self)
		{
			return HasSegment(*self, i) ? self->length(i, maxError) : 0.0;
		}

		double PartLength(const std::size_t i, const double t0, const double t1, const double maxError,
			const Spline2D* self)
		{
			// Only the index is checked; t0, t1 and maxError reach the engine as the script gave
			// them.
			return HasSegment(*self, i) ? self->length(i, t0, t1, maxError) : 0.0;
		}

		Vec2 Position(const std::size_t i, const double t, const Spline2D* self)
		{
			return HasSegment(*self, i) ? self->position(i, t) : Vec2{};
		}

		Vec2 Velocity(const std::size_t i, const double t, const Spline2D* self)
		{
			return HasSegment(*self, i) ? self->velocity(i, t) : Vec2{};
		}

		Vec2 Acceleration(const std::size_t i, const double t, const Spline2D* self)
		{
			return HasSegment(*self, i) ? self->acceleration(i, t) : Vec2{};
		}

		double Curvature(const std::size_t i, const double t, const Spline2D* self)
		{
			return HasSegment(*self, i) ? self->curvature(i, t) : 0.0;
		}
	}

	// Adds behaviours and members to the script type. The other types named in the declarations,
	// such as LineString and Polygon, must be known to the script engine before this runs, or the
	// declarations cannot be parsed.
	void RegisterSpline2D(asIScriptEngine* engine)
	{
		const ValueMembers m{ engine, "Spline2D" };
		m.constructor("void f()", asFUNCTION(DefaultConstruct<Spline2D>));
		m.constructor("void f(const Spline2D& in)", asFUNCTION(CopyConstruct<Spline2D>));
		// The second argument picks the constructor: 0.5 is a tension and lands here, while true
		// is a closing flag and lands in RingFromArray.
		m.constructor("void f(const Array<Vec2>& in, double tension = 0.0) explicit", asFUNCTION(FromArray));
		m.constructor("void f(const LineString& in, double tension = 0.0) explicit", asFUNCTION(FromLineString));
		m.constructor("void f(const Array<Vec2>& in, bool closeRing, double tension = 0.0) explicit",
			asFUNCTION(RingFromArray));
		m.constructor("void f(const LineString& in, bool closeRing, double tension = 0.0) explicit",
			asFUNCTION(RingFromLineString));
		m.destructor(asFUNCTION(Destruct<Spline2D>));

		m.method("Spline2D& opAssign(const Spline2D& in)",
			asMETHODPR(Spline2D, operator=, (const Spline2D&), Spline2D&));
		// The noexcept in the signature is part of the type cast to, so this line compiles only
		// while the engine's member is noexcept too.
		m.method("size_t size() const", asMETHODPR(Spline2D, size, () const noexcept, size_t));
		m.method("bool isEmpty() const", asMETHODPR(Spline2D, isEmpty, () const noexcept, bool));
		m.wrapper("bool opImplConv() const", asFUNCTION(NotEmpty));
		m.method("bool isRing() const", asMETHODPR(Spline2D, isRing, () const noexcept, bool));
		m.method("void clear()", asMETHODPR(Spline2D, clear, () noexcept, void));
		m.wrapper("RectF fastBoundingRect(size_t) const", asFUNCTION(FastBoundingRect));
		m.wrapper("RectF boundingRect(size_t) const", asFUNCTION(BoundingRect));
		m.wrapper("double length(size_t i, double maxError = 0.01) const", asFUNCTION(Length));
		// Two doubles after the index select this form. A single one, as in length(0, 0.5), is the
		// maxError of the whole segment's length and not a t0.
		m.wrapper("double length(size_t i, double t0, double t1, double maxError = 0.01) const",
			asFUNCTION(PartLength));
		m.wrapper("Vec2 position(size_t, double) const", asFUNCTION(Position));
		m.wrapper("Vec2 velocity(size_t, double) const", asFUNCTION(Velocity));
		// The second derivative, under the name scripts know it by.
		m.wrapper("Vec2 boundingRect(size_t, double) const", asFUNCTION(Acceleration));
		m.wrapper("double curvature(size_t, double) const", asFUNCTION(Curvature));
		// Defaults live in the declaration and are filled in when a script is compiled; the C++
		// member is still called with its full argument list.
		m.method("LineString asLineString(int32 quality = 24) const",
			asMETHODPR(Spline2D, asLineString, (int32) const, LineString));
		m.method("Polygon calculateRoundBuffer(double distance, int32 quality = 24, int32 bufferQuality = 24) const",
			asMETHODPR(Spline2D, calculateRoundBuffer, (double, int32, int32) const, Polygon));
		m.method("const Spline2D& draw(const ColorF& in = Palette::White, int32 quality = 24) const",
			asMETHODPR(Spline2D, draw, (const ColorF&, int32) const, const Spline2D&));
		m.method("const Spline2D& draw(double, const ColorF& in = Palette::White, int32 quality = 24) const",
			asMETHODPR(Spline2D, draw, (double, const ColorF&, int32) const, const Spline2D&));
		m.method("const Spline2D& draw(const LineStyle& in, double, const ColorF& in = Palette::White, int32 quality "
				 "= 24) const",
			asMETHODPR(Spline2D, draw, (const LineStyle&, double, const ColorF&, int32) const, const Spline2D&));
		m.method("void swap(Spline2D& inout)", asMETHODPR(Spline2D, swap, (Spline2D&) noexcept, void));
	}
}
