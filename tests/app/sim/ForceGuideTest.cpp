// The guide fan as the recording 2D renderer sees it: one arrow polygon per vector, in order; the labels as a
// recording font component sees them.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "app/sim/Player.hpp"
#include "app/sim/WindSystem.hpp"
#include "engine/core/engine/FontAsset.hpp"
#include "engine/font/CFont_Headless.hpp"
#include "engine/render/2d/Camera2D.hpp"
#include "support/RecordingRenderer2D.hpp"

using namespace Tarnwick;

namespace
{
	// Render calls are picked out by slot number. For this slot the arguments are read as the
	// vertex count, then the x, y pairs, with the colour in the last four.
	constexpr int AddPolygon = 27;

	struct TextDraw
	{
		vlk::FontID font;
		vlk::String text;
		vlk::Vec2 pos;
		double size = 0.0;
		vlk::ColorF colour;
	};

	/// Measures as the headless font does and keeps every top-left text draw.
	class RecordingFont final : public vlk::CFont_Headless
	{
	public:
		// Static because a factory creates the font and the engine holds it, so the tests have no
		// direct handle on it. The list outlives each engine and has to be cleared before a test
		// counts draws.
		static inline std::vector<TextDraw> draws;

		vlk::RectF draw(const vlk::FontID id, const vlk::StringView text, const vlk::Array<vlk::ShapedGlyph>& clusters,
			const vlk::Vec2& pos, const double fontSize, const vlk::TextStyle& style, const vlk::ColorF& color,
			const double lineHeightScale) override
		{
			// The text arrives as a view, so an owning String is kept for checks that run after
			// the draw has returned. The call then goes on to the headless font, so the caller
			// gets its usual rectangle back.
			draws.push_back(TextDraw{ id, vlk::String{ text }, pos, fontSize, color });
			return CFont_Headless::draw(id, text, clusters, pos, fontSize, style, color, lineHeightScale);
		}
	};

	struct ArrowShape
	{
		std::vector<vlk::Vec2> vertices;
		vlk::Float4 colour;
	};

	// Gives the drone a different vector for each arrow, so a swapped or repeated arrow shows up
	// in the tip positions.
	class Guide : public ::testing::Test
	{
	protected:
		Guide()
		{
			RecordingFont::draws.clear();
			drone.position = vlk::Vec2{ 50.0, 60.0 };
			drone.input = vlk::Vec4{ 1.0, 0.0, 0.0, 0.0 };
			drone.smoothedInput = vlk::Vec3{ 0.5, 0.5, 0.0 };
			drone.force = vlk::Vec4{ 0.3, -0.2, 0.0, 0.0 };
			drone.velocity = vlk::Vec4{ 10.0, 5.0, 0.0, 0.0 };
			drone.wind = vlk::Vec4{ 20.0, -10.0, 0.0, 0.0 };
		}

		[[nodiscard]] std::vector<ArrowShape> arrows() const
		{
			std::vector<ArrowShape> shapes;
			for (const vlk::test::RenderCall& call : recorder().callsOf(AddPolygon))
			{
				ArrowShape shape;
				// The count comes back as a float and bounds the pairs: vertex 0 is at arguments 1
				// and 2, vertex 1 at 3 and 4. The colour is indexed from the end, since its place
				// from the front moves with the vertex count.
				const std::size_t count = std::size_t(call.args.at(0));
				for (std::size_t i = 0; i < count; ++i)
				{
					shape.vertices.emplace_back(call.args[1 + 2 * i], call.args[2 + 2 * i]);
				}
				const std::size_t n = call.args.size();
				shape.colour = vlk::Float4{ call.args[n - 4], call.args[n - 3], call.args[n - 2], call.args[n - 1] };
				shapes.push_back(shape);
			}
			return shapes;
		}

		[[nodiscard]] static vlk::test::RecordingRenderer2D& recorder()
		{
			return static_cast<vlk::test::RecordingRenderer2D&>(*VELKOR_ENGINE(Renderer2D));
		}

		/// As the UI registers it.
		static void RegisterUIFontM()
		{
			// The font component is initialised before the asset is registered. The function
			// returns void because the ASSERT macros leave it with a plain return.
			VELKOR_ENGINE(Font)->init();
			ASSERT_TRUE(vlk::FontAsset::Register(U"UIFontM", 35, vlk::Typeface::Mplus_Regular));
			ASSERT_FALSE(vlk::FontAsset{ U"UIFontM" }.isEmpty());
		}

		[[nodiscard]] static double Nearest(const ArrowShape& shape, const vlk::Vec2& p)
		{
			// Taking the closest vertex keeps the tests independent of the order in which an
			// arrow's corners are emitted. A shape without vertices yields 1e9, which fails the
			// distance checks.
			double best = 1e9;
			for (const vlk::Vec2& v : shape.vertices)
			{
				best = std::min(best, (v - p).length());
			}
			return best;
		}

