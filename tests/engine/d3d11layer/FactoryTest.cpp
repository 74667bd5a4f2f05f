/*
 * Checks the DXGI side of the layer: creating a factory, listing adapters, reading their
 * descriptions and asking objects for other interfaces. By default the factory offers one built-in
 * software adapter; a test can put its own table of rows in place through Diagnostics(). Such
 * settings are made before the factory is created, and the fixture resets them before and after
 * each test.
 */
#include <gtest/gtest.h>
#include <string>
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/DXGI.hpp"
#include "engine/render/d3d11layer/LayerDiagnostics.hpp"

namespace vlk::d3d11layer
{
	namespace
	{
		class D3D11LayerFactory : public testing::Test
		{
		protected:
			void SetUp() override { ResetDiagnostics(); }

			void TearDown() override { ResetDiagnostics(); }
		};

		// A failure is recorded but does not stop the calling test, so a caller that wants to end
		// there has to check the pointer itself.
		[[nodiscard]] ComPtr<IDXGIFactory2> MakeFactory()
		{
			ComPtr<IDXGIFactory2> factory;
			EXPECT_EQ(CreateDXGIFactory1(IID_IDXGIFactory2, reinterpret_cast<void**>(factory.GetAddressOf())), S_OK);
			return factory;
		}
	}

	TEST_F(D3D11LayerFactory, OffersOneSoftwareAdapter)
	{
		ComPtr<IDXGIFactory2> factory = MakeFactory();
		ASSERT_TRUE(factory);
		ComPtr<IDXGIAdapter> adapter;
		ASSERT_EQ(factory->EnumAdapters(0, adapter.GetAddressOf()), S_OK);
		ComPtr<IDXGIAdapter> past;
		// Callers find the end of the list by this code, so the first index past the last adapter
		// must give it and leave the output empty.
		EXPECT_EQ(factory->EnumAdapters(1, past.GetAddressOf()), DXGI_ERROR_NOT_FOUND);
		EXPECT_FALSE(past);

		DXGI_ADAPTER_DESC desc;
		ASSERT_EQ(adapter->GetDesc(&desc), S_OK);
		EXPECT_EQ(std::u16string{ desc.Description }, u"OpenGL 4.1 device");
		EXPECT_EQ(desc.VendorId, 0x10005u);
		// Either half may be zero by itself; only an identifier with both halves zero is refused.
		EXPECT_TRUE(desc.AdapterLuid.LowPart != 0 || desc.AdapterLuid.HighPart != 0);
		EXPECT_EQ(desc.DedicatedVideoMemory, 0u);
		EXPECT_EQ(desc.DedicatedSystemMemory, 0u);
		EXPECT_EQ(desc.SharedSystemMemory, 0u);

		// The software flag is not part of the plain description, so it is read through the newer
		// interface. The matching identifier shows that both describe the same adapter.
		ComPtr<IDXGIAdapter2> adapter2;
		ASSERT_EQ(adapter.As(&adapter2), S_OK);
		DXGI_ADAPTER_DESC2 desc2;
		ASSERT_EQ(adapter2->GetDesc2(&desc2), S_OK);
		EXPECT_EQ(desc2.Flags & DXGI_ADAPTER_FLAG_SOFTWARE, DXGI_ADAPTER_FLAG_SOFTWARE);
		EXPECT_EQ(desc2.AdapterLuid.LowPart, desc.AdapterLuid.LowPart);
	}

	TEST_F(D3D11LayerFactory, AnswersBothFactoryInterfacesAndAllowsTearing)
	{
		ComPtr<IDXGIFactory5> factory5;
		ASSERT_EQ(CreateDXGIFactory1(IID_IDXGIFactory5, reinterpret_cast<void**>(factory5.GetAddressOf())), S_OK);
		BOOL allowTearing = FALSE;
		ASSERT_EQ(factory5->CheckFeatureSupport(DXGI_FEATURE_PRESENT_ALLOW_TEARING, &allowTearing,
					  sizeof(allowTearing)),
			S_OK);
		EXPECT_EQ(allowTearing, TRUE);
		// The size must match the BOOL the feature writes; a single byte is refused.
		EXPECT_EQ(factory5->CheckFeatureSupport(DXGI_FEATURE_PRESENT_ALLOW_TEARING, &allowTearing, 1), E_INVALIDARG);

		ComPtr<IDXGIFactory2> factory2;
		ASSERT_EQ(factory5.As(&factory2), S_OK);
		EXPECT_EQ(factory2->MakeWindowAssociation(nullptr, 3), S_OK);
		ComPtr<IDXGIAdapter2> notAFactory;
		EXPECT_EQ(factory2.As(&notAFactory), E_NOINTERFACE);
		EXPECT_FALSE(notAFactory);
	}

