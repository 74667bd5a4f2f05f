// The graphics value bindings from C++: the texture-format table against OpenGL's own constants, the TextStyle
// factories field by field (scripts cannot read a style), and cameras made from script parameter records.
#include <GL/glcorearb.h>
#include "ScriptTestSupport.hpp"
#include "engine/font/TextStyle.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/2d/Camera2D.hpp"
#include "engine/render/texture/TextureFormat.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/script/detail/ScriptCamera2DParameters.hpp"

namespace vlk::test
{
	namespace
	{
		using ScriptGraphicsTest = ScriptEngineTest;

		// Each test that uses this source compiles all of it, so one signature that no longer
		// matches a binding fails them all, not just the test that calls it. C++ finds the
		// functions by bare name, which is why the two Outline overloads have wrappers of
		// different names, outline1 and outline2. The prefix on the empty first literal makes the
		// whole concatenated string UTF-32.
		constexpr const char32_t* GraphicsFunctions =
			U""
			"int32 gl_internal(int32 i) { return TextureFormat(TexturePixelFormat(i)).GLInternalFormat(); }\n"
			"int32 gl_format(int32 i) { return TextureFormat(TexturePixelFormat(i)).GLFormat(); }\n"
			"int32 gl_type(int32 i) { return TextureFormat(TexturePixelFormat(i)).GLType(); }\n"
			"uint32 pixel_size(int32 i) { return TextureFormat(TexturePixelFormat(i)).pixelSize(); }\n"
			"TextStyle outline1(double t, const ColorF&in c) { return TextStyle::Outline(t, c); }\n"
			"TextStyle outline2(double i, double o, const ColorF&in c) { return TextStyle::Outline(i, o, c); }\n"
			"TextStyle shadow(const Vec2&in off, const ColorF&in c) { return TextStyle::Shadow(off, c); }\n"
			"TextStyle both(double t, const ColorF&in c, const Vec2&in off, const ColorF&in s)\n"
			"{ return TextStyle::OutlineShadow(t, c, off, s); }\n"
			"TextStyle custom() { return TextStyle::CustomShader(); }\n"
			"TextStyle made() { TextStyle s; return s; }\n"
			"Camera2DParameters no_control() { return Camera2DParameters::NoControl(); }\n"
			"Camera2D faster_wheel()\n"
			"{ Camera2DParameters p = Camera2DParameters::NoControl(); p.wheelScaleFactor = 1.5;\n"
			"  Camera2DParameters q = p; return Camera2D(Vec2(0, 0), 1.0, q); }\n"
			"Camera2D from_preset(CameraControl c) { return Camera2D(Vec2(0, 0), 1.0, c); }\n"
			"RectF region() { return Camera2D(Vec2(100, 50)).getRegion(Point(640, 480)); }\n"
			"bool empty_handles(const String&in path)\n"
			"{\n"
			"  Texture empty; Texture other; Texture missing(path + \".missing\"); Texture loaded(path);\n"
			"  if (empty || !empty.isEmpty() || !(empty == other) || !(missing == empty)) return false;\n"
			"  Texture b = loaded; b.release(); b.swap(other); other = b;\n"
			"  return b.isEmpty() && other.isEmpty() && loaded.isEmpty();\n"
			"}\n"
			"RectF drawn(const String&in path) { Texture t(path); return t.draw(10, 20); }\n"
			"TextureRegion part(const String&in path) { Texture t(path); return t(Vec2(12, 8), 24, 16); }\n"
			"TextureRegion sized(const String&in path) { Texture t(path); return t(0, 0, Vec2(24, 32)); }\n"
			"Image emoji_image(const String&in e) { return Emoji::CreateImage(e); }\n"
			"Image emoji_silhouette(const String&in e) { return Emoji::CreateSilhouetteImage(e); }\n"
			"Image emoji_by_index(GlyphIndex i) { return Emoji::CreateImageByGlyphIndex(i); }\n"
			"Image silhouette_by_index(GlyphIndex i) { return Emoji::CreateSilhouetteImageByGlyphIndex(i); }\n"
			"GlyphIndex emoji_index(const String&in e) { return Emoji::GetGlyphIndex(e); }\n"
			"Image icon_image(uint32 code) { return Icon::CreateImage(code, 24); }\n"
			"TextureRegion two_vectors(const String&in path) { Texture t(path); return t(Vec2(1, 2), Vec2(6, 7)); }\n";

		// A failed compile is reported here with the script's messages, but the script is returned
		// all the same: gtest's ASSERT macros need a function that returns void, so the calling
		// test runs on.
		[[nodiscard]] Script CompiledGraphics()
		{
			Script script = Script::CreateFromCode(GraphicsFunctions);
			EXPECT_TRUE(script.isCompiled()) << Joined(script.messages());
			return script;
		}

