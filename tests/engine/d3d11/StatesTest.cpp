// The state caches on the layer's device: a state set again makes no call, the caches with free numbers stay at
// 1,024 objects, and one sampler object serves both stages.
#include "D3D11Fixture.hpp"
#include "engine/render/d3d11/D3D11BlendState.hpp"
#include "engine/render/d3d11/D3D11DepthStencilState.hpp"
#include "engine/render/d3d11/D3D11RasterizerState.hpp"
#include "engine/render/d3d11/D3D11SamplerState.hpp"

namespace vlk::test
{
	namespace
	{
		class D3D11States : public D3D11EngineTest
		{};
	}

	// All counts run from the one Trace() call, so each later number includes the calls made
	// before it.
	TEST_F(D3D11States, AStateSetTwiceReachesTheContextOnce)
	{
		CRenderer_D3D11& renderer = Engine().renderer();
		Trace();
		renderer.getRasterizerState()->set(RasterizerState::WireframeCullFront);
		renderer.getRasterizerState()->set(RasterizerState::WireframeCullFront);
		EXPECT_EQ(CountTraced("RSSetState"), 1u);
		EXPECT_EQ(CountTraced("CreateRasterizerState"), 1u);
		renderer.getBlendState()->set(BlendState::AlphaBlend);
		renderer.getBlendState()->set(BlendState::AlphaBlend);
		renderer.getBlendState()->set(BlendState::NoBlend);
		EXPECT_EQ(CountTraced("OMSetBlendState"), 2u);
		renderer.getDepthStencilState()->set(DepthStencilState::Default3D);
		renderer.getDepthStencilState()->set(DepthStencilState::Default3D);
		EXPECT_EQ(CountTraced("OMSetDepthStencilState"), 1u);
		// Back to a state made before: the map answers, no new object.
		renderer.getRasterizerState()->set(RasterizerState::SolidCullNone);
		renderer.getRasterizerState()->set(RasterizerState::WireframeCullFront);
		// One call from the start of the test plus one for each of the two changes makes 3, while
		// only two different states ever needed an object.
		EXPECT_EQ(CountTraced("RSSetState"), 3u);
		EXPECT_EQ(CountTraced("CreateRasterizerState"), 2u);
		renderer.getRasterizerState()->setScissorRect(Rect{ 10, 20, 30, 40 });
		EXPECT_EQ(CountTraced("RSSetScissorRects 1"), 1u);
	}

	TEST_F(D3D11States, FreeNumbersFillTheCachesToTheirLimitAndTheLastStateStaysInEffect)
	{
		D3D11RasterizerState& raster = *Engine().renderer().getRasterizerState();
		// Each bias is a different state, and 1025 is one more than the limit, so the cache has to
		// make room during the loop at the latest on its last pass.
		for (int32 bias = 1; bias <= 1025; ++bias)
		{
			raster.set(RasterizerState{ FillMode::Solid, CullMode::Back, false, false, bias });
			ASSERT_LE(raster.cachedCount(), 1024u) << bias;
		}
		Trace();
		// Making room must not lose track of what is bound: the state set last is still recognised
		// and costs no call.
		raster.set(RasterizerState{ FillMode::Solid, CullMode::Back, false, false, 1025 });
		EXPECT_EQ(CountTraced("RSSetState"), 0u) << "the state set last";
		raster.set(RasterizerState{ FillMode::Solid, CullMode::Back, false, false, 1024 });
		EXPECT_EQ(CountTraced("RSSetState"), 1u);

		D3D11SamplerState& samplers = *Engine().renderer().getSamplerState();
		for (int i = 0; i < 1100; ++i)
		{
			// Eighths are exact in a float, so the 1,100 biases, from 0 to 137.375, are all
			// different.
			samplers.setPS(3, SamplerState{ SamplerState::ClampLinear }.setLodBias(static_cast<float>(i) / 8.0f));
			ASSERT_LE(samplers.cachedCount(), 1024u) << i;
		}
		D3D11DepthStencilState& depth = *Engine().renderer().getDepthStencilState();
		for (uint8 func = 1; func <= 8; ++func)
		{
			depth.set(DepthStencilState{ true, true, static_cast<DepthFunc>(func) });
		}
		// An exact total, with no earlier count taken off: a depth state set before the loop that
		// is not one of these eight would make it 9.
		EXPECT_EQ(depth.cachedCount(), 8u);
	}

	TEST_F(D3D11States, OneSamplerObjectServesBothStagesAndEverySlot)
	{
		D3D11SamplerState& samplers = *Engine().renderer().getSamplerState();
		// The state has to be new to the cache for the single creation below. The loop over biases
		// also passes 0.375, at i = 3, but on ClampLinear.
		const SamplerState state = SamplerState{ SamplerState::BorderAniso }.setLodBias(0.375f);
		const size_t before = samplers.cachedCount();
		Trace();
		samplers.setVS(0, state);
		samplers.setPS(0, state);
		samplers.setPS(0, state);
		samplers.setPS(7, state);
		// Slots run from 0 to 7, so this one is past the end and must be ignored without a call.
		samplers.setPS(8, state);
		EXPECT_EQ(CountTraced("CreateSamplerState"), 1u);
		EXPECT_EQ(CountTraced("VSSetSamplers 0"), 1u);
		EXPECT_EQ(CountTraced("PSSetSamplers 0"), 1u);
		EXPECT_EQ(CountTraced("PSSetSamplers 7"), 1u);
		EXPECT_EQ(CountTraced("PSSetSamplers 8"), 0u) << "there are eight slots";
		// At most one more, not exactly one: a cache already at its limit drops objects to take
		// this one in.
		EXPECT_LE(samplers.cachedCount(), before + 1);
	}
}
