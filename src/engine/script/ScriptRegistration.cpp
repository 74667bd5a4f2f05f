#include "engine/script/detail/ScriptRegistration.hpp"
#include <angelscript.h>
#include <array>
#include "engine/script/ScriptArray.hpp"
#include "engine/script/ScriptGrid.hpp"
#include "engine/script/ScriptOptional.hpp"
#include "engine/script/bindings/CoreBindings.hpp"
#include "engine/script/bindings/MathBindings.hpp"
#include "engine/script/detail/Placeholders.hpp"

namespace vlk::detail
{
	// The registration functions of the bindings are declared in their families' headers or here, beside their
	// steps.

	namespace
	{
		void RegisterArray(AngelScript::asIScriptEngine* engine) { AngelScript::RegisterScriptArray(engine); }

		void RegisterGrid(AngelScript::asIScriptEngine* engine) { AngelScript::RegisterScriptGrid(engine); }

		// The order matters: the generic containers first, then every type's declaration (so that later
		// declarations may name any type), then the members, family by family.
		constexpr std::array<ScriptRegistrationStep, 133> Steps{ {
			/*   1 */ { "the generic array type Array<T>", &RegisterArray, false },
			/*   2 */ { "the generic grid type Grid<T>", &RegisterGrid, false },
			/*   3 */ { "every object type, enum and typedef, and the Arg types", &RegisterTypes, false },
			/*   4 */ { "the yes/no option namespaces", &RegisterOptionNamespaces, false },
			/*   5 */ { "the named-argument types of Arg", &RegisterArg, false },
			/*   6 */ { "Max, Min, Clamp and their kin, std::swap", &RegisterNumericFunctions, false },
			/*   7 */ { "char32 and the character functions", &RegisterChar32, false },
			/*   8 */ { "String and the string factory", &RegisterString, false },
			/*   9 */ { "None_t, none and unspecified", &RegisterScriptNone, false },
			/*  10 */ { "Optional<T>", &RegisterScriptOptional, false },
			/*  11 */ { "IsNaN, IsFinite, IsInfinity", &RegisterFloatTests, false },
			/*  12 */ { "AsUint32, AsUint64", &RegisterBitCasts, false },
			/*  13 */ { "the Parse functions", &RegisterParseFunctions, false },
			/*  14 */ { "Duration", &PlaceholderNothing, true },
			/*  15 */ { "Date", &PlaceholderNothing, true },
			/*  16 */ { "DateTime", &PlaceholderNothing, true },
			/*  17 */ { "Time", &PlaceholderNothing, true },
			/*  18 */ { "Stopwatch", &PlaceholderStopwatch, true },
			/*  19 */ { "VariableSpeedStopwatch", &PlaceholderVariableSpeedStopwatch, true },
			/*  20 */ { "Timer", &PlaceholderTimer, true },
			/*  21 */ { "Profiler", &PlaceholderNothing, true },
			/*  22 */ { "MillisecClock", &PlaceholderMillisecClock, true },
			/*  23 */ { "MicrosecClock", &PlaceholderMicrosecClock, true },
			/*  24 */ { "RDTSCClock", &PlaceholderRDTSCClock, true },
			/*  25 */ { "TextEncoding and Unicode", &PlaceholderNothing, true },
			/*  26 */ { "OpenMode", &PlaceholderNothing, true },
			/*  27 */ { "TextReader", &PlaceholderTextReader, true },
			/*  28 */ { "TextWriterBuffer and TextWriter", &PlaceholderTextWriter, true },
			/*  29 */ { "INI", &PlaceholderINI, true },
			/*  30 */ { "SpecialFolder", &PlaceholderNothing, true },
			/*  31 */ { "CopyOption", &PlaceholderNothing, true },
			/*  32 */ { "FileSystem", &PlaceholderNothing, true },
			/*  33 */ { "Resource", &PlaceholderNothing, true },
			/*  34 */ { "the Math constants", &RegisterMathConstants, false },
			/*  35 */ { "the Math functions", &RegisterMathFunctions, false },
			/*  36 */ { "the easing functions", &RegisterEasing, false },
			/*  37 */ { "Periodic", &RegisterPeriodic, false },
			/*  38 */ { "Math::IsPrime", &RegisterIsPrime, false },
			/*  39 */ { "Color", &PlaceholderNothing, true },
			/*  40 */ { "ColorF", &PlaceholderNothing, true },
			/*  41 */ { "HSV", &PlaceholderNothing, true },
			/*  42 */ { "Palette and Linear::Palette", &PlaceholderNothing, true },
			/*  43 */ { "Point", &PlaceholderNothing, true },
			/*  44 */ { "Vec2", &PlaceholderNothing, true },
			/*  45 */ { "Float2", &PlaceholderNothing, true },
			/*  46 */ { "Vec3", &PlaceholderNothing, true },
			/*  47 */ { "Float3", &PlaceholderNothing, true },
			/*  48 */ { "Vec4", &PlaceholderNothing, true },
			/*  49 */ { "Float4", &PlaceholderNothing, true },
			/*  50 */ { "Circular", &PlaceholderNothing, true },
			/*  51 */ { "OffsetCircular", &PlaceholderNothing, true },
			/*  52 */ { "Mat3x2", &PlaceholderNothing, true },
			/*  53 */ { "TriangleIndex", &PlaceholderNothing, true },
			/*  54 */ { "Bezier2", &PlaceholderNothing, true },
			/*  55 */ { "Bezier3", &PlaceholderNothing, true },
			/*  56 */ { "Line", &PlaceholderNothing, true },
			/*  57 */ { "Rect", &PlaceholderNothing, true },
			/*  58 */ { "RectF", &PlaceholderNothing, true },
			/*  59 */ { "Circle", &PlaceholderNothing, true },
			/*  60 */ { "Ellipse", &PlaceholderNothing, true },
			/*  61 */ { "Triangle", &PlaceholderNothing, true },
			/*  62 */ { "Quad", &PlaceholderNothing, true },
			/*  63 */ { "RoundRect", &PlaceholderNothing, true },
			/*  64 */ { "Polygon", &PlaceholderPolygon, true },
			/*  65 */ { "LineString", &PlaceholderLineString, true },
			/*  66 */ { "Spline2D", &PlaceholderSpline2D, true },
			/*  67 */ { "LineStyleParameters", &PlaceholderLineStyleParameters, true },
			/*  68 */ { "LineStyle", &PlaceholderLineStyle, true },
			/*  69 */ { "Shape2D", &PlaceholderShape2D, true },
			/*  70 */ { "FloatRect", &PlaceholderNothing, true },
			/*  71 */ { "the Math interpolation functions", &PlaceholderNothing, true },
			/*  72 */ { "Input", &PlaceholderNothing, true },
			/*  73 */ { "Keyboard", &PlaceholderNothing, true },
			/*  74 */ { "Mouse", &PlaceholderNothing, true },
			/*  75 */ { "XInput", &PlaceholderNothing, true },
			/*  76 */ { "ImageFormat", &PlaceholderNothing, true },
			/*  77 */ { "Image with the shapes' paint and overwrite methods", &PlaceholderImage, true },
			/*  78 */ { "TexturePixelFormat", &PlaceholderNothing, true },
			/*  79 */ { "TextureFormat", &PlaceholderNothing, true },
			/*  80 */ { "TextureDesc", &PlaceholderNothing, true },
			/*  81 */ { "Texture", &PlaceholderTexture, true },
			/*  82 */ { "TextureRegion", &PlaceholderTextureRegion, true },
			/*  83 */ { "TexturedQuad", &PlaceholderTexturedQuad, true },
			/*  84 */ { "TexturedCircle", &PlaceholderTexturedCircle, true },
			/*  85 */ { "TexturedRoundRect", &PlaceholderTexturedRoundRect, true },
			/*  86 */ { "DynamicTexture", &PlaceholderDynamicTexture, true },
			/*  87 */ { "VideoTexture", &PlaceholderVideoTexture, true },
			/*  88 */ { "FontStyle", &PlaceholderNothing, true },
			/*  89 */ { "Typeface", &PlaceholderNothing, true },
			/*  90 */ { "FontMethod", &PlaceholderNothing, true },
			/*  91 */ { "TextStyle", &PlaceholderTextStyle, true },
			/*  92 */ { "Font", &PlaceholderFont, true },
			/*  93 */ { "DrawableText", &PlaceholderDrawableText, true },
			/*  94 */ { "Transformer2D", &PlaceholderTransformer2D, true },
			/*  95 */ { "ScopedViewport2D", &PlaceholderScopedViewport2D, true },
			/*  96 */ { "Camera2DParameters", &PlaceholderNothing, true },
			/*  97 */ { "CameraControl", &PlaceholderNothing, true },
			/*  98 */ { "Camera2D", &PlaceholderCamera2D, true },
			/*  99 */ { "Emoji", &PlaceholderEmoji, true },
			/* 100 */ { "Icon", &PlaceholderNothing, true },
			/* 101 */ { "AudioFormat", &PlaceholderNothing, true },
			/* 102 */ { "GMInstrument", &PlaceholderNothing, true },
			/* 103 */ { "PianoKey", &PlaceholderNothing, true },
			/* 104 */ { "WaveSample", &PlaceholderNothing, true },
			/* 105 */ { "Wave", &PlaceholderWave, true },
			/* 106 */ { "MixBus", &PlaceholderNothing, true },
			/* 107 */ { "Audio with AudioFileStreaming", &PlaceholderAudio, true },
			/* 108 */ { "GlobalAudio", &PlaceholderNothing, true },
			/* 109 */ { "Reseed, Random, RandomOpen and the other random functions", &RegisterRandom, false },
			/* 110 */ { "PrintBuffer and Print", &PlaceholderPrintBuffer, true },
			/* 111 */ { "PutText", &PlaceholderNothing, true },
			/* 112 */ { "Threading", &PlaceholderNothing, true },
			/* 113 */ { "UserAction", &PlaceholderNothing, true },
			/* 114 */ { "System", &PlaceholderNothing, true },
			/* 115 */ { "WindowStyle", &PlaceholderNothing, true },
			/* 116 */ { "Window", &PlaceholderNothing, true },
			/* 117 */ { "System monitors", &PlaceholderNothing, true },
			/* 118 */ { "CursorStyle", &PlaceholderNothing, true },
			/* 119 */ { "Cursor", &PlaceholderNothing, true },
			/* 120 */ { "Graphics", &PlaceholderNothing, true },
			/* 121 */ { "Graphics2D", &PlaceholderNothing, true },
			/* 122 */ { "ResizeMode", &PlaceholderNothing, true },
			/* 123 */ { "Scene", &PlaceholderNothing, true },
			/* 124 */ { "TextInputMode", &PlaceholderNothing, true },
			/* 125 */ { "TextInput", &PlaceholderNothing, true },
			/* 126 */ { "TextEditState", &PlaceholderTextEditState, true },
			/* 127 */ { "LicenseInfo", &PlaceholderLicenseInfo, true },
			/* 128 */ { "LicenseManager", &PlaceholderNothing, true },
			/* 129 */ { "SimpleGUI", &PlaceholderNothing, true },
			/* 130 */ { "LanguageCode", &PlaceholderNothing, true },
			/* 131 */ { "TextToSpeech", &PlaceholderNothing, true },
			/* 132 */ { "SayBuffer and Say", &PlaceholderSayBuffer, true },
			/* 133 */ { "Dialog", &PlaceholderNothing, true },
		} };
	}

	std::span<const ScriptRegistrationStep> ScriptRegistrationSteps() noexcept { return Steps; }

	void RunRegistrationTable(AngelScript::asIScriptEngine* engine)
	{
		for (const ScriptRegistrationStep& step : Steps)
		{
			step.function(engine);
		}
	}
}
