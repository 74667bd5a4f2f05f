#pragma once
// The simulator benchmarks' 2D renderer: the real tessellation and command recording into fixed in-memory arrays.
#include <cstddef>
#include <vector>
#include "engine/render/2d/CRenderer2DBase.hpp"

namespace bench
{
	using namespace vlk;

	/// The tessellator's output goes into fixed arrays that start over when full; nothing is executed.
	class MemoryRenderer2D final : public CRenderer2DBase
	{
	public:
		MemoryRenderer2D()
			: CRenderer2DBase{ Renderer2DCommandRecorder::ResetOrder::OpenGL },
			  m_vertices(65535),
			  m_indices(262144)
		{}

		void init() override
		{
			setBufferCreator([this](const uint16 vertices, const uint16 indices) { return take(vertices, indices); });
			setStandardShaders({ 1, 2, 3, 4, 5, 6, 7 });
		}

	protected:
		void executeCommands(const Renderer2DCommandRecorder&) override {}

		void endBatch() override { m_vertexUsed = m_indexUsed = 0; }

	private:
		Vertex2DBufferPointer take(const uint16 vertices, const uint16 indices)
		{
			if ((m_vertexUsed + vertices > m_vertices.size()) || (m_indexUsed + indices > m_indices.size()))
			{
				m_vertexUsed = m_indexUsed = 0;
				commandRecorder().beginBatch(++m_batch);
			}
			const Vertex2DBufferPointer p{ m_vertices.data() + m_vertexUsed, m_indices.data() + m_indexUsed,
				uint16(m_vertexUsed) };
			m_vertexUsed += vertices;
			m_indexUsed += indices;
			return p;
		}

		std::vector<Vertex2D> m_vertices;
		std::vector<uint16> m_indices;
		std::size_t m_vertexUsed = 0;
		std::size_t m_indexUsed = 0;
		uint32 m_batch = 0;
	};
}
