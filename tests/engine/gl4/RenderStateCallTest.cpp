// The state objects against a counted OpenGL table with no driver behind it: which calls each change makes.
#include <gtest/gtest.h>
#include <GL/glew.h>
#include <utility>
#include <vector>
#include "engine/render/gl4/GL4BlendState.hpp"
#include "engine/render/gl4/GL4DepthStencilState.hpp"
#include "engine/render/gl4/GL4RasterizerState.hpp"
#include "engine/render/gl4/GL4SamplerState.hpp"
#include "gl4/GLCallCounter.hpp"

namespace vlk
{
	namespace
	{
		using detail::GLEntry;
		using detail::GLFunctions;

		// What the sampler tests see of the driver: names handed out, deleted, and (unit, sampler) bindings.
		struct SamplerDriver
		{
			// Starts at 1 because OpenGL uses 0 for "no sampler".
			uint32 next = 1;
			std::vector<uint32> deleted;
			std::vector<std::pair<uint32, uint32>> bindings;
			std::vector<std::vector<float>> borderColors;
		};

		// Global because the fakes below are plain functions without an instance; SetUp() resets
		// it for each test.
		SamplerDriver g_driver;

		void GenSamplers(const int32 n, uint32* names)
		{
			for (int32 i = 0; i < n; ++i)
			{
				names[i] = g_driver.next++;
			}
		}

		void DeleteSamplers(const int32 n, const uint32* names)
		{
			g_driver.deleted.insert(g_driver.deleted.end(), names, names + n);
		}

		void BindSampler(const uint32 unit, const uint32 sampler)
		{
			g_driver.bindings.emplace_back(unit, sampler);
		}

		void SamplerParameterfv(uint32, const uint32 name, const float* values)
		{
			// Other vector parameters are ignored. The four floats are copied, since the caller's
			// array need not outlive the call.
			if (name == GL_TEXTURE_BORDER_COLOR)
			{
				g_driver.borderColors.emplace_back(values, values + 4);
			}
		}

		// Counts the calls of the state objects and lets none reach a driver. Only the sampler
		// entries get fakes, because their tests need names and bindings as well as counts.
		class CountedStates : public ::testing::Test
		{
		protected:
			test::GLCallCounter gl;

			void SetUp() override
			{
				gl.forwardNowhere();
				g_driver = SamplerDriver{};
				gl.forward(&GLFunctions::GenSamplers, &GenSamplers);
				gl.forward(&GLFunctions::DeleteSamplers, &DeleteSamplers);
				gl.forward(&GLFunctions::BindSampler, &BindSampler);
				gl.forward(&GLFunctions::SamplerParameterfv, &SamplerParameterfv);
			}
		};
	}

	TEST_F(CountedStates, BlendStateCallsOnlyForChangedFields)
	{
		// Construction issues its whole start state, so that the cached state and OpenGL agree
		// from the beginning.
		GL4BlendState blend;
		EXPECT_EQ(gl.count(GLEntry::Enable), 1u);
		EXPECT_EQ(gl.count(GLEntry::BlendEquationSeparate), 1u);
		EXPECT_EQ(gl.count(GLEntry::BlendFuncSeparate), 1u);

		gl.reset();
		blend.apply(BlendState::AlphaBlend);
		EXPECT_EQ(gl.total(), 0u) << "the construction's own state";

		BlendState subtract = BlendState::AlphaBlend;
		subtract.setOp(BlendOp::Subtract);
		blend.apply(subtract);
		// The colour and alpha operations share one OpenGL call, so changing either costs a single
		// call.
		EXPECT_EQ(gl.count(GLEntry::BlendEquationSeparate), 1u);
		EXPECT_EQ(gl.total(), 1u) << "an operation-only change";

		struct Case
		{
			const char* what;
			BlendState state;
			GLEntry entry;
		};
		// Apart from NoBlend, each state is AlphaBlend with one setter applied, so exactly one
		// call is due.
		const Case cases[] = {
			{ "enable", BlendState::NoBlend, GLEntry::Disable },
			{ "alpha to coverage", BlendState{ BlendState::AlphaBlend }.setAlphaToCoverage(true), GLEntry::Enable },
			{ "write mask", BlendState{ BlendState::AlphaBlend }.setWriteA(false), GLEntry::ColorMask },
			{ "alpha operation", BlendState{ BlendState::AlphaBlend }.setOpAlpha(BlendOp::Max),
				GLEntry::BlendEquationSeparate },
			{ "destination alpha", BlendState{ BlendState::AlphaBlend }.setDstAlpha(Blend::InvSrcAlpha),
				GLEntry::BlendFuncSeparate },
		};
		for (const Case& c : cases)
		{
			// Returns to the common base before the counts are zeroed; otherwise the difference
			// from the previous case would be counted too.
			blend.apply(BlendState::AlphaBlend);
			gl.reset();
			blend.apply(c.state);
			EXPECT_EQ(gl.count(c.entry), 1u) << c.what;
			// Together with the count above, this shows that no other entry was called.
			EXPECT_EQ(gl.total(), 1u) << c.what;
			EXPECT_EQ(blend.current(), c.state);
		}
	}

