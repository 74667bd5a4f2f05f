// The formatter behind FormatScriptValues, for the bound functions that take "?&in" values while a script runs (the
// text writer, the print and speech streams, the font's call operator). Primitives are read at the width of their
// type id, the engine types of KnownTypes go through their own FormatValueInto, enum values print by name and any
// other type by its name. The known types' ids are looked up once per script engine and kept in its user data.
#include "engine/script/FormatScriptValues.hpp"
#include <angelscript.h>
#include <array>
#include <cstring>
#include <memory>
#include "engine/core/Date.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/Stopwatch.hpp"
#include "engine/core/Timer.hpp"
#include "engine/core/VariableSpeedStopwatch.hpp"
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Circular.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/PolygonValidation.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/ShapeText.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/image/Color.hpp"
#include "engine/image/ColorText.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/TextCodec.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		/// Engine user data key of the type ids the formatter knows.
		constexpr asPWORD FormatterKey = 2000;

		using Appender = void (*)(FormatBuffer& buffer, const void* value);

		// The address must point to a live Type. Nothing checks this here; it rests on the
		// KnownTypes entry that pairs the function with its declaration.
		template <class Type>
		void AppendValue(FormatBuffer& buffer, const void* value)
		{
			FormatValueInto(buffer, *static_cast<const Type*>(value));
		}

		// There is nothing to read from the value, so its address is ignored.
		void AppendNone(FormatBuffer& buffer, const void*) { buffer.text.append(U"none"); }

		template <class Clock>
		void AppendElapsed(FormatBuffer& buffer, const void* value)
		{
			// Reading a variable-speed stopwatch folds its time in, as every reading of it does.
			buffer.text.append(const_cast<Clock*>(static_cast<const Clock*>(value))->format(U"H:mm:ss.xx"));
		}

		// Writes straight to the text, so the buffer's decimalPlaces does not reach this
		// formatter.
		void AppendPolygon(FormatBuffer& buffer, const void* value)
		{
			FormatValue_Polygon(buffer.text, *static_cast<const Polygon*>(value));
		}

		// Ties a script type to the function that prints it. The two must name the same type, as
		// the function casts the raw address without a check.
		struct KnownType
		{
			const char* declaration;
			Appender append;
		};

		// An entry's index is also its index in TypeIds::ids. The switch in AppendOne runs before
		// this table, so an entry whose id equals one of the primitive constants there would not
		// be reached.
		constexpr KnownType KnownTypes[] = {
			{ "char32", &AppendValue<char32> },
			{ "String", &AppendValue<String> },
			{ "None_t", &AppendNone },
			{ "Duration", &AppendValue<Duration> },
			{ "Date", &AppendValue<Date> },
			{ "DateTime", &AppendValue<DateTime> },
			{ "Stopwatch", &AppendElapsed<Stopwatch> },
			{ "VariableSpeedStopwatch", &AppendElapsed<VariableSpeedStopwatch> },
			{ "Timer", &AppendElapsed<Timer> },
			{ "Color", &AppendValue<Color> },
			{ "ColorF", &AppendValue<ColorF> },
			{ "HSV", &AppendValue<HSV> },
			{ "Point", &AppendValue<Point> },
			{ "Float2", &AppendValue<Float2> },
			{ "Vec2", &AppendValue<Vec2> },
			{ "Float3", &AppendValue<Float3> },
			{ "Vec3", &AppendValue<Vec3> },
			{ "Float4", &AppendValue<Float4> },
			{ "Vec4", &AppendValue<Vec4> },
			{ "Circular", &AppendValue<Circular> },
			{ "OffsetCircular", &AppendValue<OffsetCircular> },
			{ "Mat3x2", &AppendValue<Mat3x2> },
			{ "Line", &AppendValue<Line> },
			{ "Bezier2", &AppendValue<Bezier2> },
			{ "Triangle", &AppendValue<Triangle> },
			{ "Bezier3", &AppendValue<Bezier3> },
			{ "Quad", &AppendValue<Quad> },
			{ "Rect", &AppendValue<Rect> },
			{ "RectF", &AppendValue<RectF> },
			{ "Circle", &AppendValue<Circle> },
			{ "Ellipse", &AppendValue<Ellipse> },
			{ "RoundRect", &AppendValue<RoundRect> },
			{ "Polygon", &AppendPolygon },
			{ "LineString", &AppendValue<LineString> },
		};

		constexpr std::size_t KnownCount = std::size(KnownTypes);

		/// The known types' ids in one script engine.
		struct TypeIds
		{
			// ids[i] belongs to KnownTypes[i]. A declaration the engine does not know gives a
			// negative error code, which matches no value's type id.
			std::array<int, KnownCount> ids{};
		};

		// Run by the library when the engine is destroyed; the ids live exactly as long as the
		// engine they belong to.
		void ForgetTypeIds(asIScriptEngine* engine) { delete static_cast<TypeIds*>(engine->GetUserData(FormatterKey)); }

		// Looks the ids up on the first call for an engine and returns the kept ones afterwards.
		// They are not refreshed, so the types of the table must be registered before the first
		// value is formatted; one registered later would still print as an unknown type.
		const TypeIds& TypeIdsOf(asIScriptEngine* engine)
		{
			if (const auto* known = static_cast<const TypeIds*>(engine->GetUserData(FormatterKey)))
			{
				return *known;
			}
			auto made = std::make_unique<TypeIds>();
			for (std::size_t i = 0; i < KnownCount; ++i)
			{
				made->ids[i] = engine->GetTypeIdByDecl(KnownTypes[i].declaration);
			}
			// The cleanup is set before the data is stored, and the unique_ptr lets go only after
			// that, so the ids have an owner at every step.
			engine->SetEngineUserDataCleanupCallback(ForgetTypeIds, FormatterKey);
			engine->SetUserData(made.get(), FormatterKey);
			return *made.release();
		}

		// Copies the bytes instead of dereferencing a cast pointer, so the address needs no
		// particular alignment. It reads exactly sizeof(Type) bytes, and Type must be trivially
		// copyable.
		template <class Type>
		[[nodiscard]] Type Read(const void* value) noexcept
		{
			Type read;
			std::memcpy(&read, value, sizeof(Type));
			return read;
		}

		/// The enumeration's name, "::", and the name of the last registered value equal to the value.
		void AppendEnum(FormatBuffer& buffer, const asITypeInfo* type, const void* value)
		{
			const int32 number = Read<int32>(value);
			buffer.text.append(TextCodec::DecodeUTF8(type->GetName()));
			buffer.text.append(U"::");
			// Counts down so that the last of equal values wins: with A = 1 and B = 1, the value 1
			// prints B. Using i - 1 keeps the unsigned index from wrapping at zero. A number that
			// matches no value, such as two flags combined, leaves only the enumeration's name and
			// "::".
			for (asUINT i = type->GetEnumValueCount(); i > 0; --i)
			{
				int candidate = 0;
				const char* name = type->GetEnumValueByIndex(i - 1, &candidate);
				if (candidate == number)
				{
					buffer.text.append(TextCodec::DecodeUTF8(name ? name : ""));
					return;
				}
			}
		}

		void AppendOther(FormatBuffer& buffer, asIScriptEngine* engine, const int typeId, const void* value)
		{
			const asITypeInfo* type = engine ? engine->GetTypeInfoById(typeId) : nullptr;
			// Without an engine, or for an id it has no type information for, the value adds no
			// text at all.
			if (!type)
			{
				return;
			}
			if ((type->GetFlags() & asOBJ_ENUM) != 0)
			{
				AppendEnum(buffer, type, value);
				return;
			}
			String name = TextCodec::DecodeUTF8(type->GetName());
			// GetName leaves out the subtypes, so an array type named Array prints as "[Array<>
			// value (Format not implemented)]", whatever it holds.
			if (type->GetSubTypeCount() > 0)
			{
				name.append(U"<>");
			}
			buffer.text.push_back(U'[');
			buffer.text.append(name);
			buffer.text.append(U" value (Format not implemented)]");
		}

		// Tries the primitives first, which need no engine, then the known types, and leaves
		// enums, handles and the rest to AppendOther. For a primitive the address must be readable
		// at the full width of its type.
		void AppendOne(FormatBuffer& buffer, asIScriptEngine* engine, const int typeId, const void* value)
		{
			switch (typeId)
			{
			case asTYPEID_VOID:
				return;
			case asTYPEID_BOOL:
				return FormatValueInto(buffer, Read<bool>(value));
			// Small integers are widened to int or unsigned int, which keeps their value and sign:
			// an int8 of -1 is formatted as the number -1.
			case asTYPEID_INT8:
				return FormatValueInto(buffer, static_cast<int>(Read<int8>(value)));
			case asTYPEID_INT16:
				return FormatValueInto(buffer, static_cast<int>(Read<int16>(value)));
			case asTYPEID_INT32:
				return FormatValueInto(buffer, static_cast<int>(Read<int32>(value)));
			case asTYPEID_INT64:
				return FormatValueInto(buffer, static_cast<long long>(Read<int64>(value)));
			case asTYPEID_UINT8:
				return FormatValueInto(buffer, static_cast<unsigned int>(Read<uint8>(value)));
			case asTYPEID_UINT16:
				return FormatValueInto(buffer, static_cast<unsigned int>(Read<uint16>(value)));
			case asTYPEID_UINT32:
				return FormatValueInto(buffer, static_cast<unsigned int>(Read<uint32>(value)));
			case asTYPEID_UINT64:
				return FormatValueInto(buffer, static_cast<unsigned long long>(Read<uint64>(value)));
			case asTYPEID_FLOAT:
				return FormatValueInto(buffer, static_cast<double>(Read<float>(value)));
			case asTYPEID_DOUBLE:
				return FormatValueInto(buffer, Read<double>(value));
			default:
				break;
			}
			// For a handle the address leads to a pointer, not to the object, so reading it as a
			// known type would take the wrong bytes. Handles therefore go on to AppendOther.
			if (engine && ((typeId & asTYPEID_OBJHANDLE) == 0))
			{
				const TypeIds& known = TypeIdsOf(engine);
				for (std::size_t i = 0; i < KnownCount; ++i)
				{
					if (known.ids[i] == typeId)
					{
						return KnownTypes[i].append(buffer, value);
					}
				}
			}
			AppendOther(buffer, engine, typeId, value);
		}
	}

	// The two arrays run in parallel and must both hold count entries. The texts follow each other
	// in one buffer with no separator, and a count of 0 gives an empty string.
	String FormatScriptValues(const void* const* addresses, const int32* typeIds, const std::size_t count)
	{
		FormatBuffer buffer;
		buffer.decimalPlaces = 5;
		// Null when no script is running on this thread. Primitives still print then, while every
		// other value adds nothing.
		asIScriptContext* context = asGetActiveContext();
		asIScriptEngine* engine = context ? context->GetEngine() : nullptr;
		for (std::size_t i = 0; i < count; ++i)
		{
			AppendOne(buffer, engine, typeIds[i], addresses[i]);
		}
		// The text is a member of the local buffer, so returning it without std::move would copy
		// it.
		return std::move(buffer.text);
	}
}
