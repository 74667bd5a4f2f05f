#include "engine/script/detail/ScriptRegistration.hpp"
#include <angelscript.h>
#include <array>
#include "engine/script/ScriptArray.hpp"
#include "engine/script/ScriptGrid.hpp"
#include "engine/script/ScriptOptional.hpp"
#include "engine/script/bindings/AppBindings.hpp"
#include "engine/script/bindings/ColorBindings.hpp"
#include "engine/script/bindings/CoreBindings.hpp"
#include "engine/script/bindings/GraphicsBindings.hpp"
#include "engine/script/bindings/MathBindings.hpp"
#include "engine/script/bindings/Vector2DBindings.hpp"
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
			/*  14 */ { "Duration", &RegisterDuration, false },
			/*  15 */ { "Date", &RegisterDate, false },
			/*  16 */ { "DateTime", &RegisterDateTime, false },
			/*  17 */ { "Time", &RegisterTime, false },
			/*  18 */ { "Stopwatch", &RegisterStopwatch, false },
			/*  19 */ { "VariableSpeedStopwatch", &RegisterVariableSpeedStopwatch, false },
			/*  20 */ { "Timer", &RegisterTimer, false },
			/*  21 */ { "Profiler", &RegisterProfiler, false },
			/*  22 */ { "MillisecClock", &RegisterMillisecClock, false },
			/*  23 */ { "MicrosecClock", &RegisterMicrosecClock, false },
			/*  24 */ { "RDTSCClock", &RegisterRDTSCClock, false },
			/*  25 */ { "TextEncoding and Unicode", &RegisterTextEncoding, false },
			/*  26 */ { "OpenMode", &RegisterOpenMode, false },
			/*  27 */ { "TextReader", &RegisterTextReader, false },
			/*  28 */ { "TextWriterBuffer and TextWriter", &RegisterTextWriter, false },
			/*  29 */ { "INI", &RegisterINI, false },
			/*  30 */ { "SpecialFolder", &RegisterSpecialFolder, false },
			/*  31 */ { "CopyOption", &RegisterCopyOption, false },
			/*  32 */ { "FileSystem", &RegisterFileSystem, false },
			/*  33 */ { "Resource", &RegisterResource, false },
			/*  34 */ { "the Math constants", &RegisterMathConstants, false },
			/*  35 */ { "the Math functions", &RegisterMathFunctions, false },
			/*  36 */ { "the easing functions", &RegisterEasing, false },
			/*  37 */ { "Periodic", &RegisterPeriodic, false },
			/*  38 */ { "Math::IsPrime", &RegisterIsPrime, false },
			/*  39 */ { "Color", &RegisterColor, false },
			/*  40 */ { "ColorF", &RegisterColorF, false },
			/*  41 */ { "HSV", &RegisterHSV, false },
			/*  42 */ { "Palette and Linear::Palette", &RegisterPalette, false },
			/*  43 */ { "Point", &RegisterPoint, false },
			/*  44 */ { "Vec2", &RegisterVec2, false },
			/*  45 */ { "Float2", &RegisterFloat2, false },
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
			/*  78 */ { "TexturePixelFormat", &RegisterTexturePixelFormat, false },
			/*  79 */ { "TextureFormat", &RegisterTextureFormat, false },
			/*  80 */ { "TextureDesc", &RegisterTextureDesc, false },
			/*  81 */ { "Texture", &RegisterTexture, false },
			/*  82 */ { "TextureRegion", &PlaceholderTextureRegion, true },
			/*  83 */ { "TexturedQuad", &PlaceholderTexturedQuad, true },
			/*  84 */ { "TexturedCircle", &PlaceholderTexturedCircle, true },
			/*  85 */ { "TexturedRoundRect", &PlaceholderTexturedRoundRect, true },
			/*  86 */ { "DynamicTexture", &PlaceholderDynamicTexture, true },
			/*  87 */ { "VideoTexture", &PlaceholderVideoTexture, true },
			/*  88 */ { "FontStyle", &RegisterFontStyle, false },
			/*  89 */ { "Typeface", &RegisterTypeface, false },
			/*  90 */ { "FontMethod", &RegisterFontMethod, false },
			/*  91 */ { "TextStyle", &RegisterTextStyle, false },
			/*  92 */ { "Font", &PlaceholderFont, true },
			/*  93 */ { "DrawableText", &PlaceholderDrawableText, true },
			/*  94 */ { "Transformer2D", &PlaceholderTransformer2D, true },
			/*  95 */ { "ScopedViewport2D", &PlaceholderScopedViewport2D, true },
			/*  96 */ { "Camera2DParameters", &RegisterCamera2DParameters, false },
			/*  97 */ { "CameraControl", &RegisterCameraControl, false },
			/*  98 */ { "Camera2D", &RegisterCamera2D, false },
			/*  99 */ { "Emoji", &RegisterEmoji, false },
			/* 100 */ { "Icon", &RegisterIcon, false },
			/* 101 */ { "AudioFormat", &PlaceholderNothing, true },
			/* 102 */ { "GMInstrument", &PlaceholderNothing, true },
			/* 103 */ { "PianoKey", &PlaceholderNothing, true },
			/* 104 */ { "WaveSample", &PlaceholderNothing, true },
			/* 105 */ { "Wave", &PlaceholderWave, true },
			/* 106 */ { "MixBus", &PlaceholderNothing, true },
			/* 107 */ { "Audio with AudioFileStreaming", &PlaceholderAudio, true },
			/* 108 */ { "GlobalAudio", &PlaceholderNothing, true },
			/* 109 */ { "Reseed, Random, RandomOpen and the other random functions", &RegisterRandom, false },
			/* 110 */ { "PrintBuffer and Print", &RegisterPrint, false },
			/* 111 */ { "PutText", &RegisterPutText, false },
			/* 112 */ { "Threading", &RegisterThreading, false },
			/* 113 */ { "UserAction", &RegisterUserAction, false },
			/* 114 */ { "System", &RegisterSystem, false },
			/* 115 */ { "WindowStyle", &RegisterWindowStyle, false },
			/* 116 */ { "Window", &RegisterWindow, false },
			/* 117 */ { "System monitors", &RegisterSystemMonitors, false },
			/* 118 */ { "CursorStyle", &RegisterCursorStyle, false },
			/* 119 */ { "Cursor", &RegisterCursor, false },
			/* 120 */ { "Graphics", &RegisterGraphics, false },
			/* 121 */ { "Graphics2D", &RegisterGraphics2D, false },
			/* 122 */ { "ResizeMode", &RegisterResizeMode, false },
			/* 123 */ { "Scene", &RegisterScene, false },
			/* 124 */ { "TextInputMode", &RegisterTextInputMode, false },
			/* 125 */ { "TextInput", &RegisterTextInput, false },
			/* 126 */ { "TextEditState", &RegisterTextEditState, false },
			/* 127 */ { "LicenseInfo", &RegisterLicenseInfo, false },
			/* 128 */ { "LicenseManager", &RegisterLicenseManager, false },
			/* 129 */ { "SimpleGUI", &RegisterSimpleGUI, false },
			/* 130 */ { "LanguageCode", &PlaceholderNothing, true },
			/* 131 */ { "TextToSpeech", &PlaceholderNothing, true },
			/* 132 */ { "SayBuffer and Say", &PlaceholderSayBuffer, true },
			/* 133 */ { "Dialog", &RegisterDialog, false },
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