		// Compares every field exactly, with no tolerance. Expected thresholds must therefore be
		// rounded the way the engine rounds them: static_cast<float>(0.5 - 0.1) is computed in
		// double and then narrowed, which need not equal the same subtraction done in float.
		void ExpectTextStyle(const TextStyle& s, const float inner, const float outer, const Float2 offset,
			const Float4 outline, const Float4 shadowColor, const TextStyle::Type type)
		{
			EXPECT_EQ(s.innerThreshold, inner);
			EXPECT_EQ(s.outerThreshold, outer);
			EXPECT_EQ(s.shadowOffset, offset);
			EXPECT_EQ(s.outlineColor, outline);
			EXPECT_EQ(s.shadowColor, shadowColor);
			EXPECT_EQ(s.type, type);
		}

		TEST_F(ScriptGraphicsTest, FormatRowsCarryOpenGLsConstants)
		{
			// The field types follow the return types of the script functions, so that each
			// comparison is between equal types.
			struct Row
			{
				int32 internal, format, type;
				uint32 size;
			};
			// The position of a row is the enum value the script casts to TexturePixelFormat, so
			// the rows must stay in the enum's order. A row too many does not compile, while a
			// missing one would leave a zero-filled row that fails for its format. The last number
			// is bytes per pixel: four 16-bit channels make 8 for GL_RGBA16F, four 32-bit ones
			// make 16 for GL_RGBA32F.
			const Row rows[TextureFormat::Count] = {
				{ 0, 0, 0, 0 },
				{ GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4 },
				{ GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE, 4 },
				{ GL_RG16UI, GL_RG, GL_UNSIGNED_SHORT, 4 },
				{ GL_RG16F, GL_RG, GL_HALF_FLOAT, 4 },
				{ GL_R32F, GL_RED, GL_FLOAT, 4 },
				{ GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_10_10_10_2, 4 },
				{ GL_R11F_G11F_B10F, GL_RGB, GL_FLOAT, 4 },
				{ GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8 },
				{ GL_RG32F, GL_RG, GL_FLOAT, 8 },
				{ GL_RGBA32F, GL_RGBA, GL_FLOAT, 16 },
			};
			const Script script = CompiledGraphics();
			for (int32 i = 0; i < TextureFormat::Count; ++i)
			{
				// Adds the format's number to a failure, since the four checks read the same for
				// every row.
				SCOPED_TRACE(i);
				EXPECT_EQ(script.call<int32>(U"gl_internal", i).value(), rows[i].internal);
				EXPECT_EQ(script.call<int32>(U"gl_format", i).value(), rows[i].format);
				EXPECT_EQ(script.call<int32>(U"gl_type", i).value(), rows[i].type);
				EXPECT_EQ(script.call<uint32>(U"pixel_size", i).value(), rows[i].size);
			}
		}

		// The headless renderer makes every texture the empty one; loaded textures are the OpenGL runner's scripts.
		TEST_F(ScriptGraphicsTest, HeadlessTexturesAreEmptyHandles)
		{
			const Script script = CompiledGraphics();
			const String icon = U32(VELKOR_SOURCE_DIR "/tests/data/window/icon.png");
			// The function returns true only if a missing path and the real icon both give a
			// texture equal to a default-constructed one, and if release, swap and assignment
			// between such handles leave them empty.
			EXPECT_TRUE(script.call<bool>(U"empty_handles", icon).value());
			// The draw position comes back as given, while the size is that of the empty texture,
			// hence 10, 20, 0, 0.
			EXPECT_EQ(script.call<RectF>(U"drawn", icon).value(), (RectF{ 10, 20, 0, 0 }));
			// The by-reference Vec2 forms land on the engine's by-value members.
			EXPECT_EQ(script.call<TextureRegion>(U"part", icon).value().size, (Float2{ 24.0f, 16.0f }));
			// The requested size is kept although the texture itself has none, which is what lets
			// a headless run tell whether the size argument arrived intact.
			EXPECT_EQ(script.call<TextureRegion>(U"sized", icon).value().size, (Float2{ 24.0f, 32.0f }));
			// Position (1, 2) and size (6, 7) have four different numbers, so swapped arguments
			// would show up in the size.
			EXPECT_EQ(script.call<TextureRegion>(U"two_vectors", icon).value().size, (Float2{ 6.0f, 7.0f }));
		}

		// The headless font component renders no glyph; what must hold there is that nothing is asked of it for
		// glyph index 0 and that a text that is no emoji gives empty images.
		TEST_F(ScriptGraphicsTest, EmojiAndIconImagesOfNoGlyphAreEmpty)
		{
			const Script script = CompiledGraphics();
			EXPECT_EQ(script.call<uint32>(U"emoji_index", String{ U"ab" }).value(), 0u);
			// Index 0 is passed in directly here, whereas the calls with "ab" below start from
			// text.
			EXPECT_TRUE(script.call<Image>(U"emoji_by_index", uint32{ 0 }).value().isEmpty());
			EXPECT_TRUE(script.call<Image>(U"silhouette_by_index", uint32{ 0 }).value().isEmpty());
			EXPECT_TRUE(script.call<Image>(U"emoji_image", String{ U"ab" }).value().isEmpty());
			EXPECT_TRUE(script.call<Image>(U"emoji_silhouette", String{ U"ab" }).value().isEmpty());
			// 0x41 is the code point of the letter A, and the wrapper asks for it at size 24.
			EXPECT_TRUE(script.call<Image>(U"icon_image", uint32{ 0x41 }).value().isEmpty());
		}

