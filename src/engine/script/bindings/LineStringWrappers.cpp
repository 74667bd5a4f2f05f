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
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ShapeRegistrar.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		constexpr const char* OutOfRange = "LineString: index out of range";

		using L = LineString;

		void CountConstruct(const uint32 count, L* self) { new (self) L(std::size_t{ count }); }

		void FilledConstruct(const uint32 count, const Vec2& point, L* self) { new (self) L(std::size_t{ count }, point); }

		void ArrayConstruct(const CScriptArray& points, L* self) { new (self) L(FromScriptArray<Vec2>(points)); }

		void PointArrayConstruct(const CScriptArray& points, L* self)
		{
			new (self) L();
			*self = FromScriptArray<Point>(points);
		}

		L& AssignPointArray(const CScriptArray& points, L* self)
		{
			*self = FromScriptArray<Point>(points);
			return *self;
		}

		L& AssignVec2Array(const CScriptArray& points, L* self)
		{
			*self = FromScriptArray<Vec2>(points);
			return *self;
		}

		void AssignPoints(const CScriptArray& points, L* self) { AssignPointArray(points, self); }

		void AssignVec2s(const CScriptArray& points, L* self) { AssignVec2Array(points, self); }

		/// Null after the script exception: the script engine reads no reference from a call that raised.
		[[nodiscard]] Vec2* Index(const std::size_t index, L* self)
		{
			if (index < self->size())
			{
				return &(*self)[index];
			}
			SetScriptException(OutOfRange);
			return nullptr;
		}

		[[nodiscard]] Vec2* Front(L* self) { return Index(0, self); }

		[[nodiscard]] Vec2* Back(L* self) { return self->empty() ? Index(0, self) : &self->back(); }

		void PopFront(L* self)
		{
			if (self->empty())
			{
				SetScriptException(OutOfRange);
				return;
			}
			self->pop_front();
		}

		void PopBack(L* self)
		{
			if (self->empty())
			{
				SetScriptException(OutOfRange);
				return;
			}
			self->pop_back();
		}

		[[nodiscard]] bool NotEmpty(const L* self) { return static_cast<bool>(*self); }

		[[nodiscard]] std::size_t MaxSize(const L*) { return L::max_size(); }
	}
}

#include "linestring.inc"
