// DrawableText for scripts: the engine value itself, its font and text in place, measured and drawn by the
// engine's own members; and its painting onto images, which the Image registration adds. The clusters stay as
// shaped when a script writes the font or the text: the engine bounds every cluster by the text it is given.
#include <angelscript.h>
#include <string>
#include "engine/font/DrawableText.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"
#include "engine/image/Image.hpp"
#include "engine/script/bindings/GraphicsBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		using T = DrawableText;

		// Construct behaviours receive raw memory from the script engine, with the object pointer
		// last under asCALL_CDECL_OBJLAST. No T exists there yet, so it has to be built by
		// placement new; an assignment would work on members that were never constructed.
		void ConstructFromText(const Font& font, const String& text, T* self)
		{
			// Font and text arrive as references to script values, and the engine's own
			// constructor does the shaping work.
			new (self) T(font, text);
		}

		// The measuring forms that take the position by value in scripts.
		template <RectF (T::*Measure)(const Vec2&) const>
		[[nodiscard]] RectF AtPos(const Vec2 pos, const T* self)
		{
			// The script passes Vec2 by value while the member takes a reference. The reference
			// binds to this function's own parameter, which lives until the call returns, and the
			// RectF comes back by value.
			return (self->*Measure)(pos);
		}

		// The member pointer is a template argument and not a run-time one, so each instantiation
		// is an ordinary function with its own address. That is what asFUNCTION needs, as a
		// registered call has no place for an extra pointer.
		template <RectF (T::*Measure)(double, const Vec2&) const>
		[[nodiscard]] RectF SizedAtPos(const double size, const Vec2 pos, const T* self)
		{
			return (self->*Measure)(size, pos);
		}

		// Four names get four forms each, sixteen in all: with or without a leading size, and with
		// the position as x, y or as a Vec2. The x, y forms call the member directly, and the Vec2
		// forms go through AtPos or SizedAtPos.
		void RegisterMeasuring(asIScriptEngine* engine)
		{
			// For real members: asCALL_THISCALL passes the script object as this.
			auto method = [engine](const char* declaration, const asSFuncPtr& function) {
				engine->RegisterObjectMethod("DrawableText", declaration, function, asCALL_THISCALL);
			};
			// For the free functions above: the object pointer comes after the script arguments,
			// which is why self is their last parameter. Registering one of them through the other
			// lambda would misplace every argument.
			auto wrapper = [engine](const char* declaration, const asSFuncPtr& function) {
				engine->RegisterObjectMethod("DrawableText", declaration, function, asCALL_CDECL_OBJLAST);
			};
			using Pos = RectF (T::*)(const Vec2&) const;
			using SizePos = RectF (T::*)(double, const Vec2&) const;
			// The name is overloaded, so asMETHODPR spells out parameters, constness and result to
			// pick one member.
			method("RectF region(double x, double y) const", asMETHODPR(T, region, (double, double) const, RectF));
			// The cast to Pos chooses the overload taking only a Vec2. A script's region() lands
			// here with (0, 0) filled in.
			wrapper("RectF region(Vec2 pos = Vec2(0,0)) const", asFUNCTION((AtPos<static_cast<Pos>(&T::region)>)));
			method("RectF region(double, double x, double y) const",
				asMETHODPR(T, region, (double, double, double) const, RectF));
			// The size comes first and has no default, so region(32.0) means size 32 at (0, 0),
			// region(10.0, 20.0) means a position, and region(32.0, 10.0, 20.0) means both.
			wrapper("RectF region(double, Vec2 pos = Vec2(0,0)) const",
				asFUNCTION((SizedAtPos<static_cast<SizePos>(&T::region)>)));
			method(
				"RectF regionBase(double x, double y) const", asMETHODPR(T, regionBase, (double, double) const, RectF));
			wrapper(
				"RectF regionBase(Vec2 pos = Vec2(0,0)) const", asFUNCTION((AtPos<static_cast<Pos>(&T::regionBase)>)));
			method("RectF regionBase(double, double x, double y) const",
				asMETHODPR(T, regionBase, (double, double, double) const, RectF));
			wrapper("RectF regionBase(double, Vec2 pos = Vec2(0,0)) const",
				asFUNCTION((SizedAtPos<static_cast<SizePos>(&T::regionBase)>)));
			method("RectF regionAt(double x, double y) const", asMETHODPR(T, regionAt, (double, double) const, RectF));
			// The position has no default in either Vec2 form of regionAt, so a script must give
			// one, while regionBaseAt below does default to (0, 0).
			wrapper("RectF regionAt(Vec2) const", asFUNCTION((AtPos<static_cast<Pos>(&T::regionAt)>)));
			method("RectF regionAt(double, double x, double y) const",
				asMETHODPR(T, regionAt, (double, double, double) const, RectF));
			wrapper("RectF regionAt(double, Vec2) const", asFUNCTION((SizedAtPos<static_cast<SizePos>(&T::regionAt)>)));
			method("RectF regionBaseAt(double x, double y) const",
				asMETHODPR(T, regionBaseAt, (double, double) const, RectF));
			wrapper("RectF regionBaseAt(Vec2 pos = Vec2(0,0)) const",
				asFUNCTION((AtPos<static_cast<Pos>(&T::regionBaseAt)>)));
			method("RectF regionBaseAt(double, double x, double y) const",
				asMETHODPR(T, regionBaseAt, (double, double, double) const, RectF));
			wrapper("RectF regionBaseAt(double, Vec2 pos = Vec2(0,0)) const",
				asFUNCTION((SizedAtPos<static_cast<SizePos>(&T::regionBaseAt)>)));
		}

		/// The eight drawing forms of one name, in the order scripts see them.
		template <class Forms>
		void RegisterDrawForms(asIScriptEngine* engine, const char* name)
		{
			// The declaration is put together in a local string, which must outlive the
			// registration call because the engine parses the text there.
			auto method = [engine, name](const std::string& parameters, const asSFuncPtr& function) {
				// With name "draw" and the first parameter list below, this gives "RectF
				// draw(double x, double y, const ColorF& in color = Palette::White) const".
				const std::string declaration = std::string{ "RectF " } + name + "(" + parameters + ") const";
				engine->RegisterObjectMethod("DrawableText", declaration.c_str(), function, asCALL_THISCALL);
			};
			// Default arguments are kept as script text and compiled where a script makes the
			// call, so Palette::White has to be a name that scripts can resolve.
			const std::string color = "const ColorF& in color = Palette::White";
			// AngelScript requires each parameter after a defaulted one to have a default too.
			// This one can therefore be followed only by color, and size and style have to stand
			// before it.
			const std::string pos = "const Vec2& in pos = Vec2(0, 0)";
			const std::string style = "const TextStyle&in, ";
			// Two choices each for style, size and kind of position give 2 · 2 · 2 = 8 forms. The
			// engine cannot compare a declaration with the C++ signature behind it, so each text
			// must be paired by hand with the matching Forms function; a wrong pair would show
			// only as bad arguments at run time.
			method("double x, double y, " + color, Forms::XY());
			// A call without arguments resolves to this form, with position (0, 0) and white.
			method(pos + ", " + color, Forms::Pos());
			method("double, double x, double y, " + color, Forms::SizeXY());
			method("double, " + pos + ", " + color, Forms::SizePos());
			method(style + "double x, double y, " + color, Forms::StyleXY());
			method(style + pos + ", " + color, Forms::StylePos());
			method(style + "double, double x, double y, " + color, Forms::StyleSizeXY());
			method(style + "double, " + pos + ", " + color, Forms::StyleSizePos());
		}

		using C = const ColorF&;
		using S = const TextStyle&;

