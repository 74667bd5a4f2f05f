// The swap chain's pacing: with the swap not waiting, sync 1 asks the pacer for one deadline a display period apart.
#include "ContextFixture.hpp"

namespace vlk::d3d11layer
{
	TEST_F(D3D11LayerContext, PresentsWithSyncOneAskForDeadlinesAPeriodApartAndWithSyncZeroForNone)
	{
		double now = 500.0;
		std::vector<double> deadlines;
		Diagnostics().pacerClock = [&] { return now; };
		Diagnostics().pacerSleep = [&](const double seconds) {
			now += seconds;
			deadlines.push_back(now);
		};
		// The hooks are read when a swap chain is made.
		m_swapChain.Reset();
		DXGI_SWAP_CHAIN_DESC1 desc;
		desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		desc.BufferCount = 2;
		ComPtr<IDXGISwapChain1> paced;
		ASSERT_EQ(m_factory->CreateSwapChainForHwnd(m_device.Get(), m_window, &desc, nullptr, nullptr,
					  paced.GetAddressOf()),
			S_OK);

		for (int i = 0; i < 120; ++i)
		{
			ASSERT_EQ(paced->Present(0, 0), S_OK);
		}
		EXPECT_TRUE(deadlines.empty());

		for (int i = 0; i < 120; ++i)
		{
			ASSERT_EQ(paced->Present(1, 0), S_OK);
		}
		if (detail::GL().GetSwapInterval() != 0)
		{
			GTEST_SKIP() << "the swap waits for the display here: the pacer stays out of the way";
		}
		SDL_DisplayMode mode{};
		ASSERT_EQ(SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(m_window), &mode), 0);
		const double period = 1.0 / (mode.refresh_rate > 0 ? mode.refresh_rate : 60);
		// The first present starts the pacer at once; each of the other 119 waits for its deadline.
		ASSERT_EQ(deadlines.size(), 119u);
		EXPECT_NEAR(deadlines.front(), 500.0 + period, 1e-9);
		for (size_t i = 1; i < deadlines.size(); ++i)
		{
			EXPECT_NEAR(deadlines[i] - deadlines[i - 1], period, 1e-9) << i;
		}

		// Back to sync 0: no more deadlines.
		for (int i = 0; i < 120; ++i)
		{
			ASSERT_EQ(paced->Present(0, 0), S_OK);
		}
		EXPECT_EQ(deadlines.size(), 119u);
	}
}
