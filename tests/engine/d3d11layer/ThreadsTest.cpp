// Many asset threads creating textures while the home thread draws and presents: every GL call stays on the home
// thread, and every texture holds what its thread gave it.
#include <atomic>
#include <thread>
#include "ContextFixture.hpp"
#include "gl4/GLThreadRecorder.hpp"

namespace vlk::d3d11layer
{
	namespace
	{
		constexpr int Threads = 8;
		constexpr int TexturesPerThread = 200;

		/// The bytes of texture `index` of thread `thread`, mip `mip` of a 4 × 4 level 0: unique per texture.
		[[nodiscard]] std::vector<uint8> Texels(const int thread, const int index, const uint32 mip)
		{
			// The side halves with each level: 4, 2 and 1 pixels for mips 0 to 2, so a level holds
			// 64, 16 or 4 bytes.
			const uint32 side = 4u >> mip;
			std::vector<uint8> bytes(static_cast<size_t>(side) * side * 4);
			for (size_t i = 0; i < bytes.size(); ++i)
			{
				// The cast keeps the low 8 bits of the sum: thread 7, index 199, mip 0, byte 0
				// gives 217 + 1393 = 1610, stored as 74.
				bytes[i] = static_cast<uint8>(thread * 31 + index * 7 + static_cast<int>(mip) * 101 + static_cast<int>(i));
			}
			return bytes;
		}

		[[nodiscard]] bool HasMips(const int index) { return index % 4 == 0; }
	}

	TEST_F(D3D11LayerContext, EightThreadsCreateTexturesWhileTheHomeThreadDrawsAndPresents)
	{
		// The home thread takes the context for good with its first GL call.
		ComPtr<ID3D11Texture2D> target = texture(Width, Height, 1, D3D11_BIND_RENDER_TARGET);
		ComPtr<ID3D11RenderTargetView> targetRTV = targetView(target.Get());
		cullNone();

		test::GLThreadRecorder recorder{ std::this_thread::get_id() };
		// Sized before a worker starts, so the outer vector does not move while they run. Worker t
		// appends to made[t] alone, which is why no lock is needed.
		std::vector<std::vector<ComPtr<ID3D11Texture2D>>> made(Threads);
		std::atomic<int> running{ Threads };
		std::atomic<int> failures{ 0 };
		std::vector<std::thread> workers;
		for (int t = 0; t < Threads; ++t)
		{
			// t is captured by value because the loop goes on changing it. The rest is captured by
			// reference, so the workers must be joined before these locals go out of scope.
			workers.emplace_back([&, t] {
				for (int i = 0; i < TexturesPerThread; ++i)
				{
					D3D11_TEXTURE2D_DESC desc;
					desc.Width = desc.Height = 4;
					desc.MipLevels = HasMips(i) ? 3 : 1;
					desc.ArraySize = 1;
					desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
					desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
					std::vector<std::vector<uint8>> levels;
					std::vector<D3D11_SUBRESOURCE_DATA> data;
					for (uint32 mip = 0; mip < desc.MipLevels; ++mip)
					{
						levels.push_back(Texels(t, i, mip));
					}
					for (uint32 mip = 0; mip < desc.MipLevels; ++mip)
					{
						data.push_back({ levels[mip].data(), (4u >> mip) * 4, 0 });
					}
					ComPtr<ID3D11Texture2D> texture;
					if (m_device->CreateTexture2D(&desc, data.data(), texture.GetAddressOf()) != S_OK)
					{
						++failures;
					}
					// Pushed even after a failure, so that made[t][i] stays the texture of index
					// i.
					made[static_cast<size_t>(t)].push_back(std::move(texture));
				}
				--running;
			});
		}
		int frames = 0;
		// At least three frames are presented even if the workers finish first.
		while (running.load() > 0 || frames < 3)
		{
			const float colour[4] = { 0, 0, static_cast<float>(frames % 2), 1 };
			m_context->ClearRenderTargetView(targetRTV.Get(), colour);
			drawFullScreen(targetRTV.Get(), Width, Height, U"shape");
			EXPECT_EQ(m_swapChain->Present(0, 0), S_OK);
			++frames;
		}
		// join() also makes the workers' writes to made visible here, so the checks below must
		// come after it.
		for (std::thread& worker : workers)
		{
			worker.join();
		}
		EXPECT_EQ(failures.load(), 0);

		for (int t = 0; t < Threads; ++t)
		{
			ASSERT_EQ(made[static_cast<size_t>(t)].size(), static_cast<size_t>(TexturesPerThread));
			for (int i = 0; i < TexturesPerThread; ++i)
			{
				ID3D11Texture2D* texture = made[static_cast<size_t>(t)][static_cast<size_t>(i)].Get();
				ASSERT_NE(texture, nullptr);
				ASSERT_EQ(readBack(texture, 4, 4), Texels(t, i, 0)) << t << " " << i;
				if (HasMips(i))
				{
					ComPtr<ID3D11Texture2D> level1 = this->texture(2, 2, 1, D3D11_BIND_SHADER_RESOURCE);
					// Source subresource 1 is mip 1 of a texture with one array slice. It is
					// copied into a 2 × 2 texture of its own for the read-back.
					m_context->CopySubresourceRegion(level1.Get(), 0, 0, 0, 0, texture, 1, nullptr);
					ASSERT_EQ(readBack(level1.Get(), 2, 2), Texels(t, i, 1)) << t << " " << i;
				}
			}
		}
		EXPECT_EQ(LayerContext::Get().queued(), 0u);
		EXPECT_EQ(recorder.offThreadCalls(), 0u);
	}
}
