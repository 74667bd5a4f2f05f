// Declares every object type, enum and typedef to the script engine before any member is registered, so that any
// declaration of any binding may name any type. Each value type is registered with the size of the engine type
// behind it and a flag word that must stay true of that type: the checks below fail the build otherwise.
#include <angelscript.h>
#include <type_traits>
#include "engine/audio/Audio.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/WaveSample.hpp"
#include "engine/core/Date.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/MicrosecClock.hpp"
#include "engine/core/MillisecClock.hpp"
#include "engine/core/Optional.hpp"
#include "engine/core/RDTSCClock.hpp"
#include "engine/core/Stopwatch.hpp"
#include "engine/core/Timer.hpp"
#include "engine/core/VariableSpeedStopwatch.hpp"
#include "engine/core/engine/LicenseInfo.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/font/Font.hpp"
#include "engine/font/TextBox.hpp"
#include "engine/font/TextStyle.hpp"
#include "engine/fs/TextReader.hpp"
#include "engine/fs/TextWriter.hpp"
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Circular.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/FloatRect.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/Shape2D.hpp"
#include "engine/geometry2d/Spline2D.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/image/Color.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/VideoTexture.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/XInput.hpp"
#include "engine/render/2d/Camera2D.hpp"
#include "engine/render/2d/ScopedViewport2D.hpp"
#include "engine/render/texture/DynamicTexture.hpp"
#include "engine/render/texture/Emoji.hpp"
#include "engine/render/texture/Icon.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureFormat.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/render/texture/TexturedCircle.hpp"
#include "engine/render/texture/TexturedQuad.hpp"
#include "engine/render/texture/TexturedRoundRect.hpp"
#include "engine/script/ScriptOptional.hpp"
#include "engine/script/detail/ScriptCamera2DParameters.hpp"
#include "engine/script/detail/ScriptRegistration.hpp"
#include "engine/script/detail/ScriptTagTypes.hpp"
#include "engine/text/INI.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		/// The destructor and copy-constructor traits as the library's asGetTypeTraits reads them; only these
		/// two change how g++ passes a class by value.
		template <class Type>
		constexpr bool HasDestructor = std::is_destructible_v<Type> && !std::is_trivially_destructible_v<Type>;

		template <class Type>
		constexpr bool HasCopyConstructor =
			std::is_copy_constructible_v<Type> && !std::is_trivially_copy_constructible_v<Type>;

		/// The size to register for a value type whose flag word is checked against the engine type.
		template <class Type, asDWORD Flags>
		consteval int ValueSize()
		{
			static_assert((Flags & asOBJ_VALUE) != 0);
			if constexpr ((Flags & asOBJ_POD) != 0)
			{
				static_assert(std::is_trivially_copyable_v<Type>, "plain data must be trivially copyable");
				static_assert(std::is_trivially_destructible_v<Type>, "plain data must be trivially destructible");
			}
			if constexpr ((Flags & asOBJ_APP_CLASS) != 0)
			{
				static_assert(HasDestructor<Type> == ((Flags & asOBJ_APP_CLASS_DESTRUCTOR) != 0),
					"the flag word's destructor bit differs from the engine type");
				static_assert(HasCopyConstructor<Type> == ((Flags & asOBJ_APP_CLASS_COPY_CONSTRUCTOR) != 0),
					"the flag word's copy-constructor bit differs from the engine type");
			}
			// The script compiler aborts on a list of elements whose size is above 4 and not a multiple of 4
			// (TriangleIndex's 6 bytes), so such a type is given the padding of a 4-byte step; the bindings
			// read and write only the engine type's own bytes of it.
			constexpr std::size_t size = sizeof(Type);
			return static_cast<int>((size <= 4) ? size : (size + 3) / 4 * 4);
		}

		struct ObjectType
		{
			const char* name;
			int size;
			asDWORD flags;
		};

		constexpr asDWORD EmptyTag = asOBJ_VALUE | asOBJ_POD;
		constexpr asDWORD Floats = asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS;
		constexpr asDWORD Ints = asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLINTS;
		constexpr asDWORD Primitive = asOBJ_VALUE | asOBJ_POD | asOBJ_APP_PRIMITIVE;
		constexpr asDWORD Full = asOBJ_VALUE | asOBJ_APP_CLASS_CDAK;
		constexpr asDWORD Constructed = asOBJ_VALUE | asOBJ_APP_CLASS_C;
		constexpr asDWORD Counted = asOBJ_REF;
		constexpr asDWORD WithoutAssignment = asOBJ_VALUE | asOBJ_APP_CLASS_CDK;
		constexpr asDWORD LineStyleWord = asOBJ_VALUE | asOBJ_APP_CLASS | asOBJ_APP_CLASS_ALLINTS;
		constexpr asDWORD ConstructedFloats = asOBJ_VALUE | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS;
		constexpr asDWORD Scoped = asOBJ_REF | asOBJ_SCOPED;
		constexpr asDWORD ConstructedDestructed = asOBJ_VALUE | asOBJ_APP_CLASS_CD;
		constexpr asDWORD PlainClass = asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS;
		constexpr asDWORD Template = asOBJ_VALUE | asOBJ_TEMPLATE | asOBJ_APP_CLASS_CDAK;

