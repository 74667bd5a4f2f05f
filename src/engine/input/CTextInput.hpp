// velkor: internal
#pragma once
#include <atomic>
#include <mutex>
#include "engine/core/Stopwatch.hpp"
#include "engine/input/IMECandidateState.hpp"
#include "engine/input/IVelkorTextInput.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	class IClockSource;

	/// Text input over SDL's text and editing events. The translator fills the shared members on the main thread;
	/// `update` takes them once per frame, so what the engine thread sees is stable for a whole frame.
	class CTextInput : public IVelkorTextInput
	{
	public:
		/// Held Delete: the first repeat after this long, then at most one per RepeatInterval.
		static constexpr double RepeatDelaySeconds = 0.33;

		static constexpr int64 RepeatIntervalMicrosec = 60000;

		/// The Delete repeat reads the given clock, or the engine's.
		explicit CTextInput(IClockSource* clock = nullptr);

		void init() override;

		void update() override;

		void pushChar(char32 ch) override;

		[[nodiscard]] const String& getRawInput() const override { return m_rawInput; }

		[[nodiscard]] const String& getEditingText() override;

		void enableIME(bool enabled) override;

		[[nodiscard]] const IMECandidateState& getCandidateState() const override { return m_candidates; }

		[[nodiscard]] std::pair<int32, int32> getEditingCursor() const override
		{
			return { m_editingCursor, m_editingTargetLength };
		}

		[[nodiscard]] const Array<uint8>& getEmptyAttributes() const override;

		void onTextInput(std::string_view utf8) override;

		void onTextEditing(std::string_view utf8, int32 cursor, int32 targetLength) override;

		[[nodiscard]] bool isComposing() const override { return m_composing.load(std::memory_order_acquire); }

	private:
		/// Times the Delete repeat; not started until Delete first goes down.
		Stopwatch m_deleteRepeat;

		mutable std::mutex m_mutex;

		// Shared with the main thread, under m_mutex.
		String m_composition;

		int32 m_compositionCursor = 0;

		int32 m_compositionTargetLength = 0;

		String m_typed;

		/// Set with any change above; the engine thread copies them only then.
		std::atomic<bool> m_pending{ false };

		/// Mirrors "m_composition is not empty" for the translator's key handling.
		std::atomic<bool> m_composing{ false };

		// This frame's copies (engine thread).
		String m_editingText;

		int32 m_editingCursor = 0;

		int32 m_editingTargetLength = 0;

		IMECandidateState m_candidates;

		String m_rawInput;

		std::atomic<bool> m_imeEnabled{ true };

		/// The application took this frame's composition with getEditingText.
		bool m_taken = true;

		/// Under m_mutex.
		void setComposition(String text, int32 cursor, int32 targetLength);
	};
}
