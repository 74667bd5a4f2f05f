#pragma once
#include <utility>
#include <vector>
#include "app/core/TextTable.hpp"
#include "app/ui/MenuUI.hpp"
#include "app/ui/ShapedText.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/text/String.hpp"

namespace Tarnwick
{
	/// A message of the information strip. A poster fills the first three fields.
	struct InformationMessage
	{
		TextId textKey = TextId::EmptyMessage;
		/// -1: none.
		vlk::int32 intArgument = -1;
		/// Any negative value: none.
		double realArgument = -1.0;
		/// Empty until the panel builds it; then the cached result.
		vlk::String text;
		/// The built text's box at (0, 0).
		vlk::RectF region{ 0.0, 0.0, 0.0, 0.0 };
	};

	/// The message strip along the top edge: the current messages one under another, held after the last post,
	/// then faded out together and forgotten.
	class Information : public MenuUI
	{
	public:
		explicit Information(RootContext<UI>& context);

		~Information() override;

		void Initialize() override;

		/// The slide step, then the fade.
		void Update(double dt) override;

		void Draw() override;

		/// The wrap width follows the window; every cached text is built again.
		void OnResize(const vlk::Rect& window) override;

		/// Listed messages keep their texts until a resize or the next post of the same id.
		void OnLanguageChanged() override;

		/// Inserts the message under the id, or overwrites the listed one in place.
		void Post(const InformationMessage& message, const vlk::String& id);

		/// The message under the id, or null.
		[[nodiscard]] InformationMessage* find(const vlk::String& id) noexcept;

		/// Builds and caches the message's text: the table's text in the root's language, the argument, and a
		/// break after the first "." and the first "。" when it is wider than the wrap width.
		const vlk::String& BuildText(InformationMessage& message) const;

		/// The text with the integer, then the real argument as the one format argument (negative: none); a text
		/// that the formatter rejects stays as it is, with one warning line.
		[[nodiscard]] static vlk::String FormatText(vlk::String text, vlk::int32 intArgument, double realArgument);

		/// (id, message) in first-post order since the list was last emptied.
		std::vector<std::pair<vlk::String, InformationMessage>> messages;
		vlk::int32 wrapWidth = 0;
		double lastPostTime = 0.0;
		double opacity = 1.0;
		double holdTime = 8.0;

	private:
		/// The drawn texts, one per listed message.
		std::vector<ShapedText> m_shaped;
	};
}
