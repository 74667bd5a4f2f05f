#include "engine/script/detail/ScriptRegistration.hpp"
#include <angelscript.h>
#include <array>
#include "engine/script/ScriptArray.hpp"
#include "engine/script/ScriptGrid.hpp"
#include "engine/script/ScriptOptional.hpp"
#include "engine/script/bindings/AppBindings.hpp"
#include "engine/script/bindings/AudioBindings.hpp"
#include "engine/script/bindings/ColorBindings.hpp"
#include "engine/script/bindings/CoreBindings.hpp"
#include "engine/script/bindings/GraphicsBindings.hpp"
#include "engine/script/bindings/ImageBindings.hpp"
#include "engine/script/bindings/InputBindings.hpp"
#include "engine/script/bindings/InterpolationBindings.hpp"
#include "engine/script/bindings/LineStringBindings.hpp"
#include "engine/script/bindings/MathBindings.hpp"
#include "engine/script/bindings/PolygonBindings.hpp"
#include "engine/script/bindings/RectBindings.hpp"
#include "engine/script/bindings/Shape2DBindings.hpp"
#include "engine/script/bindings/ShapeBindings.hpp"
#include "engine/script/bindings/Spline2DBindings.hpp"
#include "engine/script/bindings/TextureBindings.hpp"
#include "engine/script/bindings/TransformBindings.hpp"
#include "engine/script/bindings/Transformer2DBindings.hpp"
#include "engine/script/bindings/Vector2DBindings.hpp"
#include "engine/script/bindings/Vector3D4DBindings.hpp"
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
			/*  46 */ { "Vec3", &RegisterVec3, false },
			/*  47 */ { "Float3", &RegisterFloat3, false },
			/*  48 */ { "Vec4", &RegisterVec4, false },
			/*  49 */ { "Float4", &RegisterFloat4, false },
			/*  50 */ { "Circular", &RegisterCircular, false },
			/*  51 */ { "OffsetCircular", &RegisterOffsetCircular, false },
			/*  52 */ { "Mat3x2", &RegisterMat3x2, false },
			/*  53 */ { "TriangleIndex", &RegisterTriangleIndex, false },
			/*  54 */ { "Bezier2", &RegisterBezier2, false },
			/*  55 */ { "Bezier3", &RegisterBezier3, false },
			/*  56 */ { "Line", &RegisterLine, false },
			/*  57 */ { "Rect", &RegisterRect, false },
			/*  58 */ { "RectF", &RegisterRectF, false },
			/*  59 */ { "Circle", &RegisterCircle, false },
			/*  60 */ { "Ellipse", &RegisterEllipse, false },
			/*  61 */ { "Triangle", &RegisterTriangle, false },
			/*  62 */ { "Quad", &RegisterQuad, false },
			/*  63 */ { "RoundRect", &RegisterRoundRect, false },
			/*  64 */ { "Polygon", &RegisterPolygon, false },
			/*  65 */ { "LineString", &RegisterLineString, false },
			/*  66 */ { "Spline2D", &RegisterSpline2D, false },
			/*  67 */ { "LineStyleParameters", &RegisterLineStyleParameters, false },
			/*  68 */ { "LineStyle", &RegisterLineStyle, false },
			/*  69 */ { "Shape2D", &RegisterShape2D, false },
			/*  70 */ { "FloatRect", &RegisterFloatRect, false },
			/*  71 */ { "the Math interpolation functions", &RegisterInterpolation, false },
			/*  72 */ { "Input", &RegisterInput, false },
			/*  73 */ { "Keyboard", &RegisterKeyboard, false },
			/*  74 */ { "Mouse", &RegisterMouse, false },
			/*  75 */ { "XInput", &RegisterXInput, false },
			/*  76 */ { "ImageFormat", &RegisterImageFormat, false },
			/*  77 */ { "Image with the shapes' paint and overwrite methods", &RegisterImage, false },
			/*  78 */ { "TexturePixelFormat", &RegisterTexturePixelFormat, false },
			/*  79 */ { "TextureFormat", &RegisterTextureFormat, false },
			/*  80 */ { "TextureDesc", &RegisterTextureDesc, false },
			/*  81 */ { "Texture", &RegisterTexture, false },
			/*  82 */ { "TextureRegion", &RegisterTextureRegion, false },
			/*  83 */ { "TexturedQuad", &RegisterTexturedQuad, false },
			/*  84 */ { "TexturedCircle", &RegisterTexturedCircle, false },
			/*  85 */ { "TexturedRoundRect", &RegisterTexturedRoundRect, false },
			/*  86 */ { "DynamicTexture", &RegisterDynamicTexture, false },
			/*  87 */ { "VideoTexture", &RegisterVideoTexture, false },
			/*  88 */ { "FontStyle", &RegisterFontStyle, false },
			/*  89 */ { "Typeface", &RegisterTypeface, false },
			/*  90 */ { "FontMethod", &RegisterFontMethod, false },
			/*  91 */ { "TextStyle", &RegisterTextStyle, false },
			/*  92 */ { "Font", &RegisterFont, false },
			/*  93 */ { "DrawableText", &RegisterDrawableText, false },
			/*  94 */ { "Transformer2D", &RegisterTransformer2D, false },
			/*  95 */ { "ScopedViewport2D", &RegisterScopedViewport2D, false },
			/*  96 */ { "Camera2DParameters", &RegisterCamera2DParameters, false },
			/*  97 */ { "CameraControl", &RegisterCameraControl, false },
			/*  98 */ { "Camera2D", &RegisterCamera2D, false },
			/*  99 */ { "Emoji", &RegisterEmoji, false },
			/* 100 */ { "Icon", &RegisterIcon, false },
			/* 101 */ { "AudioFormat", &RegisterAudioFormat, false },
			/* 102 */ { "GMInstrument", &RegisterGMInstrument, false },
			/* 103 */ { "PianoKey", &RegisterPianoKey, false },
			/* 104 */ { "WaveSample", &RegisterWaveSample, false },
			/* 105 */ { "Wave", &RegisterWave, false },
			/* 106 */ { "MixBus", &RegisterMixBus, false },
			/* 107 */ { "Audio with AudioFileStreaming", &RegisterAudio, false },
			/* 108 */ { "GlobalAudio", &RegisterGlobalAudio, false },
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
			/* 130 */ { "LanguageCode", &RegisterLanguageCode, false },
			/* 131 */ { "TextToSpeech", &RegisterTextToSpeech, false },
			/* 132 */ { "SayBuffer and Say", &RegisterSay, false },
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
