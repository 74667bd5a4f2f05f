// Color, ColorF and HSV for scripts: the engine's colour types, their own operations bound directly, with small
// wrappers where the script form differs (assignments from the other colour types, ==, the byte hash, and the
// conversions to Color that keep the low 8 bits instead of saturating).
#include <angelscript.h>
#include <cmath>
#include <cstddef>
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/image/Color.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		/// The low 8 bits of trunc(x), for any finite x (fmod is exact); NaN and infinities give 0. Script
		/// channels wrap where the engine's saturate, and a plain cast of an out-of-range double is undefined.
		[[nodiscard]] uint8 LowByteOfTrunc(const double x) noexcept
		{
			// This test must come first: fmod of an infinity gives NaN, and converting NaN to an
			// integer is undefined.
			if (!std::isfinite(x))
			{
				return 0;
			}
			// Truncating before the remainder drops the fraction toward zero, so m is a whole
			// number from -255 to 255. fmod keeps the sign of its first argument: 300.7 gives 300
			// and then 44, while -1.5 gives -1 and stays -1.
			double m = std::fmod(std::trunc(x), 256.0);
			if (m < 0.0)
			{
				// Moves -255..-1 to 1..255, which matches the low byte of a two's complement
				// integer: -1 becomes 255.
				m += 256.0;
			}
			// m is now a whole number in 0..255, so the cast is exact and defined.
			return static_cast<uint8>(m);
		}

		// ---- Color ----

		/// The HSV conversion of scripts: the chosen candidates of the engine's conversion (toColorF picks
		/// them unchanged), each value·255 + 0.5 truncated, keeping its low 8 bits.
		[[nodiscard]] Color ScriptHSVToColor(const HSV& hsv, const uint8 alpha) noexcept
		{
			// The 0.0 is a placeholder alpha: only r, g and b are read from the result, and the
			// caller's alpha goes straight into the returned colour.
			const ColorF rgb = hsv.toColorF(0.0);
			// Adding 0.5 before truncation rounds to nearest for values that are not negative: 0.5
			// gives 128.0 and then 128, and 1.0 gives 255.5 and then 255. Past the range the
			// channel wraps: 1.2 gives 306.5, then 306, then 50.
			return { LowByteOfTrunc(rgb.r * 255.0 + 0.5), LowByteOfTrunc(rgb.g * 255.0 + 0.5),
				LowByteOfTrunc(rgb.b * 255.0 + 0.5), alpha };
		}

		// Only the three colour channels go through the wrapping conversion; alpha is converted by
		// the engine's Color::ToUint8. AssignColorFromHSV and HSVToColor do the same, so
		// construction, assignment and toColor() agree for one HSV.
		void ConstructColorFromHSV(const HSV& hsv, Color* self)
		{
			new (self) Color(ScriptHSVToColor(hsv, Color::ToUint8(hsv.a)));
		}

		// The given alpha replaces hsv.a, which is not read at all.
		void ConstructColorFromHSVWithAlpha(const HSV& hsv, const uint8 a, Color* self)
		{
			new (self) Color(ScriptHSVToColor(hsv, a));
		}

		void ConstructColorFromCode(const String& code, Color* self)
		{
			// The text is handed to Color's own StringView constructor, so what counts as a valid
			// code, and what a bad one gives, is decided there.
			new (self) Color(StringView{ code });
		}

		// Returns the assigned object itself, as the script's opAssign declaration promises, so
		// that assignments can be chained. The conversion is the engine's own and does not pass
		// through LowByteOfTrunc.
		Color& AssignColorFromColorF(const ColorF& from, Color* self)
		{
			return (*self = Color(from));
		}

		Color& AssignColorFromHSV(const HSV& from, Color* self)
		{
			return (*self = ScriptHSVToColor(from, Color::ToUint8(from.a)));
		}

		bool ColorEquals(const Color& other, const Color* self)
		{
			return (*self == other);
		}

		/// Every channel trunc((c.x − x)·t + x) with its low 8 bits kept: t is not clamped.
		Color ColorLerp(const Color c, const double t, const Color* self)
		{
			// The difference is taken in signed integers because it may be negative: from 200 to
			// 100 at t = 0.5 gives -50 + 200 = 150. There is no rounding, so 0 to 255 at 0.5 gives
			// 127. Outside 0..1 the result can wrap: 100 to 200 at t = 2 gives 300, stored as 44.
			const auto channel = [t](const uint8 from, const uint8 to) {
				return LowByteOfTrunc(double(int32(to) - int32(from)) * t + from);
			};
			// The object is the start (t = 0) and c the end (t = 1). Alpha is interpolated by the
			// same rule as the colour channels.
			return { channel(self->r, c.r), channel(self->g, c.g), channel(self->b, c.b), channel(self->a, c.a) };
		}

		// ---- ColorF ----

		void ConstructColorFFromCode(const String& code, ColorF* self)
		{
			new (self) ColorF(StringView{ code });
		}

		ColorF& AssignColorFFromColor(const Color& from, ColorF* self)
		{
			return (*self = ColorF(from));
		}

		ColorF& AssignColorFFromHSV(const HSV& from, ColorF* self)
		{
			return (*self = ColorF(from));
		}

		// Serves a scalar on the left of the operator. In opMul_r the object is the right operand,
		// so self appears on the right here.
		ColorF ColorFTimesScalar(const double s, const ColorF* self)
		{
			return (s * *self);
		}

		bool ColorFEquals(const ColorF& other, const ColorF* self)
		{
			return (*self == other);
		}

		// ---- HSV ----

		bool HSVEquals(const HSV& other, const HSV* self)
		{
			return (*self == other);
		}

		Color HSVToColor(const HSV* self)
		{
			return ScriptHSVToColor(*self, Color::ToUint8(self->a));
		}

		// The script passes 32 bits and the cast keeps the low 8, in line with the wrapping
		// channels: 256 becomes 0 and 511 becomes 255.
		Color HSVToColorWithAlpha(const uint32 alpha, const HSV* self)
		{
			return ScriptHSVToColor(*self, uint8(alpha));
		}

		// Derives the property offsets from the size of the type alone. This holds only while Type
		// consists of four channels of equal size, with nothing before, between or after them, and
		// the declarations are listed in memory order.
		template <class Type>
		void RegisterProperties(asIScriptEngine* engine, const char* type, const char* const (&declarations)[4])
		{
			// Catches a size that cannot be split into four equal parts. It cannot notice
			// reordered fields, so the order in the calls must be checked by hand when a type
			// changes.
			static_assert(sizeof(Type) % 4 == 0);
			// For four uint8 channels the step is 1 and the offsets are 0, 1, 2, 3; for four
			// doubles it is 8 and the offsets are 0, 8, 16, 24.
			constexpr std::size_t step = sizeof(Type) / 4;
			for (std::size_t i = 0; i < 4; ++i)
			{
				engine->RegisterObjectProperty(type, declarations[i], static_cast<int>(i * step));
			}
		}

		using Members = ValueMembers;
	}

	// Color, ColorF, HSV and String must all exist as script types before this runs, because the
	// signatures below name them. The colour types refer to one another, so no order of the three
	// registration functions could replace declaring the types first.
	void RegisterColor(asIScriptEngine* engine)
	{
		const Members m{ engine, "Color" };
		RegisterProperties<Color>(engine, m.type, { "uint8 r", "uint8 g", "uint8 b", "uint8 a" });

		m.fastConstructor<CopyConstruct<Color>>("void f(const Color& in)");
		m.fastConstructor<ValueConstruct<Color, uint8, uint8, uint8, uint8>>(
			"void f(uint8 r, uint8 g, uint8 b, uint8 a = 255)");
		// explicit, so that a bare number does not become a colour on its own in an assignment or
		// a call.
		m.fastConstructor<ValueConstruct<Color, uint8, uint8>>("void f(uint8 rgb, uint8 a = 255) explicit");
		m.fastConstructor<ValueConstruct<Color, const Color&, uint8>>("void f(const Color& in, uint8 a)");
		// Not explicit: a script may pass a ColorF where a Color is expected, and the HSV
		// constructor below allows the same.
		m.fastConstructor<ConvertConstruct<Color, ColorF>>("void f(const ColorF& in)");
		m.fastConstructor<ValueConstruct<Color, const ColorF&, uint8>>("void f(const ColorF& in, uint8 a)");
		// Uses the wrapper and not ConvertConstruct, as ColorF does above, because the script's
		// HSV conversion wraps its channels.
		m.fastConstructor<ConstructColorFromHSV>("void f(const HSV& in)");
		m.fastConstructor<ConstructColorFromHSVWithAlpha>("void f(const HSV& in, uint8 a)");
		m.fastConstructor<ConstructColorFromCode>("void f(const String& in) explicit");

		// operator= has more than one overload, so the parameter list and return type are spelled
		// out to select the copy assignment.
		m.method("Color& opAssign(const Color& in)", asMETHODPR(Color, operator=, (const Color&), Color&));
		m.wrapper("Color& opAssign(const ColorF& in)", asFUNCTION(AssignColorFromColorF));
		m.wrapper("Color& opAssign(const HSV& in)", asFUNCTION(AssignColorFromHSV));
		m.method("Color opCom() const", asMETHOD(Color, operator~));
		m.wrapper("bool opEquals(const Color& in) const", asFUNCTION(ColorEquals));
		m.method("Color withR(uint32 r)", asMETHOD(Color, withR));
		m.method("Color withG(uint32 g)", asMETHOD(Color, withG));
		m.method("Color withB(uint32 b)", asMETHOD(Color, withB));
		m.method("Color withA(uint32 a)", asMETHOD(Color, withA));
		// The set methods return a reference to a Color and can be chained, while the with methods
		// above return a Color by value.
		m.method("Color& setR(uint32 r)", asMETHOD(Color, setR));
		m.method("Color& setG(uint32 g)", asMETHOD(Color, setG));
		m.method("Color& setB(uint32 b)", asMETHOD(Color, setB));
		m.method("Color& setA(uint32 a)", asMETHOD(Color, setA));
		m.method("Color& setRGB(uint32 rgb)", asMETHODPR(Color, setRGB, (uint32), Color&));
		m.method(
			"Color& setRGB(uint32 r, uint32 g, uint32 b)", asMETHODPR(Color, setRGB, (uint32, uint32, uint32), Color&));
		// Alpha is always passed on: when a script leaves it out, the method receives 255 and not
		// the colour's present alpha. The four-value form below works alike.
		m.method("Color& set(uint32 rgb, uint32 a = 255)", asMETHODPR(Color, set, (uint32, uint32), Color&));
		m.method("Color& set(uint32 r, uint32 g, uint32 b, uint32 a = 255)",
			asMETHODPR(Color, set, (uint32, uint32, uint32, uint32), Color&));
		m.method("Color& set(Color)", asMETHODPR(Color, set, (Color), Color&));
		m.method("uint8 grayscale0_255() const", asMETHOD(Color, grayscale0_255));
		m.method("double grayscale() const", asMETHOD(Color, grayscale));
		m.method("uint8 minRGBComponent() const", asMETHOD(Color, minRGBComponent));
		m.method("uint8 maxRGBComponent() const", asMETHOD(Color, maxRGBComponent));
		m.method("uint8 minComponent() const", asMETHOD(Color, minComponent));
		m.method("uint8 maxComponent() const", asMETHOD(Color, maxComponent));
		m.method("uint32 asUint32() const", asMETHOD(Color, asUint32));
		// Bound to ColorLerp for its wrapping, unclamped arithmetic; ColorF further down binds the
		// engine's lerp directly.
		m.wrapper("Color lerp(Color, double) const", asFUNCTION(ColorLerp));
		m.method("Color gamma(double) const", asMETHOD(Color, gamma));
		m.method("ColorF removeSRGBCurve() const", asMETHOD(Color, removeSRGBCurve));
		m.method("ColorF applySRGBCurve() const", asMETHOD(Color, applySRGBCurve));
		m.method("String toHex() const", asMETHOD(Color, toHex));
		m.wrapper("size_t hash() const", asFUNCTION(HashBytes<Color>));

		// Functions registered from here are called as Color::Zero() and so on. A namespace may
		// share its name with the type.
		engine->SetDefaultNamespace("Color");
		engine->RegisterGlobalFunction("Color Zero()", asFUNCTION(Color::Zero), asCALL_CDECL);
		// The float and double versions are separate C++ overloads, each selected by its
		// signature; ToColor below is handled the same way.
		engine->RegisterGlobalFunction(
			"uint8 ToUint8(float)", asFUNCTIONPR(Color::ToUint8, (float), uint8), asCALL_CDECL);
		engine->RegisterGlobalFunction(
			"uint8 ToUint8(double)", asFUNCTIONPR(Color::ToUint8, (double), uint8), asCALL_CDECL);
		engine->RegisterGlobalFunction("Color FromRGBA(uint32)", asFUNCTION(Color::FromRGBA), asCALL_CDECL);
		engine->RegisterGlobalFunction("Color FromABGR(uint32)", asFUNCTION(Color::FromABGR), asCALL_CDECL);
		// Back to the global namespace before the next functions: Alpha and ToColor are static
		// members of Color in C++, but scripts call them without a prefix.
		engine->SetDefaultNamespace("");
		engine->RegisterGlobalFunction("Color Alpha(uint32)", asFUNCTION(Color::Alpha), asCALL_CDECL);
		engine->RegisterGlobalFunction(
			"Color ToColor(float)", asFUNCTIONPR(Color::ToColor, (float), Color), asCALL_CDECL);
		engine->RegisterGlobalFunction(
			"Color ToColor(double)", asFUNCTIONPR(Color::ToColor, (double), Color), asCALL_CDECL);
	}

	// Besides the colour types, the signatures here name Vec2, Vec3, Vec4, Float4 and String,
	// which must be registered beforehand.
	void RegisterColorF(asIScriptEngine* engine)
	{
		const Members m{ engine, "ColorF" };
		RegisterProperties<ColorF>(engine, m.type, { "double r", "double g", "double b", "double a" });

		m.fastConstructor<CopyConstruct<ColorF>>("void f(const ColorF& in)");
		m.fastConstructor<ValueConstruct<ColorF, double, double, double, double>>(
			"void f(double r, double g, double b, double a = 1.0)");
		m.fastConstructor<ValueConstruct<ColorF, double, double>>("void f(double rgb, double a = 1.0) explicit");
		m.fastConstructor<ValueConstruct<ColorF, const ColorF&, double>>("void f(const ColorF& in, double)");
		// The vector forms are explicit, whereas those from Color and HSV are not: a vector
		// becomes a colour only when the script says so.
		m.fastConstructor<ValueConstruct<ColorF, const Vec3&, double>>(
			"void f(const Vec3& in, double a = 1.0) explicit");
		m.fastConstructor<ConvertConstruct<ColorF, Vec4>>("void f(const Vec4& in) explicit");
		m.fastConstructor<ConvertConstruct<ColorF, Color>>("void f(const Color& in)");
		m.fastConstructor<ValueConstruct<ColorF, const Color&, double>>("void f(const Color& in, double a)");
		// ColorF takes the engine's conversion unchanged: its channels are doubles, so there is no
		// byte to wrap into.
		m.fastConstructor<ConvertConstruct<ColorF, HSV>>("void f(const HSV& in)");
		m.fastConstructor<ValueConstruct<ColorF, const HSV&, double>>("void f(const HSV& in, double a)");
		m.fastConstructor<ConstructColorFFromCode>("void f(const String& in) explicit");

		m.method("double elem(size_t) const", asMETHOD(ColorF, elem));
		// A template argument must name exactly one function, so the cast selects the copy
		// assignment among the overloads, the job asMETHODPR does for m.method.
		m.fastMethod<static_cast<ColorF& (ColorF::*)(const ColorF&)>(&ColorF::operator=)>(
			"ColorF& opAssign(const ColorF& in)");
		m.fastWrapper<AssignColorFFromColor>("ColorF& opAssign(const Color&in)");
		m.wrapper("ColorF& opAssign(const HSV& in)", asFUNCTION(AssignColorFFromHSV));
		m.method("ColorF opAdd(const ColorF& in) const", asMETHOD(ColorF, operator+));
		m.method("ColorF& opAddAssign(const ColorF& in)", asMETHOD(ColorF, operator+=));
		m.method("ColorF opSub(const ColorF& in) const", asMETHOD(ColorF, operator-));
		m.method("ColorF& opSubAssign(const ColorF& in)", asMETHOD(ColorF, operator-=));
		// The scalar and the per-colour products share one operator name and are told apart by
		// signature. The const belongs to the type of operator* and must be written; operator*=
		// changes the object and has none.
		m.method("ColorF opMul(double) const", asMETHODPR(ColorF, operator*, (double) const, ColorF));
		m.method("ColorF& opMulAssign(double)", asMETHODPR(ColorF, operator*=, (double), ColorF&));
		m.method("ColorF opMul(const ColorF &in) const", asMETHODPR(ColorF, operator*, (const ColorF&) const, ColorF));
		m.method("ColorF& opMulAssign(const ColorF &in)", asMETHODPR(ColorF, operator*=, (const ColorF&), ColorF&));
		// AngelScript looks for opMul_r on the right operand, which makes 0.5 * color work as well
		// as color * 0.5.
		m.wrapper("ColorF opMul_r(double) const", asFUNCTION(ColorFTimesScalar));
		m.wrapper("bool opEquals(const ColorF& in) const", asFUNCTION(ColorFEquals));
		m.method("ColorF withR(double) const", asMETHOD(ColorF, withR));
		m.method("ColorF withG(double) const", asMETHOD(ColorF, withG));
		m.method("ColorF withB(double) const", asMETHOD(ColorF, withB));
		m.method("ColorF withA(double) const", asMETHOD(ColorF, withA));
		m.method("ColorF& setR(double r)", asMETHOD(ColorF, setR));
		m.method("ColorF& setG(double g)", asMETHOD(ColorF, setG));
		m.method("ColorF& setB(double b)", asMETHOD(ColorF, setB));
		m.method("ColorF& setA(double a)", asMETHOD(ColorF, setA));
		m.method("ColorF& setRGB(double rgb)", asMETHODPR(ColorF, setRGB, (double), ColorF&));
		m.method("ColorF& setRGB(double r, double g, double b)",
			asMETHODPR(ColorF, setRGB, (double, double, double), ColorF&));
		// An omitted alpha arrives as 1.0, so a call with colour values alone passes full opacity,
		// whatever alpha the object had.
		m.method("ColorF& set(double rgb, double a = 1.0)", asMETHODPR(ColorF, set, (double, double), ColorF&));
		m.method("ColorF& set(double r, double g, double b, double a = 1.0)",
			asMETHODPR(ColorF, set, (double, double, double, double), ColorF&));
		m.method("ColorF& set(const ColorF& in)", asMETHODPR(ColorF, set, (const ColorF&), ColorF&));
		m.method("double grayscale() const", asMETHOD(ColorF, grayscale));
		m.method("double minRGBComponent() const", asMETHOD(ColorF, minRGBComponent));
		m.method("double maxRGBComponent() const", asMETHOD(ColorF, maxRGBComponent));
		m.method("double minComponent() const", asMETHOD(ColorF, minComponent));
		m.method("double maxComponent() const", asMETHOD(ColorF, maxComponent));
		m.fastMethod<&ColorF::lerp>("ColorF lerp(const ColorF& in, double) const");
		m.method("ColorF gamma(double) const", asMETHOD(ColorF, gamma));
		m.method("ColorF removeSRGBCurve() const", asMETHOD(ColorF, removeSRGBCurve));
		m.method("ColorF applySRGBCurve() const", asMETHOD(ColorF, applySRGBCurve));
		// The hash is taken over the stored bytes, so it follows the bit pattern of the doubles:
		// 0.0 and -0.0 are different input.
		m.wrapper("size_t hash() const", asFUNCTION(HashBytes<ColorF>));
		// The engine's own conversion, unlike HSV's toColor(), which goes through the wrapping
		// wrapper.
		m.method("Color toColor() const", asMETHOD(ColorF, toColor));
		m.method("Float4 toFloat4() const", asMETHOD(ColorF, toFloat4));
		m.method("Vec4 toVec4() const", asMETHOD(ColorF, toVec4));
		// This and the swizzles below return new vectors by value, so a script that edits the
		// result does not change the colour.
		m.method("Vec2 rg() const", asMETHOD(ColorF, rg));
		m.method("Vec2 gb() const", asMETHOD(ColorF, gb));
		m.method("Vec2 ba() const", asMETHOD(ColorF, ba));
		m.method("Vec3 rgb() const", asMETHOD(ColorF, rgb));
		m.method("Vec3 gba() const", asMETHOD(ColorF, gba));
		m.method("Vec3 bgr() const", asMETHOD(ColorF, bgr));
		m.method("Vec4 rgba() const", asMETHOD(ColorF, rgba));
		m.method("Vec4 rgb0() const", asMETHOD(ColorF, rgb0));
		m.method("Vec4 rgb1() const", asMETHOD(ColorF, rgb1));
		m.method("Vec4 argb() const", asMETHOD(ColorF, argb));
		m.method("Vec4 abgr() const", asMETHOD(ColorF, abgr));

		engine->SetDefaultNamespace("ColorF");
		engine->RegisterGlobalFunction("ColorF Zero()", asFUNCTION(ColorF::Zero), asCALL_CDECL);
		engine->RegisterGlobalFunction("ColorF One()", asFUNCTION(ColorF::One), asCALL_CDECL);
		// Without this reset AlphaF and Transparency, and the types' later registrations, would be
		// placed in the ColorF namespace.
		engine->SetDefaultNamespace("");
		engine->RegisterGlobalFunction("ColorF AlphaF(double)", asFUNCTION(ColorF::AlphaF), asCALL_CDECL);
		engine->RegisterGlobalFunction("ColorF Transparency(double)", asFUNCTION(ColorF::Transparency), asCALL_CDECL);
	}

	void RegisterHSV(asIScriptEngine* engine)
	{
		const Members m{ engine, "HSV" };
		RegisterProperties<HSV>(engine, m.type, { "double h", "double s", "double v", "double a" });

		m.fastConstructor<DefaultConstruct<HSV>>("void f()");
		m.fastConstructor<CopyConstruct<HSV>>("void f(const HSV& in)");
		// explicit, and its second number is alpha, not saturation: HSV(120, 0.5) asks for hue 120
		// with alpha 0.5. Saturation needs the form that takes h, s and v.
		m.fastConstructor<ValueConstruct<HSV, double, double>>("void f(double h, double a = 1.0) explicit");
		m.fastConstructor<ValueConstruct<HSV, double, double, double, double>>(
			"void f(double h, double s, double v, double a = 1.0)");
		m.fastConstructor<ValueConstruct<HSV, const HSV&, double>>("void f(const HSV& in, double a)");
		m.fastConstructor<ConvertConstruct<HSV, Color>>("void f(const Color& in)");
		m.fastConstructor<ConvertConstruct<HSV, ColorF>>("void f(const ColorF& in)");

		m.method("double elem(size_t) const", asMETHOD(HSV, elem));
		m.method("HSV opAdd(const HSV& in) const", asMETHOD(HSV, operator+));
		m.method("HSV opSub(const HSV& in) const", asMETHOD(HSV, operator-));
		m.wrapper("bool opEquals(const HSV& in) const", asFUNCTION(HSVEquals));
		m.method("HSV withH(double h) const", asMETHOD(HSV, withH));
		m.method("HSV withS(double s) const", asMETHOD(HSV, withS));
		m.method("HSV withV(double v) const", asMETHOD(HSV, withV));
		m.method("HSV withA(double a) const", asMETHOD(HSV, withA));
		m.method("HSV& setH(double h)", asMETHOD(HSV, setH));
		m.method("HSV& setS(double s)", asMETHOD(HSV, setS));
		m.method("HSV& setV(double v)", asMETHOD(HSV, setV));
		m.method("HSV& setA(double a)", asMETHOD(HSV, setA));
		m.method("HSV& setHSV(double h, double s, double v)", asMETHOD(HSV, setHSV));
		m.method("HSV& set(double h, double s, double v, double a = 1.0)",
			asMETHODPR(HSV, set, (double, double, double, double), HSV&));
		m.method("HSV& set(const HSV& in)", asMETHODPR(HSV, set, (const HSV&), HSV&));
		m.method("HSV lerp(const HSV& in, double) const", asMETHOD(HSV, lerp));
		m.wrapper("size_t hash() const", asFUNCTION(HashBytes<HSV>));
		m.method("ColorF removeSRGBCurve() const", asMETHOD(HSV, removeSRGBCurve));
		m.method("ColorF applySRGBCurve() const", asMETHOD(HSV, applySRGBCurve));
		// Both toColor forms use ScriptHSVToColor, so they give the same channels as constructing
		// a Color from this HSV; they differ only in where alpha comes from.
		m.wrapper("Color toColor() const", asFUNCTION(HSVToColor));
		m.wrapper("Color toColor(uint32) const", asFUNCTION(HSVToColorWithAlpha));
		// The two overloads differ in their parameter list, which is written out with its
		// qualifiers to select one. The form with a double is the one ScriptHSVToColor calls.
		m.method("ColorF toColorF() const", asMETHODPR(HSV, toColorF, () const noexcept, ColorF));
		m.method("ColorF toColorF(double) const", asMETHODPR(HSV, toColorF, (double) const noexcept, ColorF));
		m.method("Vec3 hsv() const", asMETHOD(HSV, hsv));
		m.method("Vec4 hsva() const", asMETHOD(HSV, hsva));

		engine->SetDefaultNamespace("HSV");
		engine->RegisterGlobalFunction("HSV Zero()", asFUNCTION(HSV::Zero), asCALL_CDECL);
		engine->SetDefaultNamespace("");
		// HueToColor is bound directly and does not pass through ScriptHSVToColor, so the wrapping
		// rule of this file's wrappers is not applied to it.
		engine->RegisterGlobalFunction("Color HueToColor(double)", asFUNCTION(HueToColor), asCALL_CDECL);
		engine->RegisterGlobalFunction("ColorF HueToColorF(double)", asFUNCTION(HueToColorF), asCALL_CDECL);
	}
}