		// Declared before the wind, camera and drone, so the engine exists when they are built and
		// is destroyed after them.
		vlk::VelkorEngine engine{ [] {
			vlk::VelkorEngine::FactoryTable table = vlk::detail::MakeFactoryTable(1);
			table[vlk::IVelkorRenderer2D::EngineSlot] = +[]() -> vlk::IVelkorComponent* {
				return static_cast<vlk::IVelkorRenderer2D*>(new vlk::test::RecordingRenderer2D);
			};
			table[vlk::IVelkorFont::EngineSlot] =
				+[]() -> vlk::IVelkorComponent* { return static_cast<vlk::IVelkorFont*>(new RecordingFont); };
			return table;
		}() };
		WindSystem wind;
		vlk::Camera2D camera{ vlk::Vec2{ 0.0, 0.0 }, 1.0, vlk::CameraControl::None_ };
		Player drone{ wind, camera };
	};
}

TEST_F(Guide, SixArrowsInOrderStepByMinusThreeFromTheDrone)
{
	// With a zero anchor the fan starts at the drone's own position, (50, 60).
	drone.DrawGuide(2.0, vlk::Vec2{ 0.0, 0.0 }, vlk::Vec2{ 0.0, 0.0 });
	const std::vector<ArrowShape> shapes = arrows();
	ASSERT_EQ(shapes.size(), 6u);
	// Commands and force are scaled by 100 and the guide scale, so 0.3 gives 0.3 * 100 * 2 = 60.
	// Velocity and wind take 4 instead of 100, so 10 gives 80.
	const vlk::Vec2 vectors[] = {
		{ 0.0, -200.0 }, // the nose at heading 0 points up
		{ 200.0, 0.0 },
		{ 100.0, 100.0 },
		{ 60.0, -40.0 },
		{ 80.0, 40.0 },
		{ 160.0, -80.0 },
	};
	// The fourth component is a filler; alpha is compared with 200/255 for every arrow below.
	const vlk::Float4 colours[] = { { 1.0f, 1.0f, 1.0f, 0 }, { 144 / 255.0f, 238 / 255.0f, 144 / 255.0f, 0 },
		{ 1.0f, 165 / 255.0f, 0.0f, 0 }, { 0.0f, 0.0f, 1.0f, 0 }, { 1.0f, 0.0f, 0.0f, 0 },
		{ 128 / 255.0f, 128 / 255.0f, 0.0f, 0 } };
	for (std::size_t i = 0; i < 6; ++i)
	{
		SCOPED_TRACE(i);
		// Each arrow starts 3 further up and left than the one before, whatever the scale: the
		// sixth starts at (35, 45).
		const vlk::Vec2 start = vlk::Vec2{ 50.0, 60.0 } - vlk::Vec2{ 3.0, 3.0 } * double(i);
		EXPECT_LT(Nearest(shapes[i], start + vectors[i]), 1e-3) << "the tip";
		// The shaft's base corners lie half the thickness (6 at scale 2) beside the start.
		EXPECT_NEAR(Nearest(shapes[i], start), 3.0, 1e-3);
		EXPECT_NEAR(shapes[i].colour.x, colours[i].x, 1e-6);
		EXPECT_NEAR(shapes[i].colour.y, colours[i].y, 1e-6);
		EXPECT_NEAR(shapes[i].colour.z, colours[i].z, 1e-6);
		EXPECT_NEAR(shapes[i].colour.w, 200 / 255.0f, 1e-6);
	}
}

TEST_F(Guide, AnAnchorAndOffsetMoveTheFanAndTheHeadingTurnsTheCommands)
{
	drone.heading = std::acos(-1.0) / 2;
	// A non-zero anchor replaces the drone's position and the offset is subtracted, so the fan
	// starts at (90, 100).
	drone.DrawGuide(1.0, vlk::Vec2{ 100.0, 100.0 }, vlk::Vec2{ 10.0, 0.0 });
	const std::vector<ArrowShape> shapes = arrows();
	ASSERT_EQ(shapes.size(), 6u);
	// Heading pi/2: the nose points right, and the command (1, 0) turns to (0, 1).
	EXPECT_LT(Nearest(shapes[0], vlk::Vec2{ 190.0, 100.0 }), 1e-3);
	// The second arrow starts at (87, 97) and its turned command adds (0, 100).
	EXPECT_LT(Nearest(shapes[1], vlk::Vec2{ 87.0, 197.0 }), 1e-3);
	// At scale 1 the shaft is 3 thick, so its base corners lie 1.5 from the start.
	EXPECT_NEAR(Nearest(shapes[0], vlk::Vec2{ 90.0, 100.0 }), 1.5, 1e-3);
	// The force is drawn as it is: it was turned in the flight step already.
	EXPECT_LT(Nearest(shapes[3], vlk::Vec2{ 81.0 + 30.0, 91.0 - 20.0 }), 1e-3);
}

