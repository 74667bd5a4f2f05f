#pragma once
// The neutral 2D renderer over a vertex batch that hands out no room and an executor that does nothing: no shape
// records anything, so a frame's command list holds only its state changes. The state-only golden streams
// are recorded through it.
#include "engine/render/2d/CRenderer2DBase.hpp"

namespace vlk::test
{
	class StateOnlyRenderer2D : public CRenderer2DBase
	{
	public:
		StateOnlyRenderer2D()
			: CRenderer2DBase{ Renderer2DCommandRecorder::ResetOrder::OpenGL },
			  m_noRoom{ commandRecorder(), 0 }
		{
			setVertexBatch(m_noRoom);
		}

		void init() override { setBoxShadowTexture(Texture{}); }

		// The two drawing slots that do not go through the batch: a dotted open string would throw, and a draw
		// without vertices would be recorded.

		void addLineString(
			const LineStyle&, const Vec2*, size_t, const Optional<Float2>&, float, bool, const Float4&, bool) override
		{}

		void addNullVertices(uint32) override {}

	protected:
		void executeCommands(const Renderer2DCommandRecorder&) override {}

	private:
		VertexBatch2D m_noRoom;
	};
}
