// ParseX and ParseOrX: text to values through the engine's parsers. ParseX raises the engine's failure text as a
// script exception and gives the zero value; ParseOrX gives the caller's default and raises nothing.
#include <angelscript.h>
#include <array>
#include <bit>
#include <cstring>
#include <string>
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
			// bit_cast needs a trivially copyable type; the assertion states that rule for every
			// type in the table.
			static_assert(std::is_trivially_copyable_v<Type>);
			return std::bit_cast<Type>(std::array<unsigned char, sizeof(Type)>{});
		}

		/// The value, or the zero value with the engine's failure text in `failure`.
		template <class Type>
		[[nodiscard]] Type ParseReporting(const StringView text, String& failure)
		{
			// Only ParseError is turned into text. Any other exception leaves this function as it
			// was thrown.
			try
			{
				return Parse<Type>(text);
			}
			catch (const ParseError& error)
			{
				// Callers tell failure from success by whether this string is empty, so the zero
				// value alone is not a sign of failure: the text "0" parses to the same number.
				failure = error.what();
				return Zero<Type>();
			}
		}

		template <class Type>
		Type ParseValue(const String& text)
		{
			String failure;
			const Type value = ParseReporting<Type>(text, failure);
			// An empty string means the parse succeeded.
			if (!failure.isEmpty())
			{
				// The narrow string is a temporary that lives until the end of this statement, so
				// its pointer must not be kept beyond the call. The function still returns the
				// zero value afterwards.
				SetScriptException(failure.toANSI().c_str());
			}
			return value;
		}

		// The script's default comes in by reference and goes back by value, so the result does
		// not depend on how long the argument lives.
		template <class Type>
		Type ParseOrValue(const String& text, const Type& fallback)
		{
			return ParseOr<Type>(text, fallback);
		}

		template <class Type>
		[[nodiscard]] bool SameBytes(const Type& a, const Type& b) noexcept
		{
			// Compares bits, not values: a NaN equals an identical NaN, while 0.0 and -0.0 differ.
			// Agree needs this to see whether a default came back untouched.
			return std::memcmp(&a, &b, sizeof(Type)) == 0;
		}

		// Checks that both parsers treat one text alike. ParseOr runs with two different defaults
		// because a single one might equal the parsed value: for "0" the zero default proves
		// nothing, but the second would expose a wrong fallback.
		template <class Type>
		bool Agree(const StringView text)
		{
			String failure;
			const Type value = ParseReporting<Type>(text, failure);
			Type first = Zero<Type>();
			Type second;
			if constexpr (std::is_same_v<Type, bool>)
			{
				// A bool cannot hold the byte pattern used below, so its second default is simply
				// true.
				second = true;
			}
			else
			{
				std::array<unsigned char, sizeof(Type)> bytes;
				// Any value that differs from zero would serve; for an int32 this one makes
				// 1515870810.
				bytes.fill(0x5A);
				second = std::bit_cast<Type>(bytes);
			}
			const Type a = ParseOr<Type>(text, first);
			const Type b = ParseOr<Type>(text, second);
			if (failure.isEmpty())
			{
				// On success neither default may show through.
				return SameBytes(a, value) && SameBytes(b, value);
			}
			// On failure the message must have the expected form, the reported value must be zero,
			// and each ParseOr must return exactly the default it was given.
			const bool shaped = failure.starts_with(U"Parse") && failure.ends_with(U") failed");
			return shaped && SameBytes(value, Zero<Type>()) && SameBytes(a, first) && SameBytes(b, second);
		}

		struct ParseFunction
		{
			/// The script's type name, and the name's part after "Parse" and "ParseOr".
			const char* type;
			// Kept apart from `type` because the two can differ: "int8" and "Int8" make `int8
			// ParseInt8(const String&in)`.
			const char* name;
			asSFuncPtr parse;
			asSFuncPtr parseOr;
			bool (*agree)(StringView);
		};

		// One template argument supplies all three functions, so a row cannot mix types. The two
		// strings are written by hand and must match it.
		template <class Type>
		[[nodiscard]] ParseFunction Entry(const char* type, const char* name)
		{
			return ParseFunction{ type, name, asFUNCTION(ParseValue<Type>), asFUNCTION(ParseOrValue<Type>), &Agree<Type> };
		}

		/// In the order of registration.
		const std::array<ParseFunction, 34>& Functions()
		{
			// Built on the first call and kept for the life of the program. The size also appears
			// in Checks and must change with the rows: too many do not compile, but too few leave
			// null names at the end, from which RegisterParseFunctions cannot build a std::string.
			static const std::array<ParseFunction, 34> functions{ {
				Entry<bool>("bool", "Bool"),
				Entry<int8>("int8", "Int8"),
				Entry<int16>("int16", "Int16"),
				Entry<int32>("int32", "Int32"),
				Entry<int64>("int64", "Int64"),
				Entry<uint8>("uint8", "Uint8"),
				Entry<uint16>("uint16", "Uint16"),
				Entry<uint32>("uint32", "Uint32"),
				Entry<uint64>("uint64", "Uint64"),
				Entry<float>("float", "Float"),
				Entry<double>("double", "Double"),
				Entry<Color>("Color", "Color"),
				Entry<ColorF>("ColorF", "ColorF"),
				Entry<HSV>("HSV", "HSV"),
				Entry<Point>("Point", "Point"),
				Entry<Float2>("Float2", "Float2"),
				Entry<Float3>("Float3", "Float3"),
				Entry<Float4>("Float4", "Float4"),
				Entry<Vec2>("Vec2", "Vec2"),
				Entry<Vec3>("Vec3", "Vec3"),
				Entry<Vec4>("Vec4", "Vec4"),
				Entry<Circular>("Circular", "Circular"),
				Entry<OffsetCircular>("OffsetCircular", "OffsetCircular"),
				Entry<Mat3x2>("Mat3x2", "Mat3x2"),
				Entry<Bezier2>("Bezier2", "Bezier2"),
				Entry<Bezier3>("Bezier3", "Bezier3"),
				Entry<Line>("Line", "Line"),
				Entry<Rect>("Rect", "Rect"),
				Entry<RectF>("RectF", "RectF"),
				Entry<Circle>("Circle", "Circle"),
				Entry<Ellipse>("Ellipse", "Ellipse"),
				Entry<Triangle>("Triangle", "Triangle"),
				Entry<Quad>("Quad", "Quad"),
				Entry<RoundRect>("RoundRect", "RoundRect"),
			} };
			return functions;
		}

		const std::array<ScriptParseCheck, 34>& Checks()
		{
			// The lambda runs once and copies out only each row's name and check, in table order.
			static const std::array<ScriptParseCheck, 34> checks = [] {
				std::array<ScriptParseCheck, 34> made{};
				for (std::size_t i = 0; i < made.size(); ++i)
				{
					made[i] = ScriptParseCheck{ Functions()[i].name, Functions()[i].agree };
				}
				return made;
			}();
			return checks;
		}
	}

	// The span points at the static array in Checks, so callers may keep it.
	std::span<const ScriptParseCheck> ScriptParseChecks() noexcept { return Checks(); }

	void RegisterParseFunctions(asIScriptEngine* engine)
	{
		// Two passes over the table register every ParseX before the first ParseOrX.
		for (const ParseFunction& function : Functions())
		{
			// Two C strings cannot be joined with +, so the type becomes a std::string first.
			const std::string type = function.type;
			const std::string declaration = type + " Parse" + function.name + "(const String&in)";
			engine->RegisterGlobalFunction(declaration.c_str(), function.parse, asCALL_CDECL);
		}
		for (const ParseFunction& function : Functions())
		{
			const std::string type = function.type;
			const std::string declaration =
				type + " ParseOr" + function.name + "(const String&in, const " + type + "& in)";
			// The default is declared `const T& in`, even for numbers, to match the const Type&
			// that ParseOrValue takes. For Vec2 the text is `Vec2 ParseOrVec2(const String&in,
			// const Vec2& in)`.
			engine->RegisterGlobalFunction(declaration.c_str(), function.parseOr, asCALL_CDECL);
		}
	}
}