#define VLK_VALUE(name, Type, flags) ObjectType{ name, ValueSize<Type, flags>(), flags }

		/// The named-argument types, in the namespace Arg.
		constexpr ObjectType ArgTypes[] = {
			VLK_VALUE("topLeft_", ArgTopLeftTag, EmptyTag),
			VLK_VALUE("topLeft_Vec2", ArgTopLeftVec2, Floats),
			VLK_VALUE("center_", ArgCenterTag, EmptyTag),
			VLK_VALUE("center_Vec2", ArgCenterVec2, Floats),
			VLK_VALUE("sampleRate_", ArgSampleRateTag, EmptyTag),
			VLK_VALUE("sampleRate_uint32", ArgSampleRateUint32, Ints),
		};

		constexpr ObjectType GlobalTypes[] = {
			VLK_VALUE("char32", char32, Primitive),
			VLK_VALUE("String", String, Full),
			VLK_VALUE("None_t", None_t, Ints),
			VLK_VALUE("Optional<class T>", OptionalValueBox, Template),
			VLK_VALUE("Duration", Duration, Floats),
			VLK_VALUE("Date", Date, Ints),
			VLK_VALUE("DateTime", DateTime, Ints),
			VLK_VALUE("Stopwatch", Stopwatch, Constructed),
			VLK_VALUE("VariableSpeedStopwatch", VariableSpeedStopwatch, Constructed),
			VLK_VALUE("Timer", Timer, Constructed),
			VLK_VALUE("MillisecClock", MillisecClock, Constructed),
			VLK_VALUE("MicrosecClock", MicrosecClock, Constructed),
			VLK_VALUE("RDTSCClock", RDTSCClock, Constructed),
			VLK_VALUE("TextReader", TextReader, Full),
			ObjectType{ "TextWriterBuffer", 0, Counted },
			VLK_VALUE("TextWriter", TextWriter, Full),
			VLK_VALUE("INI", INI, WithoutAssignment),
			VLK_VALUE("Color", Color, Ints),
			VLK_VALUE("ColorF", ColorF, Floats),
			VLK_VALUE("HSV", HSV, Floats),
			VLK_VALUE("Point", Point, Ints),
			VLK_VALUE("Float2", Float2, Floats),
			VLK_VALUE("Vec2", Vec2, Floats),
			VLK_VALUE("Float3", Float3, Floats),
			VLK_VALUE("Vec3", Vec3, Floats),
			VLK_VALUE("Float4", Float4, Floats),
			VLK_VALUE("Vec4", Vec4, Floats),
			VLK_VALUE("Circular", Circular, Floats),
			VLK_VALUE("OffsetCircular", OffsetCircular, Floats),
			VLK_VALUE("Mat3x2", Mat3x2, Floats),
			VLK_VALUE("TriangleIndex", TriangleIndex, Ints),
			VLK_VALUE("Bezier2", Bezier2, Floats),
			VLK_VALUE("Bezier3", Bezier3, Floats),
			VLK_VALUE("Line", Line, Floats),
			VLK_VALUE("Rect", Rect, Ints),
			VLK_VALUE("RectF", RectF, Floats),
			VLK_VALUE("Circle", Circle, Floats),
			VLK_VALUE("Ellipse", Ellipse, Floats),
			VLK_VALUE("Triangle", Triangle, Floats),
			VLK_VALUE("Quad", Quad, Floats),
			VLK_VALUE("RoundRect", RoundRect, Floats),
			VLK_VALUE("Polygon", Polygon, Full),
			VLK_VALUE("LineString", LineString, Full),
			VLK_VALUE("Spline2D", Spline2D, Full),
			VLK_VALUE("LineStyleParameters", LineStyleParameters, LineStyleWord),
			VLK_VALUE("LineStyle", LineStyle, Constructed),
			VLK_VALUE("Shape2D", Shape2D, Full),
			VLK_VALUE("FloatRect", FloatRect, Floats),
			VLK_VALUE("Input", Input, Ints),
			VLK_VALUE("Image", Image, Full),
			VLK_VALUE("TextureFormat", TextureFormat, Ints),
			VLK_VALUE("Texture", Texture, Full),
			VLK_VALUE("TextureRegion", TextureRegion, Full),
			VLK_VALUE("TexturedQuad", TexturedQuad, Full),
			VLK_VALUE("TexturedCircle", TexturedCircle, Full),
			VLK_VALUE("TexturedRoundRect", TexturedRoundRect, Full),
			VLK_VALUE("DynamicTexture", DynamicTexture, Full),
			VLK_VALUE("VideoTexture", VideoTexture, Full),
			VLK_VALUE("TextStyle", TextStyle, ConstructedFloats),
			VLK_VALUE("Font", Font, Full),
			VLK_VALUE("DrawableText", DrawableText, Full),
			ObjectType{ "Transformer2D", 0, Scoped },
			VLK_VALUE("ScopedViewport2D", ScopedViewport2D, ConstructedDestructed),
			VLK_VALUE("Camera2DParameters", ScriptCamera2DParameters, Floats),
			VLK_VALUE("Camera2D", Camera2D, Full),
			VLK_VALUE("Emoji", Emoji, Full),
			VLK_VALUE("Icon", Icon, Ints),
			VLK_VALUE("WaveSample", WaveSample, Floats),
			VLK_VALUE("Wave", Wave, Full),
			VLK_VALUE("AudioFileStreaming", AudioFileStreaming, Ints),
			VLK_VALUE("Audio", Audio, Full),
			ObjectType{ "PrintBuffer", 0, Counted },
			VLK_VALUE("Print_impl", PrintTag, EmptyTag),
			ObjectType{ "SayBuffer", 0, Counted },
			VLK_VALUE("Say_impl", SayTag, EmptyTag),
			VLK_VALUE("TextEditState", TextEditState, Full),
			VLK_VALUE("LicenseInfo", LicenseInfo, Full),
			VLK_VALUE("XInputVibration", XInputVibration, Floats),
			VLK_VALUE("XInput_helper", XInput_helper, EmptyTag),
			VLK_VALUE("XInput_impl", XInput_impl, PlainClass),
		};

