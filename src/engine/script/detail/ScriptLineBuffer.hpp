// velkor: internal
#pragma once
#include <utility>
#include "engine/script/FormatScriptValues.hpp"
#include "engine/text/String.hpp"

namespace vlk::detail
{
	/// The counted buffer behind `Print << a << b;` and its kin: it collects one line and hands it to
	/// `Sink::write` when its last handle goes. It owns its text, so the line is delivered also when a stored
	/// handle is released after the context that made it has gone.
	template <class Sink>
	class ScriptLineBuffer
	{
	public:
		explicit ScriptLineBuffer(String text) noexcept
			: m_text{ std::move(text) }
		{}

		ScriptLineBuffer(const ScriptLineBuffer&) = delete;
		ScriptLineBuffer& operator=(const ScriptLineBuffer&) = delete;

		void addRef() noexcept { ++m_count; }

		void release()
		{
			if (--m_count == 0)
			{
				Sink::write(m_text);
				delete this;
			}
		}

		ScriptLineBuffer& appendText(const String& text)
		{
			m_text.append(text);
			return *this;
		}

		ScriptLineBuffer& appendValue(const void* address, const int typeId)
		{
			m_text.append(FormatScriptValues(&address, &typeId, 1));
			return *this;
		}

	private:
		String m_text;

		int32 m_count = 1;
	};
}
