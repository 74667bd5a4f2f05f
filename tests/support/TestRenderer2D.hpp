#pragma once
// A 2D renderer over the fake vertex batch: fake standard shader IDs, a box-shadow texture of ID 900, and an
// executor hook that captures each frame's command list (and can be told to throw).
#include <stdexcept>
#include <vector>
#include "engine/render/2d/CRenderer2DBase.hpp"
#include "support/AssetIDs.hpp"
#include "support/FakeVertexBatch.hpp"

namespace vlk::test
{
	class TestRenderer2D : public CRenderer2DBase
	{
	public:
		static constexpr int64 SpriteVS = 101, FullscreenVS = 102;
		static constexpr int64 ShapePS = 201, SquareDotPS = 202, RoundDotPS = 203, TexturePS = 204, FullscreenPS = 205;

		explicit TestRenderer2D(
			Renderer2DCommandRecorder::ResetOrder order = Renderer2DCommandRecorder::ResetOrder::OpenGL)
			: CRenderer2DBase{ order }
		{}

		void init() override
		{
			setVertexBatch(batch);
			setStandardShaders({ SpriteVS, FullscreenVS, ShapePS, SquareDotPS, RoundDotPS, TexturePS, FullscreenPS });
			setBoxShadowTexture(test::WithID<Texture>(900));
		}

		FakeVertexBatch batch;

		/// Each executed frame's commands.
		std::vector<std::vector<Renderer2DCommand>> frames;

		bool throwInExecutor = false;

		int batchesClosed = 0;

	protected:
		void executeCommands(const Renderer2DCommandRecorder& commands) override
		{
			frames.emplace_back(commands.getCommands().begin(), commands.getCommands().end());
			if (throwInExecutor)
			{
				throw std::runtime_error{ "device lost" };
			}
		}

		void endBatch() override { ++batchesClosed; }
	};
}
