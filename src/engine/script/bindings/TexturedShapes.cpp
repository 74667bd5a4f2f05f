// TexturedQuad, TexturedCircle and TexturedRoundRect for scripts: a shape with a shared texture and its UV
// rectangle. Fields are viewed in place; the draws are the engine's, except that the in-place draw returns the
// stored shape itself, as the script's "const Quad&" and the like ask.
#include <angelscript.h>
#include <cstddef>
#include "engine/render/texture/TexturedCircle.hpp"
#include "engine/render/texture/TexturedQuad.hpp"
#include "engine/render/texture/TexturedRoundRect.hpp"
#include "engine/script/bindings/TextureBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// The engine types have no default constructor: every number 0 and the empty texture.

		void ConstructEmptyQuad(TexturedQuad* self) { new (self) TexturedQuad(Texture{}, FloatRect{}, Quad{}, Float2{}); }

		// Placement new, as self points to raw script memory with no object in it yet; assigning
		// to it instead would treat garbage as a live texture handle.
		void ConstructEmptyCircle(TexturedCircle* self) { new (self) TexturedCircle(Texture{}, FloatRect{}, Circle{}); }

		void ConstructEmptyRoundRect(TexturedRoundRect* self)
		{
			// The argument order is texture, UV rectangle, shape, as for the circle; only the quad
			// takes a further Float2, its center.
			new (self) TexturedRoundRect(Texture{}, FloatRect{}, RoundRect{});
		}

		/// Draws in place and returns the stored shape (`Shape Type::*` names it).
		template <class Type, class Shape, Shape Type::*Field>
		const Shape& DrawInPlace(const ColorF& color, const Type* self)
		{
			// The result of the engine's draw is dropped, because the script is to receive the
			// stored field and not a returned value.
			self->draw(color);
			// The reference points into self, so it is valid only while that shape lives, and it
			// shows later changes to the field. Field is a template argument, which gives each
			// shape its own plain function for asFUNCTION.
			return self->*Field;
		}

	}

	// The script type must be registered beforehand, along with the types its declarations name.
	// The circle and round rectangle steps below follow the same pattern: fields, constructors,
	// destructor, assignment, draws.
	void RegisterTexturedQuad(asIScriptEngine* engine)
	{
		using T = TexturedQuad;
		const ValueMembers m{ engine, "TexturedQuad" };
		// Scripts read and write the field at this byte offset directly, with no engine code in
		// between. The declared script type must therefore have the same layout as the C++ member,
		// while offsetof follows any reordering of members.
		m.property("Quad quad", offsetof(T, quad));
		m.property("Texture texture", offsetof(T, texture));
		m.property("FloatRect uvRect", offsetof(T, uvRect));
		m.property("Float2 center", offsetof(T, center));

		m.constructor("void f()", asFUNCTION(ConstructEmptyQuad));
		m.constructor("void f(const TexturedQuad& in)", asFUNCTION(CopyConstruct<T>));
		// The object holds a Texture handle, so its destructor has to run for its share of the
		// texture to be given up.
		m.destructor(asFUNCTION(Destruct<T>));

		using C = const ColorF&;
		m.method("TexturedQuad& opAssign(const TexturedQuad& in)", asMETHODPR(T, operator=, (const T&), T&));
		// Registered as a wrapper because it is a free function taking the object pointer; the
		// other draws are bound as member functions. The extra parentheses stop the macro from
		// splitting the template arguments at their commas.
		m.wrapper("const Quad& draw(const ColorF& in color = Palette::White) const",
			asFUNCTION((DrawInPlace<T, Quad, &T::quad>)));
		// draw is overloaded, so the parameter list picks the member. It must agree with the
		// script declaration in order and type, as the compiler cannot compare the two.
		m.method("Quad draw(double x, double y, const ColorF& in color = Palette::White) const",
			asMETHODPR(T, draw, (double, double, C) const, Quad));
		m.method("Quad draw(const Vec2& in, const ColorF& in color = Palette::White) const",
			asMETHODPR(T, draw, (const Vec2&, C) const, Quad));
		m.method("Quad drawAt(double x, double y, const ColorF& in color = Palette::White) const",
			asMETHODPR(T, drawAt, (double, double, C) const, Quad));
		m.method("Quad drawAt(const Vec2& in, const ColorF& in color = Palette::White) const",
			asMETHODPR(T, drawAt, (const Vec2&, C) const, Quad));
	}

	void RegisterTexturedCircle(asIScriptEngine* engine)
	{
		using T = TexturedCircle;
		const ValueMembers m{ engine, "TexturedCircle" };
		m.property("Circle circle", offsetof(T, circle));
		m.property("Texture texture", offsetof(T, texture));
		m.property("FloatRect uvRect", offsetof(T, uvRect));

		m.constructor("void f()", asFUNCTION(ConstructEmptyCircle));
		m.constructor("void f(const TexturedCircle& in)", asFUNCTION(CopyConstruct<T>));
		// The template arguments repeat the script's parameter list: a texture, four floats by
		// value, then the circle by reference. Changing one list without the other would make the
		// constructor read wrong arguments.
		m.constructor("void f(const Texture& in, float, float, float, float, const Circle& in)",
			asFUNCTION((ValueConstruct<T, const Texture&, float, float, float, float, const Circle&>)));
		m.constructor("void f(const Texture& in, const FloatRect& in, const Circle& in)",
			asFUNCTION((ValueConstruct<T, const Texture&, const FloatRect&, const Circle&>)));
		m.destructor(asFUNCTION(Destruct<T>));

		using C = const ColorF&;
		m.method("TexturedCircle& opAssign(const TexturedCircle& in)", asMETHODPR(T, operator=, (const T&), T&));
		// This one returns a reference to the circle field; the two overloads with a position
		// return a new Circle by value.
		m.wrapper("const Circle& draw(const ColorF& in color = Palette::White) const",
			asFUNCTION((DrawInPlace<T, Circle, &T::circle>)));
		m.method("Circle draw(double x, double y, const ColorF& in color = Palette::White) const",
			asMETHODPR(T, draw, (double, double, C) const, Circle));
		m.method("Circle draw(const Vec2& in, const ColorF& in color = Palette::White) const",
			asMETHODPR(T, draw, (const Vec2&, C) const, Circle));
	}

	void RegisterTexturedRoundRect(asIScriptEngine* engine)
	{
		using T = TexturedRoundRect;
		const ValueMembers m{ engine, "TexturedRoundRect" };
		m.property("RoundRect rect", offsetof(T, rect));
		m.property("Texture texture", offsetof(T, texture));
		m.property("FloatRect uvRect", offsetof(T, uvRect));

		m.constructor("void f()", asFUNCTION(ConstructEmptyRoundRect));
		m.constructor("void f(const TexturedRoundRect& in)", asFUNCTION(CopyConstruct<T>));
		// Same shape as the circle's constructor, with a RoundRect last, so the four floats again
		// come between the texture and the shape.
		m.constructor("void f(const Texture& in, float, float, float, float, const RoundRect& in)",
			asFUNCTION((ValueConstruct<T, const Texture&, float, float, float, float, const RoundRect&>)));
		m.constructor("void f(const Texture& in, const FloatRect& in, const RoundRect& in)",
			asFUNCTION((ValueConstruct<T, const Texture&, const FloatRect&, const RoundRect&>)));
		m.destructor(asFUNCTION(Destruct<T>));

		using C = const ColorF&;
		m.method("TexturedRoundRect& opAssign(const TexturedRoundRect& in)", asMETHODPR(T, operator=, (const T&), T&));
		// The field is called rect but its type is RoundRect, and both template arguments have to
		// agree with that for the member pointer to compile.
		m.wrapper("const RoundRect& draw(const ColorF& in color = Palette::White) const",
			asFUNCTION((DrawInPlace<T, RoundRect, &T::rect>)));
		m.method("RoundRect draw(double, double, const ColorF& in color = Palette::White) const",
			asMETHODPR(T, draw, (double, double, C) const, RoundRect));
		m.method("RoundRect draw(const Vec2& in,const ColorF& in color = Palette::White) const",
			asMETHODPR(T, draw, (const Vec2&, C) const, RoundRect));
		// The round rectangle has drawAt, as the quad does; the circle is registered with draw
		// alone.
		m.method("RoundRect drawAt(double x, double y, const ColorF& in color = Palette::White) const",
			asMETHODPR(T, drawAt, (double, double, C) const, RoundRect));
		m.method("RoundRect drawAt(const Vec2& in, const ColorF& in color = Palette::White) const",
			asMETHODPR(T, drawAt, (const Vec2&, C) const, RoundRect));
	}
}