		TEST_F(ScriptGraphicsTest, StyleFactoriesSetEveryField)
		{
			const Script script = CompiledGraphics();
			// Expected outline colour wherever the factory is given none.
			const Float4 black{ 0.0f, 0.0f, 0.0f, 1.0f };
			// Expected shadow colour wherever the factory is given none.
			const Float4 halfBlack{ 0.0f, 0.0f, 0.0f, 0.5f };
			const ColorF red{ 1.0, 0.0, 0.0, 1.0 };
			// The same red as the style stores it, in float.
			const Float4 redF{ 1.0f, 0.0f, 0.0f, 1.0f };
			using enum TextStyle::Type;

			// A negative thickness is used as it is.
			ExpectTextStyle(script.call<TextStyle>(U"outline1", -0.2, red).value(), static_cast<float>(0.5 - 0.1),
				static_cast<float>(0.5 + 0.1), Float2{ 0, 0 }, redF, halfBlack, Outline);
			// The single thickness is split evenly around 0.5: inner is 0.5 + t / 2 and outer 0.5
			// - t / 2. Zero leaves both at 0.5, and the -0.2 above turns them round to 0.4 and
			// 0.6.
			ExpectTextStyle(script.call<TextStyle>(U"outline1", 0.0, red).value(), 0.5f, 0.5f, Float2{ 0, 0 }, redF,
				halfBlack, Outline);
			// With two thicknesses nothing is halved: 0.5 + 0.25 gives the inner 0.75 and 0.5 -
			// 0.125 the outer 0.375.
			ExpectTextStyle(script.call<TextStyle>(U"outline2", 0.25, 0.125, red).value(), 0.75f, 0.375f, Float2{ 0, 0 },
				redF, halfBlack, Outline);
			// A ColorF made from one number is an opaque grey, hence three times 0.25 and an alpha
			// of 1.
			ExpectTextStyle(script.call<TextStyle>(U"shadow", Vec2{ 2, -3 }, ColorF{ 0.25 }).value(), 0.5f, 0.5f,
				Float2{ 2, -3 }, black, Float4{ 0.25f, 0.25f, 0.25f, 1.0f }, Shadow);
			// The second number of ColorF{ 0.0, 0.5 } is the alpha. The thickness 0.5 is halved as
			// in the one-thickness outline, giving 0.75 and 0.25.
			ExpectTextStyle(script.call<TextStyle>(U"both", 0.5, red, Vec2{ 1, 1 }, ColorF{ 0.0, 0.5 }).value(), 0.75f,
				0.25f, Float2{ 1, 1 }, redF, Float4{ 0.0f, 0.0f, 0.0f, 0.5f }, OutlineShadow);
			// Apart from the type, this style equals a default-constructed one.
			ExpectTextStyle(script.call<TextStyle>(U"custom").value(), 0.5f, 0.5f, Float2{ 0, 0 }, black, halfBlack,
				CustomShader);
			ExpectTextStyle(script.call<TextStyle>(U"made").value(), 0.5f, 0.5f, Float2{ 0, 0 }, black, halfBlack,
				Default);
		}

		TEST_F(ScriptGraphicsTest, CamerasFromRecordsKeepTheNumbersAndTheControlSet)
		{
			const Script script = CompiledGraphics();
			// The script type Camera2DParameters is read in C++ as this record, not as the
			// parameters type that a camera returns.
			const auto record = script.call<detail::ScriptCamera2DParameters>(U"no_control").value();
			EXPECT_EQ(record.wheelScaleFactor, 1.0);
			EXPECT_EQ(record.grabSpeedFactor, 0.0);
			EXPECT_EQ(record.controls, 0.0);

			// The script's numbers win; the record's set decides the callbacks.
			const Camera2D faster = script.call<Camera2D>(U"faster_wheel").value();
			// The script changed p, copied it to q and built the camera from q, so 1.5 also shows
			// that copying a record keeps its numbers.
			EXPECT_EQ(faster.getParameters().wheelScaleFactor, 1.5);
			EXPECT_EQ(faster.getParameters().grabSpeedFactor, 0.0);
			// An unset control callback tests as false.
			EXPECT_FALSE(faster.getParameters().moveUpControl);
			EXPECT_FALSE(faster.getParameters().zoomInControl);

			// A preset goes straight to the camera without a record in between, and here the
			// callbacks must be set.
			const Camera2D keys = script.call<Camera2D>(U"from_preset", CameraControl::Keyboard).value();
			EXPECT_TRUE(keys.getParameters().moveLeftControl);
			EXPECT_TRUE(keys.getParameters().zoomOutControl);
			EXPECT_EQ(keys.getParameters().wheelScaleFactor, 1.0);

			const RectF region = script.call<RectF>(U"region").value();
			// The view is centred on the camera: 100 - 640 / 2 is -220 and 50 - 480 / 2 is -190.
			EXPECT_EQ(region, (RectF{ -220, -190, 640, 480 }));
		}
	}
}