// A set of overloads cannot be passed as a template argument, so the macro writes the member's
// name into eight asMETHODPR expressions and wraps them in a struct. That struct is a type, which
// RegisterDrawForms can take. A member used here must have all eight overloads, or the expansion
// does not compile.
#define VLK_DRAW_FORMS(Name, member) \
	struct Name \
	{ \
		static asSFuncPtr XY() { return asMETHODPR(T, member, (double, double, C) const, RectF); } \
		static asSFuncPtr Pos() { return asMETHODPR(T, member, (const Vec2&, C) const, RectF); } \
		static asSFuncPtr SizeXY() { return asMETHODPR(T, member, (double, double, double, C) const, RectF); } \
		static asSFuncPtr SizePos() { return asMETHODPR(T, member, (double, const Vec2&, C) const, RectF); } \
		static asSFuncPtr StyleXY() { return asMETHODPR(T, member, (S, double, double, C) const, RectF); } \
		static asSFuncPtr StylePos() { return asMETHODPR(T, member, (S, const Vec2&, C) const, RectF); } \
		static asSFuncPtr StyleSizeXY() { return asMETHODPR(T, member, (S, double, double, double, C) const, RectF); } \
		static asSFuncPtr StyleSizePos() { return asMETHODPR(T, member, (S, double, const Vec2&, C) const, RectF); } \
	};

		// These cover the overloads that take a position and return RectF; the draw overloads that
		// take an area have another result type and are registered on their own.
		VLK_DRAW_FORMS(DrawForms, draw)
		VLK_DRAW_FORMS(DrawBaseForms, drawBase)
		VLK_DRAW_FORMS(DrawAtForms, drawAt)
		VLK_DRAW_FORMS(DrawBaseAtForms, drawBaseAt)
