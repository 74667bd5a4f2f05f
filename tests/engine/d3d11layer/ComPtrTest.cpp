/*
 * Checks the reference counting of ComPtr with a small COM object whose destructor raises a shared
 * counter. Each test zeroes that counter first, then reads it to see when the object really died.
 */
#include <gtest/gtest.h>
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/DXGI.hpp"

namespace vlk::d3d11layer
{
	namespace
	{
		int g_destroyed = 0;

		class Counted final : public RefCounted<IDXGIDevice2>
		{
		public:
			HRESULT QueryInterface(REFIID riid, void** object) override
			{
				*object = nullptr;
				// Matches the id by address, not by value.
				if (&riid != &IID_IDXGIDevice2)
				{
					return E_NOINTERFACE;
				}
				*object = static_cast<IDXGIDevice2*>(this);
				AddRef();
				return S_OK;
			}

			HRESULT SetMaximumFrameLatency(UINT) override { return S_OK; }

		private:
			// Private, so a Counted can't live on the stack.
			~Counted() override { ++g_destroyed; }
		};
	}

	TEST(D3D11LayerComPtr, CountsCopiesMovesAndResets)
	{
		g_destroyed = 0;
		{
			ComPtr<IDXGIDevice2> first;
			*first.GetAddressOf() = new Counted{};
			ComPtr<IDXGIDevice2> copy = first;
			EXPECT_EQ(copy.Get(), first.Get());
			ComPtr<IDXGIDevice2> moved = std::move(copy);
			EXPECT_FALSE(copy);
			// Two references are left, in first and moved; Reset returns the remaining one.
			EXPECT_EQ(moved.Reset(), 1u);
			EXPECT_EQ(g_destroyed, 0);

			ComPtr<IDXGIDevice2> asked;
			EXPECT_EQ(first.As(&asked), S_OK);
			EXPECT_EQ(asked.Get(), first.Get());
			ComPtr<IDXGIAdapter> wrong;
			EXPECT_EQ(first.As(&wrong), E_NOINTERFACE);
			asked = first;
			asked = nullptr;
			EXPECT_EQ(g_destroyed, 0);
		}
		EXPECT_EQ(g_destroyed, 1);
	}

	TEST(D3D11LayerComPtr, ReleaseAndGetAddressOfDropsTheOldObject)
	{
		g_destroyed = 0;
		ComPtr<IDXGIDevice2> pointer;
		*pointer.GetAddressOf() = new Counted{};
		// The old reference is dropped before the slot is handed out.
		IDXGIDevice2** slot = pointer.ReleaseAndGetAddressOf();
		EXPECT_EQ(g_destroyed, 1);
		EXPECT_EQ(*slot, nullptr);
		ComPtr<IDXGIDevice2> empty;
		ComPtr<IDXGIDevice2> target;
		// An empty pointer answers As with an error.
		EXPECT_EQ(empty.As(&target), E_NOINTERFACE);
	}
}
