// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	class Font;

	/// Print overlay component (engine slot 6): the lines written with `Print`, the texts queued for one frame and
	/// the input method's composition, drawn on top of every frame.
	class IVelkorPrint : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Print;

		/// Makes the print font and shader; never throws.
		virtual void init() = 0;

		/// Appends to the open line; every line feed starts a new line.
		virtual void write(const String& text) = 0;

		/// As write, then ends the open line.
		virtual void writeln(const String& text) = 0;

		/// Queues a text for this frame at pos under the current 2D transforms; anchor 0 centres it, 1 puts its
		/// top-left corner there, 2 to 8 go clockwise from the top edge's middle.
		virtual void put(String&& text, const Vec2& pos, int32 anchor) = 0;

		/// Draws the lines, the queued texts and the composition, then forgets the queued texts.
		virtual void draw() = 0;

		/// One empty line, no overflow.
		virtual void clear() = 0;

		/// The print font becomes `font`; the lines are cleared.
		virtual void setFont(const Font& font) = 0;

		[[nodiscard]] virtual const Font& getFont() const = 0;

		/// The input method's composition to show; the text-input component sets it once per frame.
		virtual void setEditingText(const String& text) = 0;
	};
}
