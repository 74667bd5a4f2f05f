// velkor: internal
#pragma once
#include <cstddef>
#include <string_view>
#include <utility>
#include "engine/core/Array.hpp"
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	class String;
	struct IMECandidateState;

	/// Text input component (engine slot 28): typed text and the input method's composition, taken on the main thread
	/// and published to the engine thread once per frame.
	class IVelkorTextInput : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::TextInput;

		/// Main thread, while the window is created.
		virtual void init() = 0;

		/// Engine thread, once per frame.
		virtual void update() = 0;

		/// Main thread: one typed code point.
		virtual void pushChar(char32 ch) = 0;

		/// This frame's typed text.
		[[nodiscard]] virtual const String& getRawInput() const = 0;

		/// This frame's composition; marks it as taken, so the print overlay leaves it to the caller.
		[[nodiscard]] virtual const String& getEditingText() = 0;

		virtual void enableIME(bool enabled) = 0;

		/// Always empty on this platform: the input method keeps its candidate list to itself.
		[[nodiscard]] virtual const IMECandidateState& getCandidateState() const = 0;

		/// This frame's composition cursor and target length.
		[[nodiscard]] virtual std::pair<int32, int32> getEditingCursor() const = 0;

		[[nodiscard]] virtual const Array<uint8>& getEmptyAttributes() const = 0;

		// Main thread (the event translator).

		/// Typed text as SDL gives it (UTF-8; bytes that are not UTF-8 become U+FFFD).
		virtual void onTextInput(std::string_view utf8) = 0;

		/// The composition changed: its text (UTF-8), the cursor and the target length. An empty text ends it.
		virtual void onTextEditing(std::string_view utf8, int32 cursor, int32 targetLength) = 0;

		/// A composition is open: keys are the input method's, and make no control characters.
		[[nodiscard]] virtual bool isComposing() const = 0;
	};
}
