/*
 * Checks which arguments D3D11CreateDevice accepts, which feature level it picks, and what the
 * created device answers to capability queries. Most tests pass one shared list of levels, highest
 * first, and look at the result code together with the output pointers. The settings behind
 * Diagnostics() change how the layer behaves, so they must be set before the call they are meant
 * to affect, and the fixture resets them around each test.
 */
#include <gtest/gtest.h>
#include <iterator>
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"
#include "engine/render/d3d11layer/GLDevice.hpp"
#include "engine/render/d3d11layer/LayerDiagnostics.hpp"

namespace vlk::d3d11layer
{
	namespace
	{
		// Resets on both sides: a setting left by an earlier test cannot reach this one, and one
		// made here cannot leak into later tests, even when an assertion ends the test early.
		class D3D11LayerDevice : public testing::Test
		{
		protected:
			void SetUp() override { ResetDiagnostics(); }

			void TearDown() override { ResetDiagnostics(); }
		};

		// The order matters, because the first acceptable entry wins. The first three lie above
		// 11_0, so a device made from this list gets the fourth.
		constexpr D3D_FEATURE_LEVEL AllLevels[] = { D3D_FEATURE_LEVEL_12_1, D3D_FEATURE_LEVEL_12_0,
			D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1 };

		// Uses EXPECT because gtest's fatal assertions need a function returning void. The factory
		// is released on return, so the adapter has to stay usable without the caller holding its
		// factory. A test that wants its own adapter table must fill it in before calling this.
		[[nodiscard]] ComPtr<IDXGIAdapter> FirstAdapter()
		{
			ComPtr<IDXGIFactory2> factory;
			EXPECT_EQ(CreateDXGIFactory1(IID_IDXGIFactory2, reinterpret_cast<void**>(factory.GetAddressOf())), S_OK);
			ComPtr<IDXGIAdapter> adapter;
			EXPECT_EQ(factory->EnumAdapters(0, adapter.GetAddressOf()), S_OK);
			return adapter;
		}
	}

	TEST_F(D3D11LayerDevice, EveryDriverTypeGivesTheFirstLevelNotAbove11_0)
	{
		for (const D3D_DRIVER_TYPE type : { D3D_DRIVER_TYPE_HARDWARE, D3D_DRIVER_TYPE_WARP, D3D_DRIVER_TYPE_REFERENCE })
		{
			ComPtr<ID3D11Device> device;
			ComPtr<ID3D11DeviceContext> context;
			D3D_FEATURE_LEVEL level{};
			ASSERT_EQ(D3D11CreateDevice(nullptr, type, nullptr, 0, AllLevels, UINT{ std::size(AllLevels) },
						  D3D11_SDK_VERSION, device.GetAddressOf(), &level, context.GetAddressOf()),
				S_OK);
			EXPECT_EQ(level, D3D_FEATURE_LEVEL_11_0);
			EXPECT_TRUE(device);
			EXPECT_TRUE(context);
		}
		ComPtr<IDXGIAdapter> adapter = FirstAdapter();
		ComPtr<ID3D11Device> device;
		D3D_FEATURE_LEVEL level{};
		// With 10_1 as the only choice the answer must be 10_1, not the highest level the layer
		// can give. An explicit adapter goes with the UNKNOWN driver type, and the context output
		// may be null.
		const D3D_FEATURE_LEVEL single[] = { D3D_FEATURE_LEVEL_10_1 };
		ASSERT_EQ(D3D11CreateDevice(adapter.Get(), D3D_DRIVER_TYPE_UNKNOWN, nullptr, 0, single, 1, D3D11_SDK_VERSION,
					  device.GetAddressOf(), &level, nullptr),
			S_OK);
		EXPECT_EQ(level, D3D_FEATURE_LEVEL_10_1);
	}

