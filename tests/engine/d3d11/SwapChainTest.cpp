// The swap chain: its description with and without IDXGIFactory5, the occlusion sleep, the refresh rate that moves
// with the window's display, and the lost-device lines, with the clock and the display taken from the hooks.
#include <SDL2/SDL.h>
#include <limits>
#include "D3D11Fixture.hpp"
#include "engine/render/d3d11/D3D11Device.hpp"
#include "engine/render/d3d11/D3D11SwapChain.hpp"

namespace vlk::test
{
	using namespace d3d11layer;

	namespace
	{
		class D3D11SwapChainTest : public D3D11EngineTest
		{
		protected:
			[[nodiscard]] static D3D11SwapChain& SwapChain() { return *Engine().renderer().getSwapChain(); }

			/// Moves the window's reported bounds, so that the next present takes the display's rate again.
			static void MoveWindow()
			{
				// Static, so the position keeps growing from test to test (10, 20, 30) and never
				// repeats bounds that the chain has already seen. The size stays at 800 × 600.
				static int32 x = 0;
				x += 10;
				Engine().window().setBounds(Rect{ x, 0, 800, 600 });
			}

			// Runs even when a test body ends early after hiding the window, which would otherwise
			// leave the next test with an occluded one.
			void TearDown() override
			{
				SDL_ShowWindow(static_cast<SDL_Window*>(Engine().window().getHandle()));
				D3D11EngineTest::TearDown();
			}
		};
	}