	TEST_F(CountedStates, RasterizerAndDepthCallsOnlyForChangedFields)
	{
		GL4RasterizerState rasterizer;
		EXPECT_EQ(gl.count(GLEntry::Disable), 4u) << "culling, scissor and both polygon offsets";
		gl.reset();
		rasterizer.apply(RasterizerState::SolidCullNone);
		EXPECT_EQ(gl.total(), 0u);

		rasterizer.apply(RasterizerState::SolidCullNoneScissor);
		EXPECT_EQ(gl.count(GLEntry::Enable), 1u);
		EXPECT_EQ(gl.total(), 1u);

		gl.reset();
		rasterizer.apply(RasterizerState{ RasterizerState::SolidCullNoneScissor }.setDepthBias(4));
		// The bias switches on both polygon offsets and sets their value once, which makes three
		// calls.
		EXPECT_EQ(gl.count(GLEntry::Enable), 2u);
		EXPECT_EQ(gl.count(GLEntry::PolygonOffset), 1u);
		EXPECT_EQ(gl.total(), 3u);

		gl.reset();
		rasterizer.apply(
			RasterizerState{ RasterizerState::SolidCullNoneScissor }.setDepthBias(4).setAntialiasedLine(true));
		// The bias is the same as before, so the line flag is the only difference.
		EXPECT_EQ(gl.total(), 0u) << "no OpenGL counterpart";

		GL4DepthStencilState depth;
		// Drops the calls of the construction, which already set up Default2D.
		gl.reset();
		depth.apply(DepthStencilState::Default2D);
		EXPECT_EQ(gl.total(), 0u);
		depth.apply(DepthStencilState::Default3D);
		EXPECT_EQ(gl.count(GLEntry::Enable), 1u);
		EXPECT_EQ(gl.count(GLEntry::DepthMask), 1u);
		EXPECT_EQ(gl.count(GLEntry::DepthFunc), 1u);
		EXPECT_EQ(gl.total(), 3u);
	}

	TEST_F(CountedStates, OneSamplerObjectPerDistinctState)
	{
		GL4SamplerState samplers;
		EXPECT_EQ(gl.total(), 0u) << "binds nothing before the first apply";

		samplers.applyPixelStage(0, SamplerState::ClampNearest);
		// Both stages share one cache: the second apply makes no new object and only binds the
		// existing one to another unit.
		samplers.applyVertexStage(0, SamplerState::ClampNearest);
		EXPECT_EQ(samplers.cachedCount(), 1u);
		EXPECT_EQ(gl.count(GLEntry::GenSamplers), 1u);
		ASSERT_EQ(g_driver.bindings.size(), 2u);
		EXPECT_EQ(g_driver.bindings[0], std::make_pair(0u, 1u));
		// The vertex stage's slots follow the eight pixel slots, so vertex slot 0 is unit 8.
		EXPECT_EQ(g_driver.bindings[1], std::make_pair(8u, 1u));

		gl.reset();
		samplers.applyPixelStage(0, SamplerState::ClampNearest);
		EXPECT_EQ(gl.total(), 0u) << "the slot already holds it";

		// The two states differ only in their border colour, which is enough to need separate
		// sampler objects.
		const SamplerState red = SamplerState{ SamplerState::BorderLinear }.setBorderColor({ 1.0f, 0.0f, 0.0f, 1.0f });
		const SamplerState blue = SamplerState{ SamplerState::BorderLinear }.setBorderColor({ 0.0f, 0.0f, 1.0f, 1.0f });
		samplers.applyPixelStage(3, red);
		samplers.applyPixelStage(3, blue);
		// ClampNearest, red and blue, with the names 1, 2 and 3.
		EXPECT_EQ(samplers.cachedCount(), 3u);
		ASSERT_EQ(g_driver.borderColors.size(), 3u);
		// Entry 0 came from the ClampNearest sampler, so the border colour is set for that one as
		// well.
		EXPECT_EQ(g_driver.borderColors[1], (std::vector<float>{ 1.0f, 0.0f, 0.0f, 1.0f }));
		EXPECT_EQ(g_driver.borderColors[2], (std::vector<float>{ 0.0f, 0.0f, 1.0f, 1.0f }));
		EXPECT_EQ(g_driver.bindings.back(), std::make_pair(3u, 3u));

		// The slots stay in range: slot 8 is no texture unit of either stage.
		gl.reset();
		// Without the range check, pixel slot 8 would land on unit 8, which is vertex slot 0, and
		// vertex slot 8 on unit 16, past the last one.
		samplers.applyPixelStage(8, SamplerState::RepeatLinear);
		samplers.applyVertexStage(8, SamplerState::RepeatLinear);
		EXPECT_EQ(gl.total(), 0u);
	}