#undef VLK_DRAW_FORMS

		void RegisterDrawing(asIScriptEngine* engine)
		{
			RegisterDrawForms<DrawForms>(engine, "draw");
			auto method = [engine](const char* declaration, const asSFuncPtr& function) {
				engine->RegisterObjectMethod("DrawableText", declaration, function, asCALL_THISCALL);
			};
			// Only draw has area forms. They return bool, and area has no default, so they do not
			// compete with the position forms for a call without arguments.
			method("bool draw(const RectF& in area, const ColorF& in color = Palette::White) const",
				asMETHODPR(T, draw, (const RectF&, C) const, bool));
			method("bool draw(double, const RectF& in area, const ColorF& in color = Palette::White) const",
				asMETHODPR(T, draw, (double, const RectF&, C) const, bool));
			method("bool draw(const TextStyle&in, const RectF& in area, const ColorF& in color = Palette::White) const",
				asMETHODPR(T, draw, (S, const RectF&, C) const, bool));
			// The two literals join into one declaration; the space before the closing quote
			// separates the parameters.
			method("bool draw(const TextStyle&in, double, const RectF& in area, "
				   "const ColorF& in color = Palette::White) const",
				asMETHODPR(T, draw, (S, double, const RectF&, C) const, bool));
			RegisterDrawForms<DrawBaseForms>(engine, "drawBase");
			RegisterDrawForms<DrawAtForms>(engine, "drawAt");
			RegisterDrawForms<DrawBaseAtForms>(engine, "drawBaseAt");
		}
	}

	// Adds members to a type name the engine must already know. The other types named in the
	// declarations, such as Font, String, Vec2, RectF, ColorF and TextStyle, must be known by then
	// as well, because AngelScript rejects a declaration with an unknown type.
	void RegisterDrawableText(asIScriptEngine* engine)
	{
		const char* t = "DrawableText";
		// Scripts read and write these members in place through their offsets, with no setter in
		// between, so the declared script type must have the same layout as the C++ member.
		engine->RegisterObjectProperty(t, "Font font", asOFFSET(T, font));
		engine->RegisterObjectProperty(t, "String text", asOFFSET(T, text));
		engine->RegisterObjectBehaviour(
			t, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(DefaultConstruct<T>), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f(const DrawableText& in)",
			asFUNCTION(CopyConstruct<T>), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f(const Font& in, const String& in)",
			asFUNCTION(ConstructFromText), asCALL_CDECL_OBJLAST);
		// The script engine calls this when a value's life ends, whichever of the three
		// constructors made it.
		engine->RegisterObjectBehaviour(
			t, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(Destruct<T>), asCALL_CDECL_OBJLAST);
		// Member-wise assignment: a self-assignment copies the text and the clusters onto themselves unchanged.
		engine->RegisterObjectMethod(t, "DrawableText& opAssign(const DrawableText& in)",
			asMETHODPR(T, operator=, (const T&), T&), asCALL_THISCALL);
		RegisterMeasuring(engine);
		RegisterDrawing(engine);
	}

	// Kept apart from RegisterDrawableText because each declaration here names Image, which must
	// be registered first. The methods are still added to DrawableText, so that type must exist
	// too.
	void RegisterTextPainting(asIScriptEngine* engine)
	{
		auto method = [engine](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectMethod("DrawableText", declaration, function, asCALL_THISCALL);
		};
		using I = Image&;
		using K = const Color&;
		// With "& inout" the member works on the caller's own image, so the painted pixels remain
		// after the call. The colour is a Color here, not the ColorF of the drawing forms.
		method("void paint(Image& inout, double, double, const Color& in = Palette::White) const",
			asMETHODPR(T, paint, (I, double, double, K) const, void));
		method("void paint(Image& inout, const Vec2& in pos, const Color& in = Palette::White) const",
			asMETHODPR(T, paint, (I, const Vec2&, K) const, void));
		method("void paintAt(Image& inout, double, double, const Color& in = Palette::White) const",
			asMETHODPR(T, paintAt, (I, double, double, K) const, void));
		method("void paintAt(Image& inout, const Vec2& in pos, const Color& in = Palette::White) const",
			asMETHODPR(T, paintAt, (I, const Vec2&, K) const, void));
		method("void stamp(Image& inout, double, double, const Color& in = Palette::White) const",
			asMETHODPR(T, stamp, (I, double, double, K) const, void));
		method("void stamp(Image& inout, const Vec2& in pos, const Color& in = Palette::White) const",
			asMETHODPR(T, stamp, (I, const Vec2&, K) const, void));
		method("void stampAt(Image& inout, double, double, const Color& in = Palette::White) const",
			asMETHODPR(T, stampAt, (I, double, double, K) const, void));
		method("void stampAt(Image& inout, const Vec2& in pos, const Color& in = Palette::White) const",
			asMETHODPR(T, stampAt, (I, const Vec2&, K) const, void));
		// The overwrite forms take no colour.
		method("void overwrite(Image& inout, double, double) const",
			asMETHODPR(T, overwrite, (I, double, double) const, void));
		method("void overwrite(Image& inout, const Vec2& in pos) const",
			asMETHODPR(T, overwrite, (I, const Vec2&) const, void));
		method("void overwriteAt(Image& inout, double, double) const",
			asMETHODPR(T, overwriteAt, (I, double, double) const, void));
		method("void overwriteAt(Image& inout, const Vec2& in pos) const",
			asMETHODPR(T, overwriteAt, (I, const Vec2&) const, void));
	}
}