	TEST_F(D3D11SwapChainTest, TheEnginesChainFlipsAndAllowsTearing)
	{
		(void)Engine();
		const DXGI_SWAP_CHAIN_DESC1& desc = SwapChain().description();
		EXPECT_EQ(desc.Width, 800u);
		EXPECT_EQ(desc.Height, 600u);
		EXPECT_EQ(desc.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
		EXPECT_EQ(desc.BufferCount, 3u);
		EXPECT_EQ(desc.BufferUsage, DXGI_USAGE_RENDER_TARGET_OUTPUT);
		EXPECT_EQ(desc.SwapEffect, DXGI_SWAP_EFFECT_FLIP_DISCARD);
		EXPECT_EQ(desc.AlphaMode, 3);
		// The flag has to be given when the chain is created: a present may ask for tearing only
		// on a flip-model chain that was made with it.
		EXPECT_EQ(desc.Flags, DXGI_SWAP_CHAIN_FLAG_ALLOW_TEARING);
		EXPECT_TRUE(SwapChain().tearingSupported());
	}

	TEST_F(D3D11SwapChainTest, WithoutFactory5TheChainDiscardsAndNeverTears)
	{
		// Set before the device is constructed, because getFactory5() is already asked before
		// createDevice(). The test makes its own device and chain, as the engine's were made with
		// the factory.
		Diagnostics().refuseFactory5 = true;
		Trace();
		D3D11Device device;
		EXPECT_EQ(device.getFactory5(), nullptr);
		device.createDevice();
		// Declared after `device`, so it is destroyed first.
		D3D11SwapChain chain{ device, Engine().window().getHandle(), Point{ 800, 600 } };
		EXPECT_EQ(chain.description().SwapEffect, DXGI_SWAP_EFFECT_DISCARD);
		EXPECT_EQ(chain.description().Flags, 0u);
		EXPECT_FALSE(chain.tearingSupported());
		EXPECT_EQ(CountTraced("MakeWindowAssociation 3"), 1u);
		EXPECT_EQ(CountTraced("SetMaximumFrameLatency 2"), 1u);
		EXPECT_TRUE(chain.present(false));
		EXPECT_EQ(CountTraced("Present 0 0"), 1u) << "no tearing flag without support";
	}

	TEST_F(D3D11SwapChainTest, AnOccludedWindowSleepsNinetyPercentOfAPeriodAndSucceeds)
	{
		std::vector<int32> sleeps;
		// The hook refers to the local vector, so no present may run through it after the test
		// body has returned.
		detail::BackendDiagnostics().sleep = [&](const int32 milliseconds) { sleeps.push_back(milliseconds); };
		detail::BackendDiagnostics().displayRate = [](const String&) { return 60.0; };
		// The display is asked for its rate only when the bounds have changed, so without the move
		// the 60 Hz of the hook would not be taken.
		MoveWindow();
		EXPECT_TRUE(SwapChain().present(true));
		ASSERT_DOUBLE_EQ(SwapChain().refreshRate(), 60.0);
		sleeps.clear();
		SDL_HideWindow(static_cast<SDL_Window*>(Engine().window().getHandle()));
		for (int i = 0; i < 3; ++i)
		{
			// Occlusion is not a failure: false is kept for a lost device.
			EXPECT_TRUE(SwapChain().present(true));
		}
		// A period at 60 Hz is 1000 / 60 = 16.67 ms, and nine tenths of it are 15 ms, slept once
		// in each present.
		EXPECT_EQ(sleeps, (std::vector<int32>{ 15, 15, 15 }));
		SDL_ShowWindow(static_cast<SDL_Window*>(Engine().window().getHandle()));
		sleeps.clear();
		EXPECT_TRUE(SwapChain().present(true));
		EXPECT_TRUE(sleeps.empty()) << "a shown window presents";
	}

	TEST_F(D3D11SwapChainTest, TheRateFollowsTheDisplayAndADisplayThatSaysNothingKeepsIt)
	{
		double rate = 60.0;
		// Captured by reference: assigning `rate` later is enough to change what the display
		// reports.
		detail::BackendDiagnostics().displayRate = [&](const String&) { return rate; };
		std::vector<int32> sleeps;
		detail::BackendDiagnostics().sleep = [&](const int32 milliseconds) { sleeps.push_back(milliseconds); };
		MoveWindow();
		(void)SwapChain().present(true);
		// Drops the line that the change to 60 Hz may have logged, so the count of rate lines
		// starts from here.
		log.clear();

		// A display of 0 Hz (and one of no number) reports nothing: the stored rate stays, and no line.
		for (const double nothing : { 0.0, -5.0, std::numeric_limits<double>::quiet_NaN() })
		{
			// The last value, NaN, fails every ordered comparison, so a test for `rate <= 0` alone
			// would let it through.
			rate = nothing;
			MoveWindow();
			(void)SwapChain().present(true);
			EXPECT_DOUBLE_EQ(SwapChain().refreshRate(), 60.0) << nothing;
		}
		SDL_HideWindow(static_cast<SDL_Window*>(Engine().window().getHandle()));
		(void)SwapChain().present(true);
		SDL_ShowWindow(static_cast<SDL_Window*>(Engine().window().getHandle()));
		// 15 ms shows that the kept 60 Hz is also the rate used for sleeping. The vector was never
		// cleared, so it shows too that no earlier present slept.
		EXPECT_EQ(sleeps, (std::vector<int32>{ 15 }));

		// Another display: one line; the same rate again, at other bounds: none; bounds that stay: no query.
		rate = 75.0;
		MoveWindow();
		(void)SwapChain().present(true);
		EXPECT_DOUBLE_EQ(SwapChain().refreshRate(), 75.0);
		MoveWindow();
		(void)SwapChain().present(true);
		// No move comes before the next present, so the display is not asked and 144 is never
		// seen.
		rate = 144.0;
		(void)SwapChain().present(true);
		EXPECT_DOUBLE_EQ(SwapChain().refreshRate(), 75.0) << "the bounds did not move";
		size_t lines = 0;
		for (const LogCapture::Line& line : log.lines())
		{
			// rfind() with position 0 can match only at the start of the line, which makes it a
			// prefix test.
			lines += (line.text.toUTF8().rfind("Display refresh rate: ", 0) == 0) ? 1 : 0;
		}
		EXPECT_EQ(lines, 1u);
		EXPECT_TRUE(log.contains(LogSeverity::Info, U"Display refresh rate: 75.0 Hz"));
		// Puts the shared chain back to 60 Hz. This present may log another rate line, so it comes
		// after the count.
		rate = 60.0;
		MoveWindow();
		(void)SwapChain().present(true);
	}

	TEST_F(D3D11SwapChainTest, ALostDeviceGivesFalseAndTheLineOfItsSync)
	{
		struct Row
		{
			// Present's result and the sync mode together choose the line: with vsync it names
			// IDXGISwapChain1, without it IDXGISwapChain.
			HRESULT result;
			bool vsync;
			const char32* line;
		};
		const Row rows[] = {
			{ DXGI_ERROR_DEVICE_RESET, true, U"❌ IDXGISwapChain1::Present() failed (DXGI_ERROR_DEVICE_RESET)" },
			{ DXGI_ERROR_DEVICE_RESET, false, U"❌ IDXGISwapChain::Present() failed (DXGI_ERROR_DEVICE_RESET)" },
			{ DXGI_ERROR_DEVICE_REMOVED, true, U"❌ IDXGISwapChain1::Present() failed (DXGI_ERROR_DEVICE_REMOVED)" },
			{ DXGI_ERROR_DEVICE_REMOVED, false, U"❌ IDXGISwapChain::Present() failed (DXGI_ERROR_DEVICE_REMOVED)" },
		};
		for (const Row& row : rows)
		{
			log.clear();
			// Holds for one present only: nothing resets it, and the present after the loop
			// succeeds.
			Diagnostics().nextPresentResult = row.result;
			// The pointer difference gives the row's index, which works because `row` is a
			// reference into the array and not a copy.
			EXPECT_FALSE(SwapChain().present(row.vsync)) << (&row - rows);
			EXPECT_TRUE(log.contains(LogSeverity::Fail, row.line)) << (&row - rows);
			EXPECT_EQ(log.lines().size(), 1u) << (&row - rows);
		}
		// Nothing is recreated: the next frame presents.
		EXPECT_TRUE(Engine().renderer().present());
	}
}
