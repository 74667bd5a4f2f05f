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
			if (!std::isfinite(x))
			{
				return 0;
			}
			double m = std::fmod(std::trunc(x), 256.0);
			if (m < 0.0)
			{
				m += 256.0;
			}
			return static_cast<uint8>(m);
		}

		// ---- Color ----

		/// The HSV conversion of scripts: the chosen candidates of the engine's conversion (toColorF picks
		/// them unchanged), each value·255 + 0.5 truncated, keeping its low 8 bits.
		[[nodiscard]] Color ScriptHSVToColor(const HSV& hsv, const uint8 alpha) noexcept
		{
			const ColorF rgb = hsv.toColorF(0.0);
			return { LowByteOfTrunc(rgb.r * 255.0 + 0.5), LowByteOfTrunc(rgb.g * 255.0 + 0.5),
				LowByteOfTrunc(rgb.b * 255.0 + 0.5), alpha };
		}

		void ConstructColorFromHSV(const HSV& hsv, Color* self)
		{
			new (self) Color(ScriptHSVToColor(hsv, Color::ToUint8(hsv.a)));
		}

		void ConstructColorFromHSVWithAlpha(const HSV& hsv, const uint8 a, Color* self)
		{
			new (self) Color(ScriptHSVToColor(hsv, a));
		}

		void ConstructColorFromCode(const String& code, Color* self)
		{
			new (self) Color(StringView{ code });
		}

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
			const auto channel = [t](const uint8 from, const uint8 to) {
				return LowByteOfTrunc(double(int32(to) - int32(from)) * t + from);
			};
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

		Color HSVToColorWithAlpha(const uint32 alpha, const HSV* self)
		{
			return ScriptHSVToColor(*self, uint8(alpha));
		}

		template <class Type>
		void RegisterProperties(asIScriptEngine* engine, const char* type, const char* const (&declarations)[4])
		{
			static_assert(sizeof(Type) % 4 == 0);
			constexpr std::size_t step = sizeof(Type) / 4;
			for (std::size_t i = 0; i < 4; ++i)
			{
				engine->RegisterObjectProperty(type, declarations[i], static_cast<int>(i * step));
			}
		}

		using Members = ValueMembers;
	}



}

#include "color.inc"
