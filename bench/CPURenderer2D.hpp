#pragma once
// A 2D renderer whose tessellated output goes into fixed arrays in memory that start over when full; the recorded
// commands are never executed. The benchmarks use it to measure the engine's drawing without a GPU.
#include <cstddef>
#include <vector>
#include "engine/render/2d/CRenderer2DBase.hpp"

namespace bench
{
	class CPURenderer2D final : public vlk::CRenderer2DBase
	{
	public:
		CPURenderer2D()
			: CRenderer2DBase{ vlk::Renderer2DCommandRecorder::ResetOrder::OpenGL },
			  m_vertices(65535),
			  m_indices(262144)
		{}

		void init() override
		{
			setBufferCreator([this](const vlk::uint16 vertexCount, const vlk::uint16 indexCount) {
				return request(vertexCount, indexCount);
			});
			setStandardShaders({ 1, 2, 3, 4, 5, 6, 7 });
		}

		/// Vertices and indices handed out since the last reset.
		std::size_t vertexTotal = 0;

		std::size_t indexTotal = 0;

	protected:
		void executeCommands(const vlk::Renderer2DCommandRecorder&) override {}

		void endBatch() override
		{
			m_vertexUsed = m_indexUsed = 0;
			m_batch = 0;
		}

	private:
		std::vector<vlk::Vertex2D> m_vertices;
		std::vector<vlk::uint16> m_indices;
		std::size_t m_vertexUsed = 0;
		std::size_t m_indexUsed = 0;
		vlk::uint32 m_batch = 0;

		vlk::Vertex2DBufferPointer request(const vlk::uint16 vertexCount, const vlk::uint16 indexCount)
		{
			if (((m_vertexUsed + vertexCount) > m_vertices.size()) || ((m_indexUsed + indexCount) > m_indices.size()))
			{
				m_vertexUsed = m_indexUsed = 0;
				commandRecorder().beginBatch(++m_batch);
			}
			const vlk::Vertex2DBufferPointer p{ (m_vertices.data() + m_vertexUsed), (m_indices.data() + m_indexUsed),
				vlk::uint16(m_vertexUsed) };
			m_vertexUsed += vertexCount;
			m_indexUsed += indexCount;
			vertexTotal += vertexCount;
			indexTotal += indexCount;
			return p;
		}
	};
}
