#pragma once
// A script test engine whose 2D renderer records the draws, so that a shape drawn from a script can be compared
// call by call with the same shape drawn from C++.
#include <memory>
#include <vector>
#include "ScriptTestSupport.hpp"
#include "support/RecordingRenderer2D.hpp"

namespace vlk::test
{
	class ScriptRecordingTest : public ScriptEngineTest
	{
	protected:
		void SetUp() override
		{
			VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
			table[IVelkorRenderer2D::EngineSlot] =
				+[]() -> IVelkorComponent* { return static_cast<IVelkorRenderer2D*>(new RecordingRenderer2D); };
			m_engine = std::make_unique<VelkorEngine>(table);
		}

		/// The calls recorded while `draw` runs.
		template <class Draw>
		[[nodiscard]] std::vector<RenderCall> recorded(Draw&& draw) const
		{
			std::vector<RenderCall>& calls =
				static_cast<RecordingRenderer2D*>(m_engine->get<IVelkorRenderer2D>())->calls;
			calls.clear();
			draw();
			return calls;
		}
	};
}
