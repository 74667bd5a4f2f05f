#pragma once
// A 2D renderer whose tessellated output goes into the engine's own vertex batch, which starts over at each flush;
// the recorded commands are never executed. The benchmarks use it to measure the engine's drawing without a GPU.
#include <cstddef>
#include "engine/render/2d/CRenderer2DBase.hpp"

namespace bench
{
	class CPURenderer2D final : public vlk::CRenderer2DBase
	{
	public:
		CPURenderer2D()
			: CRenderer2DBase{ vlk::Renderer2DCommandRecorder::ResetOrder::OpenGL }
		{}

		void init() override { setStandardShaders({ 1, 2, 3, 4, 5, 6, 7 }); }

		/// Vertices and indices handed out since the last flush.
		[[nodiscard]] std::size_t vertexTotal() const noexcept
		{
			std::size_t total = 0;
			for (const auto& batch : vertexBatch().batches())
			{
				total += batch.vertexCount;
			}
			return total;
		}

		[[nodiscard]] std::size_t indexTotal() const noexcept
		{
			std::size_t total = 0;
			for (const auto& batch : vertexBatch().batches())
			{
				total += batch.indexCount;
			}
			return total;
		}

	protected:
		void executeCommands(const vlk::Renderer2DCommandRecorder&) override {}
	};
}
