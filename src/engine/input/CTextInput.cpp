#include "engine/input/CTextInput.hpp"
#include <algorithm>
#include <SDL.h>
#include "engine/core/component/EngineComponents.hpp"
#include "engine/font/IVelkorPrint.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/window/MainThreadQueue.hpp"

namespace vlk
{
	CTextInput::CTextInput(IClockSource* clock)
		: m_deleteRepeat{ false, clock }
	{}

	void CTextInput::init()
	{
		// SDL starts typed text with its video already; asking again keeps it on whatever ran before.
		SDL_StartTextInput();
	}

	void CTextInput::update()
	{
		const bool hasEngine = detail::EngineAvailable();
		if (hasEngine)
		{
			// Last frame's composition, unless the application took it to draw it itself.
			detail::EngineComponent<IVelkorPrint>()->setEditingText(m_taken ? String{} : m_editingText);
		}

		// Most frames nothing was typed or composed: the copies stand and the lock is not taken.
		if (m_pending.exchange(false, std::memory_order_acq_rel))
		{
			std::lock_guard lock{ m_mutex };
			m_editingText = m_composition;
			m_editingCursor = m_compositionCursor;
			m_editingTargetLength = m_compositionTargetLength;
			m_rawInput = std::move(m_typed);
			m_typed.clear();
		}
		else
		{
			m_rawInput.clear();
		}

		if (!m_editingText.isEmpty())
		{
			// While composing, Delete belongs to the input method.
			m_taken = false;
			return;
		}

		if (!hasEngine)
		{
			return;
		}
		// The Delete key makes no character: its repeat is made here, on the keyboard's frame states.
		const bool repeat = (KeyDelete.pressedDuration().count() > RepeatDelaySeconds) &&
			(m_deleteRepeat.us64() > RepeatIntervalMicrosec);
		if (KeyDelete.down() || repeat)
		{
			m_rawInput.push_back(U'\x7F');
			m_deleteRepeat.restart();
		}
	}

	void CTextInput::pushChar(const char32 ch)
	{
		std::lock_guard lock{ m_mutex };
		m_typed.push_back(ch);
		m_pending.store(true, std::memory_order_release);
	}

	const String& CTextInput::getEditingText()
	{
		m_taken = true;
		return m_editingText;
	}

	void CTextInput::enableIME(const bool enabled)
	{
		if (m_imeEnabled.exchange(enabled, std::memory_order_acq_rel) == enabled)
		{
			return;
		}
		if (enabled)
		{
			// SDL cannot detach an X11 input method; it only turns text events back on.
			static_cast<void>(detail::MainThreadQueue::Get().run([] { SDL_StartTextInput(); }));
		}
		else
		{
			std::lock_guard lock{ m_mutex };
			setComposition(String{}, 0, 0);
		}
	}

	const Array<uint8>& CTextInput::getEmptyAttributes() const
	{
		static const Array<uint8> Empty;
		return Empty;
	}

	void CTextInput::onTextInput(const std::string_view utf8)
	{
		const String text = TextCodec::DecodeUTF8(utf8);
		std::lock_guard lock{ m_mutex };
		m_typed.append(text);
		m_pending.store(true, std::memory_order_release);
	}

	void CTextInput::onTextEditing(const std::string_view utf8, const int32 cursor, const int32 targetLength)
	{
		if (!m_imeEnabled.load(std::memory_order_acquire))
		{
			return;
		}
		String text = TextCodec::DecodeUTF8(utf8);
		std::lock_guard lock{ m_mutex };
		setComposition(std::move(text), cursor, targetLength);
	}

	void CTextInput::setComposition(String text, int32 cursor, int32 targetLength)
	{
		// The caret and the target are drawn over the composition's glyphs: keep them inside it.
		const int32 size = static_cast<int32>(std::min<std::size_t>(text.size(), INT32_MAX));
		cursor = std::clamp(cursor, 0, size);
		targetLength = std::clamp(targetLength, 0, size - cursor);
		m_composing.store(!text.isEmpty(), std::memory_order_release);
		m_composition = std::move(text);
		m_compositionCursor = cursor;
		m_compositionTargetLength = targetLength;
		m_pending.store(true, std::memory_order_release);
	}
}