TEST_F(Guide, LongArrowsCarryTheirLabelAtTheTipInUIFontM)
{
	RegisterUIFontM();
	const vlk::FontAsset font{ U"UIFontM" };
	drone.DrawGuide(2.0, vlk::Vec2{ 0.0, 0.0 }, vlk::Vec2{ 0.0, 0.0 });
	// Lengths 200 (nose, no label), 200, 141, 72, 89 and 179: the two short ones stay bare.
	struct Label
	{
		const char32_t* text;
		vlk::Vec2 tip;
		vlk::ColorF colour;
	};
	// The starts belong to arrows 1, 2 and 5 of the fan: arrows without a label still take their
	// step of 3. Label alpha is 1.0 here, unlike the 200/255 of the arrows.
	const Label expected[] = {
		{ U"input", vlk::Vec2{ 47.0, 57.0 } + vlk::Vec2{ 200.0, 0.0 },
			vlk::ColorF{ 144 / 255.0, 238 / 255.0, 144 / 255.0, 1.0 } },
		{ U"orientation", vlk::Vec2{ 44.0, 54.0 } + vlk::Vec2{ 100.0, 100.0 },
			vlk::ColorF{ 1.0, 165 / 255.0, 0.0, 1.0 } },
		{ U"wind", vlk::Vec2{ 35.0, 45.0 } + vlk::Vec2{ 160.0, -80.0 },
			vlk::ColorF{ 128 / 255.0, 128 / 255.0, 0.0, 1.0 } },
	};
	// The exact count also proves that the nose, force and velocity arrows drew no text, and it
	// guards the indexing below.
	ASSERT_EQ(RecordingFont::draws.size(), std::size(expected));
	for (std::size_t i = 0; i < std::size(expected); ++i)
	{
		SCOPED_TRACE(i);
		const TextDraw& draw = RecordingFont::draws[i];
		EXPECT_EQ(draw.font, font.id());
		EXPECT_EQ(draw.text, vlk::String{ expected[i].text });
		EXPECT_NEAR(draw.pos.x, expected[i].tip.x, 1e-9);
		EXPECT_NEAR(draw.pos.y, expected[i].tip.y, 1e-9);
		EXPECT_EQ(draw.size, 35.0) << "the font's own size";
		EXPECT_EQ(draw.colour, expected[i].colour);
	}
}

TEST_F(Guide, TheLabelStartsAtLengthHundredAndKeepsTheColoursOwnAlpha)
{
	RegisterUIFontM();
	struct Case
	{
		vlk::Vec2 vector;
		bool labelled;
	};
	// The limit is inclusive and applies to the vector's length: (60, 80) measures exactly 100,
	// and a negative component counts like a positive one.
	const Case cases[] = {
		{ { 60.0, 80.0 }, true }, // exactly 100
		{ { 0.0, -99.999 }, false },
		{ { 0.0, 0.0 }, false },
		{ { -300.0, 0.0 }, true },
	};
	const vlk::Vec2 start{ 10.0, 20.0 };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.vector.x);
		// The list would otherwise carry the previous case's label into this count.
		RecordingFont::draws.clear();
		Player::DrawGuideArrow(U"0", start, c.vector, vlk::Color{ 255, 0, 51, 128 }, 3.0);
		ASSERT_EQ(RecordingFont::draws.size(), c.labelled ? 1u : 0u);
		if (c.labelled)
		{
			EXPECT_EQ(RecordingFont::draws[0].pos, start + c.vector);
			EXPECT_EQ(RecordingFont::draws[0].text, U"0");
			// The arrow is drawn at 200/255 whatever the colour; the label keeps the colour's alpha.
			EXPECT_EQ(RecordingFont::draws[0].colour, (vlk::ColorF{ 1.0, 0.0, 0.2, 128 / 255.0 }));
		}
	}
}

TEST_F(Guide, WithoutUIFontMTheLabelsUseTheEmptyFont)
{
	// UIFontM is not registered in this test, yet neither the arrows nor the label calls may drop
	// out.
	drone.DrawGuide(2.0, vlk::Vec2{ 0.0, 0.0 }, vlk::Vec2{ 0.0, 0.0 });
	EXPECT_EQ(arrows().size(), 6u);
	EXPECT_EQ(RecordingFont::draws.size(), 3u) << "the same three labels, through the empty font";
	for (const TextDraw& draw : RecordingFont::draws)
	{
		EXPECT_EQ(draw.font, vlk::FontID{ 0 }) << "nothing to draw with";
	}
}