	TEST_F(CountedStates, FullSamplerCacheEmptiesAndRebindsEverySlot)
	{
		GL4SamplerState samplers;
		// Takes the first cache entry, so the loop starts at 1 and adds the remaining
		// MaxCachedSamplers - 1.
		samplers.applyVertexStage(2, SamplerState::RepeatNearest);
		for (uint32 i = 1; i < GL4SamplerState::MaxCachedSamplers; ++i)
		{
			// The bias makes each state distinct. One slot is enough, since the cache counts
			// states and not slots.
			samplers.applyPixelStage(0, SamplerState{ SamplerState::ClampLinear }.setLodBias(float(i)));
		}
		ASSERT_EQ(samplers.cachedCount(), GL4SamplerState::MaxCachedSamplers);
		EXPECT_TRUE(g_driver.deleted.empty());

		g_driver.bindings.clear();
		samplers.applyPixelStage(1, SamplerState::MirrorLinear);
		// The whole cache goes at once, including the sampler still in use by vertex slot 2.
		EXPECT_EQ(g_driver.deleted.size(), GL4SamplerState::MaxCachedSamplers);
		EXPECT_EQ(samplers.cachedCount(), 1u);

		// Every unit is unbound, then the new sampler goes to unit 1.
		ASSERT_EQ(g_driver.bindings.size(), 17u);
		// Units 0 to 7 belong to the pixel stage and 8 to 15 to the vertex stage; the 17th binding
		// is the new sampler.
		for (uint32 unit = 0; unit < 16; ++unit)
		{
			EXPECT_EQ(g_driver.bindings[unit], std::make_pair(unit, 0u));
		}
		const uint32 mirror = g_driver.bindings.back().second;
		EXPECT_EQ(g_driver.bindings.back().first, 1u);

		// A slot whose object went with the cache binds a live one at its next apply, even for its old state.
		g_driver.bindings.clear();
		// If the slot still remembered its old state after the cache was emptied, this apply would
		// be skipped and the unit would stay without a sampler.
		samplers.applyVertexStage(2, SamplerState::RepeatNearest);
		ASSERT_EQ(g_driver.bindings.size(), 1u);
		// Vertex slot 2 is unit 8 + 2.
		EXPECT_EQ(g_driver.bindings[0].first, 10u);
		EXPECT_NE(g_driver.bindings[0].second, 0u);
		EXPECT_NE(g_driver.bindings[0].second, mirror);
		EXPECT_EQ(samplers.cachedCount(), 2u);
	}

	TEST(SamplerStateHash, IsFNV1aOverTheTwentyFourBytes)
	{
		// The hash of the default state computed by hand from its bytes.
		const SamplerState state = SamplerState::ClampLinear;
		// The cast compiles only while a SamplerState is exactly 24 bytes and trivially copyable.
		const auto bytes = std::bit_cast<std::array<uint8, 24>>(state);
		uint64 expected = 0xcbf29ce484222325ull;
		for (const uint8 b : bytes)
		{
			// FNV-1a combines the byte before it multiplies; FNV-1 does it the other way round and
			// gives other values. The unsigned product wraps modulo 2^64, as the hash requires.
			expected = (expected ^ b) * 0x100000001b3ull;
		}
		EXPECT_EQ(GL4SamplerState::Hash{}(state), expected);
		EXPECT_NE(GL4SamplerState::Hash{}(SamplerState::ClampNearest), expected);
		EXPECT_NE(GL4SamplerState::Unset(), SamplerState{}) << "no real state equals the marker";
	}
}
