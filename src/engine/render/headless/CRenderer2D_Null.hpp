#pragma once
#include "engine/render/CRenderer2DBase.hpp"

namespace vlk
{
	/// Placeholder headless 2D renderer: every buffer request fails, so no shape records anything and the
	/// statistics stay zero; nothing is executed.
	class CRenderer2D_Null : public CRenderer2DBase
	{
	public:
		CRenderer2D_Null()
			: CRenderer2DBase{ Renderer2DCommandRecorder::ResetOrder::OpenGL }
		{
			setBufferCreator([](Vertex2D::IndexType, Vertex2D::IndexType) { return Vertex2DBufferPointer{}; });
		}

		void init() override {}

	protected:
		void executeCommands(const Renderer2DCommandRecorder&) override {}
	};
}