	TEST_F(D3D11LayerDevice, ALevelListAbove11_0OnlyIsRefused)
	{
		const D3D_FEATURE_LEVEL high[] = { D3D_FEATURE_LEVEL_12_0, D3D_FEATURE_LEVEL_11_1 };
		ComPtr<ID3D11Device> device;
		// Starts at a level that is not in the list, so the last check shows that a refused call
		// leaves the output untouched.
		D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_9_1;
		EXPECT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, high, 2, D3D11_SDK_VERSION,
					  device.GetAddressOf(), &level, nullptr),
			E_INVALIDARG);
		EXPECT_FALSE(device);
		EXPECT_EQ(level, D3D_FEATURE_LEVEL_9_1);
	}

	TEST_F(D3D11LayerDevice, ANullDeviceOnlyAnswersTheLevel)
	{
		D3D_FEATURE_LEVEL level{};
		ComPtr<ID3D11DeviceContext> context;
		EXPECT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, AllLevels, UINT{ std::size(AllLevels) },
					  D3D11_SDK_VERSION, nullptr, &level, context.GetAddressOf()),
			S_OK);
		EXPECT_EQ(level, D3D_FEATURE_LEVEL_11_0);
		// A context was asked for, but without a device output none is handed out, even though the
		// call succeeds.
		EXPECT_FALSE(context);
	}

	TEST_F(D3D11LayerDevice, MismatchedArgumentsAreRefused)
	{
		ComPtr<ID3D11Device> device;
		ComPtr<IDXGIAdapter> adapter = FirstAdapter();
		// Each of the four calls breaks one rule: an adapter together with a driver type other
		// than UNKNOWN, UNKNOWN without an adapter, an SDK version other than D3D11_SDK_VERSION,
		// and a null level list with a count of 2.
		EXPECT_EQ(D3D11CreateDevice(adapter.Get(), D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, AllLevels, 5,
					  D3D11_SDK_VERSION, device.GetAddressOf(), nullptr, nullptr),
			E_INVALIDARG);
		EXPECT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_UNKNOWN, nullptr, 0, AllLevels, 5, D3D11_SDK_VERSION,
					  device.GetAddressOf(), nullptr, nullptr),
			E_INVALIDARG);
		EXPECT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, AllLevels, 5, 6,
					  device.GetAddressOf(), nullptr, nullptr),
			E_INVALIDARG);
		EXPECT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, nullptr, 2, D3D11_SDK_VERSION,
					  device.GetAddressOf(), nullptr, nullptr),
			E_INVALIDARG);
		EXPECT_FALSE(device);
	}

	TEST_F(D3D11LayerDevice, HooksRejectLevel12ListsAndFailAProbe)
	{
		Diagnostics().rejectLevels12 = true;
		D3D_FEATURE_LEVEL level{};
		EXPECT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, AllLevels, 5, D3D11_SDK_VERSION,
					  nullptr, &level, nullptr),
			E_INVALIDARG);
		// Skips the two level 12 entries and passes the remaining three, 11_1, 11_0 and 10_1. The
		// hook refuses a list for containing level 12, so this one goes through and gives 11_0.
		EXPECT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, AllLevels + 2, 3, D3D11_SDK_VERSION,
					  nullptr, &level, nullptr),
			S_OK);
		EXPECT_EQ(level, D3D_FEATURE_LEVEL_11_0);

		AdapterProfile failing;
		failing.failingProbe = true;
		Diagnostics().useAdapterTable = true;
		Diagnostics().adapters = { failing };
		ComPtr<IDXGIAdapter> adapter = FirstAdapter();
		ComPtr<ID3D11Device> device;
		// rejectLevels12 is still on, so the shortened list is used again: the failure then comes
		// from the adapter's probe and not from the levels. Any failure code will do.
		EXPECT_TRUE(FAILED(D3D11CreateDevice(adapter.Get(), D3D_DRIVER_TYPE_UNKNOWN, nullptr, 0, AllLevels + 2, 3,
			D3D11_SDK_VERSION, device.GetAddressOf(), &level, nullptr)));
		EXPECT_FALSE(device);
	}

	TEST_F(D3D11LayerDevice, AnswersItsFeatureQueries)
	{
		ComPtr<ID3D11Device> device;
		ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, AllLevels, 5, D3D11_SDK_VERSION,
					  device.GetAddressOf(), nullptr, nullptr),
			S_OK);
		// Starts as TRUE so that the FALSE below must have been written by the query.
		D3D11_FEATURE_DATA_D3D10_X_HARDWARE_OPTIONS options{ TRUE };
		ASSERT_EQ(device->CheckFeatureSupport(D3D11_FEATURE_D3D10_X_HARDWARE_OPTIONS, &options, sizeof(options)), S_OK);
		EXPECT_EQ(options.ComputeShaders_Plus_RawAndStructuredBuffers_Via_Shader_4_x, FALSE);

		// Starts at a value no query here should give. An unsupported combination is not an error:
		// the call still returns S_OK and reports 0 quality levels, as for 8 samples or for
		// R16_UINT at 4.
		UINT levels = 9;
		ASSERT_EQ(device->CheckMultisampleQualityLevels(DXGI_FORMAT_R8G8B8A8_UNORM, 4, &levels), S_OK);
		EXPECT_EQ(levels, 1u);
		ASSERT_EQ(device->CheckMultisampleQualityLevels(DXGI_FORMAT_D32_FLOAT, 4, &levels), S_OK);
		EXPECT_EQ(levels, 1u);
		ASSERT_EQ(device->CheckMultisampleQualityLevels(DXGI_FORMAT_R8G8B8A8_UNORM, 8, &levels), S_OK);
		EXPECT_EQ(levels, 0u);
		ASSERT_EQ(device->CheckMultisampleQualityLevels(DXGI_FORMAT_R16_UINT, 4, &levels), S_OK);
		EXPECT_EQ(levels, 0u);

		Diagnostics().refusedMultisampleFormat = DXGI_FORMAT_R16G16B16A16_FLOAT;
		ASSERT_EQ(device->CheckMultisampleQualityLevels(DXGI_FORMAT_R16G16B16A16_FLOAT, 4, &levels), S_OK);
		EXPECT_EQ(levels, 0u);
		// The refusal applies to the named format only; another one keeps its single quality level
		// at 4 samples.
		ASSERT_EQ(device->CheckMultisampleQualityLevels(DXGI_FORMAT_R8G8B8A8_UNORM_SRGB, 4, &levels), S_OK);
		EXPECT_EQ(levels, 1u);
	}

	TEST_F(D3D11LayerDevice, StoresTheFrameLatencyThroughItsDXGIInterface)
	{
		ComPtr<ID3D11Device> device;
		ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, AllLevels, 5, D3D11_SDK_VERSION,
					  device.GetAddressOf(), nullptr, nullptr),
			S_OK);
		ComPtr<IDXGIDevice2> dxgiDevice;
		ASSERT_EQ(device.As(&dxgiDevice), S_OK);
		EXPECT_EQ(dxgiDevice->SetMaximumFrameLatency(2), S_OK);
		// The cast reaches the layer's own class to read the stored value. After the refused 17 it
		// must still be 2, so a bad value is rejected before anything is stored.
		EXPECT_EQ(static_cast<GLDevice*>(device.Get())->maximumFrameLatency(), 2u);
		EXPECT_EQ(dxgiDevice->SetMaximumFrameLatency(17), E_INVALIDARG);
		EXPECT_EQ(static_cast<GLDevice*>(device.Get())->maximumFrameLatency(), 2u);
		// Both interfaces share one count: dropping the DXGI one keeps the device.
		dxgiDevice.Reset();
		// Reset returns the references that remain. 0 means that this was the last one and that
		// neither the query nor the calls above left one behind.
		EXPECT_EQ(device.Reset(), 0u);
	}
}
