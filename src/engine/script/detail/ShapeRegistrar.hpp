// velkor: internal
#pragma once
// What the shape registrations share: the value type's registration calls, and the shape-pair methods, which every
// shape registers for a list of other shapes in a fixed order. Only the binding files include it.
#include <angelscript.h>
#include <string>
#include "engine/script/detail/ValueMembers.hpp"

namespace vlk::detail
{
	struct ShapeRegistrar : ValueMembers
	{
		/// "bool intersects(const Point& in) const" and the like, bound to the member taking that type.
		template <class Shape, class Other>
		void intersects(const char* other) const
		{
			using namespace AngelScript;
			method(PairDeclaration("intersects", other).c_str(),
				asMETHODPR(Shape, intersects, (const Other&) const, bool));
		}

		/// "bool contains(const Point& in) const" and the like.
		template <class Shape, class Other>
		void contains(const char* other) const
		{
			using namespace AngelScript;
			method(PairDeclaration("contains", other).c_str(), asMETHODPR(Shape, contains, (const Other&) const, bool));
		}

		/// The seven mouse tests every shape has, in their registration order.
		template <class Shape>
		void mouse() const
		{
			using namespace AngelScript;
			method("bool leftClicked() const", asMETHOD(Shape, leftClicked));
			method("bool leftPressed() const", asMETHOD(Shape, leftPressed));
			method("bool leftReleased() const", asMETHOD(Shape, leftReleased));
			method("bool rightClicked() const", asMETHOD(Shape, rightClicked));
			method("bool rightPressed() const", asMETHOD(Shape, rightPressed));
			method("bool rightReleased() const", asMETHOD(Shape, rightReleased));
			method("bool mouseOver() const", asMETHOD(Shape, mouseOver));
		}

		[[nodiscard]] static std::string PairDeclaration(const char* verb, const char* other)
		{
			return std::string{ "bool " } + verb + "(const " + other + "& in) const";
		}
	};
}
