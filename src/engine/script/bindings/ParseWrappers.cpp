// ParseX and ParseOrX: text to values through the engine's parsers. ParseX raises the engine's failure text as a
// script exception and gives the zero value; ParseOrX gives the caller's default and raises nothing.
#include <angelscript.h>
#include <array>
#include <bit>
#include <cstring>
#include "engine/core/Error.hpp"
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Circular.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/ShapeStream.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/image/Color.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ScriptParse.hpp"
#include "engine/text/ParseValue.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		/// Every field 0 (false for bool): what a failed ParseX gives, also for Color (alpha 0).
		template <class Type>
		[[nodiscard]] Type Zero() noexcept
		{
			// Both bit_cast below and the byte comparison in SameBytes need a type that is its
			// bytes alone, so a type with its own copy logic stops the build here.
			static_assert(std::is_trivially_copyable_v<Type>);
			// No constructor of the type runs, so default member values it may declare do not show
			// up in the result.
			return std::bit_cast<Type>(std::array<unsigned char, sizeof(Type)>{});
		}

		/// The value, or the zero value with the engine's failure text in `failure`.
		template <class Type>
		[[nodiscard]] Type ParseReporting(const StringView text, String& failure)
		{
			// A ParseError is turned into text here; an exception of another type passes through
			// to the caller.
			try
			{
				return Parse<Type>(text);
			}
			catch (const ParseError& error)
			{
				// An empty failure text is the callers' sign of success, so the string must come
				// in empty and is written on this path alone.
				failure = error.what();
				return Zero<Type>();
			}
		}

		// The parse runs inside ParseReporting, so its C++ exception is already handled when the
		// script exception is raised; the function then still returns normally, with the zero
		// value.
		template <class Type>
		Type ParseValue(const String& text)
		{
			String failure;
			const Type value = ParseReporting<Type>(text, failure);
			if (!failure.isEmpty())
			{
				// The temporary from toANSI lives until the end of this statement, which keeps the
				// c_str pointer valid during the call.
				SetScriptException(failure.toANSI().c_str());
			}
			return value;
		}

		template <class Type>
		Type ParseOrValue(const String& text, const Type& fallback)
		{
			return ParseOr<Type>(text, fallback);
		}

		// Compares representations, not values: a NaN matches the same NaN bits, while 0.0 and
		// -0.0 differ.
		template <class Type>
		[[nodiscard]] bool SameBytes(const Type& a, const Type& b) noexcept
		{
			return std::memcmp(&a, &b, sizeof(Type)) == 0;
		}

		// Checks that Parse and ParseOr agree on one text. Two different defaults are needed: for
		// "0" as int32 a wrongly returned default of 0 would look like the parsed value, but the
		// second default would give it away.
		template <class Type>
		bool Agree(const StringView text)
		{
			String failure;
			const Type value = ParseReporting<Type>(text, failure);
			Type first = Zero<Type>();
			Type second;
			if constexpr (std::is_same_v<Type, bool>)
			{
				// The byte pattern used for the other types is not a valid bool, so bool takes
				// true as the opposite of the zero value.
				second = true;
			}
			else
			{
				std::array<unsigned char, sizeof(Type)> bytes;
				// Fills each byte alike, so an int32 default becomes 0x5A5A5A5A, which is
				// 1515870810.
				bytes.fill(0x5A);
				second = std::bit_cast<Type>(bytes);
			}
			const Type a = ParseOr<Type>(text, first);
			const Type b = ParseOr<Type>(text, second);
			if (failure.isEmpty())
			{
				// On success neither default may show through: both ParseOr results must equal the
				// parsed value.
				return SameBytes(a, value) && SameBytes(b, value);
			}
			const bool shaped = failure.starts_with(U"Parse") && failure.ends_with(U") failed");
			// On failure the message must have the expected start and end, Parse must give zero,
			// and ParseOr must hand back each default unchanged.
			return shaped && SameBytes(value, Zero<Type>()) && SameBytes(a, first) && SameBytes(b, second);
		}

		template <class Type>
		[[nodiscard]] constexpr ScriptParseCheck Check(const char* name) noexcept
		{
			return ScriptParseCheck{ name, &Agree<Type> };
		}

		/// In the order of registration.
		const std::array<ScriptParseCheck, 34>& Checks()
		{
			// Static storage lets the function return a reference. The size is written out: one
			// entry too many fails to compile, one too few leaves an empty entry at the end.
			static constexpr std::array<ScriptParseCheck, 34> checks{ {
				Check<bool>("Bool"),
				Check<int8>("Int8"),
				Check<int16>("Int16"),
				Check<int32>("Int32"),
				Check<int64>("Int64"),
				Check<uint8>("Uint8"),
				Check<uint16>("Uint16"),
				Check<uint32>("Uint32"),
				Check<uint64>("Uint64"),
				Check<float>("Float"),
				Check<double>("Double"),
				Check<Color>("Color"),
				Check<ColorF>("ColorF"),
				Check<HSV>("HSV"),
				Check<Point>("Point"),
				Check<Float2>("Float2"),
				Check<Float3>("Float3"),
				Check<Float4>("Float4"),
				Check<Vec2>("Vec2"),
				Check<Vec3>("Vec3"),
				Check<Vec4>("Vec4"),
				Check<Circular>("Circular"),
				Check<OffsetCircular>("OffsetCircular"),
				Check<Mat3x2>("Mat3x2"),
				Check<Bezier2>("Bezier2"),
				Check<Bezier3>("Bezier3"),
				Check<Line>("Line"),
				Check<Rect>("Rect"),
				Check<RectF>("RectF"),
				Check<Circle>("Circle"),
				Check<Ellipse>("Ellipse"),
				Check<Triangle>("Triangle"),
				Check<Quad>("Quad"),
				Check<RoundRect>("RoundRect"),
			} };
			return checks;
		}
	}

	std::span<const ScriptParseCheck> ScriptParseChecks() noexcept { return Checks(); }
}

#include "parse.inc"