	TEST_F(D3D11LayerFactory, AnUnknownInterfaceGivesNull)
	{
		// Starts as a non-null dummy, so the null check proves that the failed call cleared the
		// output. The pointer is never dereferenced.
		void* object = reinterpret_cast<void*>(1);
		EXPECT_EQ(CreateDXGIFactory1(IID_ID3D11Texture2D, &object), E_NOINTERFACE);
		EXPECT_EQ(object, nullptr);
		EXPECT_EQ(CreateDXGIFactory1(IID_IDXGIFactory2, nullptr), E_INVALIDARG);
	}

	TEST_F(D3D11LayerFactory, ListsTheTestsAdapterTable)
	{
		AdapterProfile first;
		first.description = u"First";
		first.vendorId = 0x10DE;
		// The shift is done in SIZE_T because 4 << 30, 4 GiB, does not fit in a 32-bit int.
		first.dedicatedVideoMemory = SIZE_T{ 4 } << 30;
		// The high part is signed, and -1 checks that it comes back with its sign.
		first.luid = LUID{ 7, -1 };
		AdapterProfile second;
		second.description = u"Second";
		second.software = true;
		// Makes the second row behave like an adapter without the newer interface: it is listed as
		// usual, but the query for IDXGIAdapter2 below fails.
		second.answersAdapter2 = false;
		Diagnostics().useAdapterTable = true;
		Diagnostics().adapters = { first, second };

		ComPtr<IDXGIFactory2> factory = MakeFactory();
		ComPtr<IDXGIAdapter> adapter;
		ASSERT_EQ(factory->EnumAdapters(0, adapter.GetAddressOf()), S_OK);
		DXGI_ADAPTER_DESC desc;
		ASSERT_EQ(adapter->GetDesc(&desc), S_OK);
		EXPECT_EQ(std::u16string{ desc.Description }, u"First");
		EXPECT_EQ(desc.VendorId, 0x10DEu);
		EXPECT_EQ(desc.DedicatedVideoMemory, SIZE_T{ 4 } << 30);
		EXPECT_EQ(desc.AdapterLuid.LowPart, 7u);
		EXPECT_EQ(desc.AdapterLuid.HighPart, -1);

		// The pointer still holds the first adapter, so it is released before being filled again;
		// plain GetAddressOf would overwrite it and leak that reference.
		ASSERT_EQ(factory->EnumAdapters(1, adapter.ReleaseAndGetAddressOf()), S_OK);
		ComPtr<IDXGIAdapter2> adapter2;
		EXPECT_EQ(adapter.As(&adapter2), E_NOINTERFACE);
		EXPECT_EQ(factory->EnumAdapters(2, adapter.ReleaseAndGetAddressOf()), DXGI_ERROR_NOT_FOUND);
	}

	TEST_F(D3D11LayerFactory, ALongDescriptionKeepsItsTerminator)
	{
		AdapterProfile row;
		// Longer than the fixed 128-character field. The text must be cut to 127 characters plus
		// the terminator, without which building the string below would read past the array.
		row.description = std::u16string(300, u'x');
		Diagnostics().useAdapterTable = true;
		Diagnostics().adapters = { row };
		ComPtr<IDXGIFactory2> factory = MakeFactory();
		ComPtr<IDXGIAdapter> adapter;
		ASSERT_EQ(factory->EnumAdapters(0, adapter.GetAddressOf()), S_OK);
		DXGI_ADAPTER_DESC desc;
		ASSERT_EQ(adapter->GetDesc(&desc), S_OK);
		EXPECT_EQ(std::u16string{ desc.Description }.size(), 127u);
	}

	TEST_F(D3D11LayerFactory, TracesTheCallsItServes)
	{
		Diagnostics().traceCalls = true;
		ComPtr<IDXGIFactory2> factory = MakeFactory();
		ComPtr<IDXGIAdapter> adapter;
		(void)factory->EnumAdapters(1, adapter.GetAddressOf());
		(void)factory->MakeWindowAssociation(nullptr, 3);
		// A call is traced with its argument even when it fails, as the lookup of index 1 does.
		// Creating the factory, although tracing was already on, adds no entry.
		EXPECT_EQ(Diagnostics().trace, (std::vector<std::string>{ "EnumAdapters 1", "MakeWindowAssociation 3" }));
	}
}
