// velkor: internal
#pragma once
#include "engine/input/IVelkorTextInput.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	/// Placeholder text input component: accepts the engine core's calls and does nothing until the real one lands.
	class CTextInput : public IVelkorTextInput
	{
	public:
		void init() override {}
		void update() override {}

		[[nodiscard]] const String& getRawInput() const override { return m_empty; }

		[[nodiscard]] const String& getEditingText() override { return m_empty; }

		[[nodiscard]] std::pair<int32, int32> getEditingCursor() const override { return { 0, 0 }; }

	private:
		String m_empty;
	};
}
