// Asset threads making textures through the component while the engine thread runs frames: every texture holds
// its thread's pixels (its generated mips too), and no GL call runs off the engine thread.
#include <atomic>
#include <thread>
#include "D3D11Fixture.hpp"
#include "engine/render/d3d11layer/LayerContext.hpp"
#include "gl4/GLThreadRecorder.hpp"

namespace vlk::test
{
	using namespace d3d11layer;

	namespace
	{
		class D3D11Threads : public D3D11EngineTest
		{};

		constexpr int Threads = 4;
		constexpr int TexturesPerThread = 100;

		// Each thread and index pair gets its own colour, so a texture that ends up with another
		// one's pixels shows in the checks. Thread 2, index 10 gives 140, 20, 245. With 4 threads
		// and 100 indices red stays at or below 190, green at or below 198 and blue at or above
		// 156, so no channel wraps.
		[[nodiscard]] Color ColourOf(const int thread, const int index)
		{
			return Color{ uint8(40 + thread * 50), uint8(index * 2), uint8(255 - index), 255 };
		}
	}

	TEST_F(D3D11Threads, AssetThreadsMakeTexturesWhileTheEngineThreadRunsFrames)
	{
		CTexture_D3D11& textures = Engine().texture();
		Engine().endFrame();
		GLThreadRecorder recorder{ std::this_thread::get_id() };
		// The outer vector has its full size before any thread starts, and each worker appends
		// only to its own inner vector, so no lock is needed.
		std::vector<std::vector<TextureID>> made(Threads);
		std::atomic<int> running{ Threads };
		std::vector<std::thread> workers;
		for (int t = 0; t < Threads; ++t)
		{
			workers.emplace_back([&, t] {
				for (int i = 0; i < TexturesPerThread; ++i)
				{
					const Image image{ 8, 4, ColourOf(t, i) };
					made[static_cast<size_t>(t)].push_back(
						textures.create(image, (i % 3 == 0) ? TextureDesc::Mipped : TextureDesc::Unmipped));
				}
				// Counted down after the worker's last create, so the frame loop outlasts every
				// create call.
				--running;
			});
		}
		int frames = 0;
		// The second condition keeps at least three frames even if the workers finish first.
		while ((running.load() > 0) || (frames < 3))
		{
			Engine().endFrame();
			++frames;
		}
		for (std::thread& worker : workers)
		{
			worker.join();
		}
		// The last queued work runs at the engine thread's next layer call.
		Engine().endFrame();

		for (int t = 0; t < Threads; ++t)
		{
			ASSERT_EQ(made[static_cast<size_t>(t)].size(), static_cast<size_t>(TexturesPerThread));
			for (int i = 0; i < TexturesPerThread; ++i)
			{
				const TextureID id = made[static_cast<size_t>(t)][static_cast<size_t>(i)];
				ASSERT_NE(id, 0u) << t << " " << i;
				const Color c = ColourOf(t, i);
				const std::vector<uint8> pixels = ReadTexture(id);
				ASSERT_EQ(pixels.size(), 8u * 4u * 4u);
				// Bytes 124 to 127 are the last pixel of the 8 × 4 image: (3 * 8 + 7) * 4 = 124.
				ASSERT_EQ((std::array<uint8, 4>{ pixels[124], pixels[125], pixels[126], pixels[127] }),
					(std::array<uint8, 4>{ c.r, c.g, c.b, c.a }))
					<< t << " " << i;
				const D3D11Texture& texture = *textures.find(id);
				if (i % 3 == 0)
				{
					// The expected chain is 8 × 4, 4 × 2, 2 × 1, with no 1 × 1 level.
					ASSERT_EQ(texture.desc().mipLevels, 3u);
					// Level 2 (2 × 1) was generated from the uniform level 0.
					D3D11_TEXTURE2D_DESC desc;
					desc.Width = 2;
					desc.Height = 1;
					desc.MipLevels = desc.ArraySize = 1;
					desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
					desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
					ComPtr<ID3D11Texture2D> level;
					ASSERT_EQ(Device()->CreateTexture2D(&desc, nullptr, level.GetAddressOf()), S_OK);
					Context()->CopySubresourceRegion(level.Get(), 0, 0, 0, 0, texture.texture(), 2, nullptr);
					const std::vector<uint8> mip =
						ReadTexture(level.Get(), Point{ 2, 1 }, DXGI_FORMAT_R8G8B8A8_UNORM, 4);
					// Byte 0 is the first pixel's red, byte 5 the second pixel's green.
					EXPECT_NEAR(mip[0], c.r, 1) << t << " " << i;
					EXPECT_NEAR(mip[5], c.g, 1) << t << " " << i;
				}
				textures.release(id);
			}
		}
		EXPECT_EQ(LayerContext::Get().queued(), 0u);
		EXPECT_EQ(recorder.offThreadCalls(), 0u);
		EXPECT_GE(frames, 3);
	}
}
