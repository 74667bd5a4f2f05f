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
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// Holds the free functions through which scripts build and query a spline, with the object
		// as the last parameter. Construction places the spline in storage supplied by the caller,
		// after turning a script array or line string into an array of points. Queries on a
		// segment share one index check, and a failed check raises the script exception and yields
		// a zero or default value. The functions have internal linkage, so equal names in another
		// source file do not clash.
		void FromArray(const CScriptArray& points, const double tension, Spline2D* self)
		{
			new (self) Spline2D(FromScriptArray<Vec2>(points), tension);
		}

		void FromLineString(const LineString& points, const double tension, Spline2D* self)
		{
			// Passing the base array by reference avoids the conversion that a script array needs.
			new (self) Spline2D(static_cast<const Array<Vec2>&>(points), tension);
		}

		void RingFromArray(const CScriptArray& points, const bool closeRing, const double tension, Spline2D* self)
		{
			// The flag goes in as a CloseRing, ahead of the tension, which selects the engine's
			// ring constructor even when the flag is false.
			new (self) Spline2D(FromScriptArray<Vec2>(points), CloseRing{ closeRing }, tension);
		}

		void RingFromLineString(const LineString& points, const bool closeRing, const double tension, Spline2D* self)
		{
			new (self) Spline2D(static_cast<const Array<Vec2>&>(points), CloseRing{ closeRing }, tension);
		}

		// The explicit cast asks the spline's own bool conversion, so the answer follows the
		// engine's rule and not a size test made here.
		bool NotEmpty(const Spline2D* self) { return static_cast<bool>(*self); }

		/// Whether segment i exists; sets the script exception when it does not.
		[[nodiscard]] bool HasSegment(const Spline2D& spline, const std::size_t i)
		{
			// The bound is exclusive: for a size of 4 the last accepted index is 3.
			if (i < spline.size())
			{
				return true;
			}
			SetScriptException("Spline2D: segment index out of range");
			return false;
		}

		RectF FastBoundingRect(const std::size_t i, const Spline2D* self)
		{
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
			// The check covers the index alone, and the order of arguments matters: t0 and t1 come
			// before maxError, all three being doubles that the compiler cannot tell apart.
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
			// The 0.0 for a refused index equals a possible real curvature, so the script
			// exception is the only sign of failure.
			return HasSegment(*self, i) ? self->curvature(i, t) : 0.0;
		}
	}
}

#include "spline2d.inc"
