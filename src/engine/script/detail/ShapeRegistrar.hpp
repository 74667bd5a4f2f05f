// velkor: internal
#pragma once
// What the shape registrations share: one registration object per type (constructors and wrappers take the object
// last, engine members are the callee), and the shape-pair methods, which every shape registers for a list of other
// shapes in a fixed order. Only the binding files include it.
#include <angelscript.h>
#include <string>

namespace vlk::detail
{
	struct ShapeRegistrar
	{
		AngelScript::asIScriptEngine* engine;

		const char* type;

		/// "double x" at the field's offset.
		void property(const char* declaration, const int offset) const
		{
			engine->RegisterObjectProperty(type, declaration, offset);
		}

		void constructor(const char* declaration, const AngelScript::asSFuncPtr& f) const
		{
			engine->RegisterObjectBehaviour(type, AngelScript::asBEHAVE_CONSTRUCT, declaration, f,
				AngelScript::asCALL_CDECL_OBJLAST);
		}

		void destructor(const AngelScript::asSFuncPtr& f) const
		{
			engine->RegisterObjectBehaviour(type, AngelScript::asBEHAVE_DESTRUCT, "void f()", f,
				AngelScript::asCALL_CDECL_OBJLAST);
		}

		/// An engine member, bound with asMETHODPR so that the overload is the declared one.
		void method(const char* declaration, const AngelScript::asSFuncPtr& f) const
		{
			engine->RegisterObjectMethod(type, declaration, f, AngelScript::asCALL_THISCALL);
		}

		/// A free function taking the declared parameters, then the object.
		void wrapper(const char* declaration, const AngelScript::asSFuncPtr& f) const
		{
			engine->RegisterObjectMethod(type, declaration, f, AngelScript::asCALL_CDECL_OBJLAST);
		}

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