#undef VLK_VALUE

		constexpr const char* Enums[] = { "TextEncoding", "OpenMode", "SpecialFolder", "CopyOption", "WindowStyle",
			"CursorStyle", "ResizeMode", "TextInputMode", "LanguageCode", "TextureDesc", "TexturePixelFormat",
			"FontStyle", "Typeface", "FontMethod", "ImageFormat", "AdaptiveThresholdMethod", "BorderType",
			"FloodFillConnectivity", "InterpolationAlgorithm", "AudioFormat", "GMInstrument", "PianoKey", "MixBus",
			"CameraControl" };

		static_assert(std::size(ArgTypes) + std::size(GlobalTypes) == 86);
		static_assert(std::size(Enums) == 24);
	}

	void RegisterTypes(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("Arg");
		for (const ObjectType& type : ArgTypes)
		{
			engine->RegisterObjectType(type.name, type.size, type.flags);
		}
		engine->SetDefaultNamespace("");
		for (const ObjectType& type : GlobalTypes)
		{
			engine->RegisterObjectType(type.name, type.size, type.flags);
		}
		for (const char* name : Enums)
		{
			engine->RegisterEnum(name);
		}
		engine->RegisterTypedef("size_t", "uint64");
		engine->RegisterTypedef("GlyphIndex", "uint32");
	}
}
