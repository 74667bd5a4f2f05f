// The ready-triangulated shapes with their builders, and the edge rectangle in single precision that the textured
// shapes take.
#include <angelscript.h>
#include <cstddef>
#include <new>
#include <utility>
#include "engine/geometry2d/FloatRect.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Shape2D.hpp"
#include "engine/script/ScriptArray.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		/// The engine takes the arrays unchecked and later reads vertices through the indices; an index past the
		/// vertices makes the empty shape instead.
		void FromArrays(const CScriptArray& vertices, const CScriptArray& indices, Shape2D* self)
		{
			// Makes Shape2D and FloatRect usable as script values. A Shape2D comes either from
			// script arrays, which are converted and checked before the engine gets them, or from
			// a builder function in the script namespace Shape2D; the draw methods and asPolygon
			// then work on the finished shape. The builders are bound straight to the engine's
			// static functions, apart from Stairs, which goes through a wrapper. FloatRect is
			// simpler: four float fields and two constructors.
			Array<Float2> points = FromScriptArray<Float2>(vertices);
			Array<TriangleIndex> triangles = FromScriptArray<TriangleIndex>(indices);
			const std::size_t count = points.size();
			for (const TriangleIndex& t : triangles)
			{
				// An index equal to the count is already out of range: with 3 vertices, 0 to 2
				// pass and 3 is refused. One bad triangle rejects the whole shape, and an empty
				// triangle list passes because the loop has nothing to test.
				if ((t.i0 >= count) || (t.i1 >= count) || (t.i2 >= count))
				{
					// The script engine will later destroy whatever lies at self, so a valid
					// object has to be built there even when the input is refused.
					new (self) Shape2D();
					return;
				}
			}
			// Both arrays are local copies that are not used again, so they are moved into the
			// shape instead of being copied a second time.
			new (self) Shape2D(std::move(points), std::move(triangles));
		}

		/// A negative count of steps makes no staircase.
		Shape2D Stairs(const Vec2& base, const double w, const double h, const int32 steps, const bool upStairs)
		{
			// The sign is tested before the cast, because -1 as uint32 would be 4294967295 steps;
			// it becomes 0 instead, while 5 stays 5.
			return Shape2D::Stairs(base, w, h, (steps < 0) ? 0u : static_cast<uint32>(steps), upStairs);
		}
	}

	void RegisterShape2D(asIScriptEngine* engine)
	{
		const ValueMembers m{ engine, "Shape2D" };
		m.constructor("void f()", asFUNCTION(DefaultConstruct<Shape2D>));
		m.constructor("void f(const Shape2D& in)", asFUNCTION(CopyConstruct<Shape2D>));
		m.constructor("void f(const Array<Float2>& in, const Array<TriangleIndex>& in)", asFUNCTION(FromArrays));
		// Runs for each Shape2D value the script engine ends, including the empty one FromArrays
		// leaves after a bad index.
		m.destructor(asFUNCTION(Destruct<Shape2D>));
		m.method("Shape2D& opAssign(const Shape2D& in)", asMETHODPR(Shape2D, operator=, (const Shape2D&), Shape2D&));

		// The namespace carries the type's own name, so scripts write Shape2D::Cross(...) as they
		// would call a static member in C++.
		engine->SetDefaultNamespace("Shape2D");
		auto builder = [engine](const char* declaration, const asSFuncPtr& f) {
			engine->RegisterGlobalFunction(declaration, f, asCALL_CDECL);
		};
		// asFUNCTIONPR names the parameter types and the return type, which settles the choice
		// where a builder is overloaded. The defaults are script expressions: Cross(50, 10) is
		// completed with a centre of Vec2(0, 0) and an angle of 0.0.
		builder("Shape2D Cross(double r, double width, const Vec2& in center = Vec2(0, 0), double angle = 0.0)",
			asFUNCTIONPR(Shape2D::Cross, (double, double, const Vec2&, double), Shape2D));
		builder("Shape2D Plus(double r, double width, const Vec2& in center = Vec2(0, 0), double angle = 0.0)",
			asFUNCTIONPR(Shape2D::Plus, (double, double, const Vec2&, double), Shape2D));
		builder("Shape2D Pentagon(double r, const Vec2& in center = Vec2(0, 0), double angle = 0.0)",
			asFUNCTIONPR(Shape2D::Pentagon, (double, const Vec2&, double), Shape2D));
		builder("Shape2D Hexagon(double r, const Vec2& in center = Vec2(0, 0), double angle = 0.0)",
			asFUNCTIONPR(Shape2D::Hexagon, (double, const Vec2&, double), Shape2D));
		builder("Shape2D Ngon(uint32 n, double r, const Vec2& in center = Vec2(0, 0), double angle = 0.0)",
			asFUNCTIONPR(Shape2D::Ngon, (uint32, double, const Vec2&, double), Shape2D));
		builder("Shape2D Star(double r, const Vec2& in center = Vec2(0, 0), double angle = 0.0)",
			asFUNCTIONPR(Shape2D::Star, (double, const Vec2&, double), Shape2D));
		builder("Shape2D NStar(uint32 n, double rOuter, double rInner, const Vec2& in center = Vec2(0, 0), double "
				"angle = 0.0)",
			asFUNCTIONPR(Shape2D::NStar, (uint32, double, double, const Vec2&, double), Shape2D));
		// Arrow comes in two forms, two points or one Line, and neither has defaults, so the width
		// and the head size must be given.
		builder("Shape2D Arrow(const Vec2& in from, const Vec2& in to, double width, const Vec2& in headSize)",
			asFUNCTIONPR(Shape2D::Arrow, (const Vec2&, const Vec2&, double, const Vec2&), Shape2D));
		builder("Shape2D Arrow(const Line& in line, double width, const Vec2& in headSize)",
			asFUNCTIONPR(Shape2D::Arrow, (const Line&, double, const Vec2&), Shape2D));
		builder("Shape2D DoubleHeadedArrow(const Vec2& in from, const Vec2& in to, double width, const Vec2& in "
				"headSize)",
			asFUNCTIONPR(Shape2D::DoubleHeadedArrow, (const Vec2&, const Vec2&, double, const Vec2&), Shape2D));
		builder("Shape2D DoubleHeadedArrow(const Line& in line, double width, const Vec2& in headSize)",
			asFUNCTIONPR(Shape2D::DoubleHeadedArrow, (const Line&, double, const Vec2&), Shape2D));
		builder("Shape2D Rhombus(double w, double h, const Vec2& in center = Vec2(0, 0), double angle = 0.0)",
			asFUNCTIONPR(Shape2D::Rhombus, (double, double, const Vec2&, double), Shape2D));
		builder("Shape2D RectBalloon(const RectF& in rect, const Vec2& in target, double pointingRootRatio = 0.5)",
			asFUNCTIONPR(Shape2D::RectBalloon, (const RectF&, const Vec2&, double), Shape2D));
		// This binds the wrapper above, not the engine's function. The script type is int32 so
		// that a negative count arrives with its sign and can be caught there.
		builder("Shape2D Stairs(const Vec2& in base, double w, double h, int32 steps, bool upStairs = true)",
			asFUNCTION(Stairs));
		builder("Shape2D Heart(double r, const Vec2& in center = Vec2(0, 0), double angle = 0.0)",
			asFUNCTIONPR(Shape2D::Heart, (double, const Vec2&, double), Shape2D));
		// Unlike the neighbouring builders, Squircle takes no angle, and its centre and quality
		// must be passed each time.
		builder("Shape2D Squircle(double r, const Vec2& in center, uint32 quality)",
			asFUNCTIONPR(Shape2D::Squircle, (double, const Vec2&, uint32), Shape2D));
		// Back to the global namespace, so that whatever is registered after this function does
		// not end up under Shape2D.
		engine->SetDefaultNamespace("");

		// Returning a const reference lets a script chain calls, such as draw() followed by
		// drawFrame().
		m.method("const Shape2D& draw(const ColorF& in color = Palette::White) const",
			asMETHODPR(Shape2D, draw, (const ColorF&) const, const Shape2D&));
		m.method("const Shape2D& drawFrame(double thickness = 1.0, const ColorF& in color = Palette::White) const",
			asMETHODPR(Shape2D, drawFrame, (double, const ColorF&) const, const Shape2D&));
		m.method("const Shape2D& drawWireframe(double thickness = 1.0, const ColorF& in color = Palette::White) const",
			asMETHODPR(Shape2D, drawWireframe, (double, const ColorF&) const, const Shape2D&));
		m.method("Polygon asPolygon() const", asMETHODPR(Shape2D, asPolygon, () const, Polygon));
	}

	void RegisterFloatRect(asIScriptEngine* engine)
	{
		constexpr const char* type = "FloatRect";
		// Scripts access the edges directly in memory at these offsets. The compiler computes
		// them, so reordering the fields of FloatRect needs no change here, but renaming one or
		// changing its type does.
		engine->RegisterObjectProperty(type, "float left", offsetof(FloatRect, left));
		engine->RegisterObjectProperty(type, "float top", offsetof(FloatRect, top));
		engine->RegisterObjectProperty(type, "float right", offsetof(FloatRect, right));
		engine->RegisterObjectProperty(type, "float bottom", offsetof(FloatRect, bottom));
		engine->RegisterObjectBehaviour(type, asBEHAVE_CONSTRUCT, "void f(const FloatRect &in)",
			asFUNCTION(CopyConstruct<FloatRect>), asCALL_CDECL_OBJLAST);
		// The four floats are passed on in the order the script wrote them, and the extra
		// parentheses protect the commas of the template list from the macro.
		engine->RegisterObjectBehaviour(type, asBEHAVE_CONSTRUCT, "void f(float, float, float, float)",
			asFUNCTION((ValueConstruct<FloatRect, float, float, float, float>)), asCALL_CDECL_OBJLAST);
	}
}
