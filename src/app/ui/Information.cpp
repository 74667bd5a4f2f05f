/*
 * Holds posted messages by id and turns them into text only when they are drawn. Post stores the
 * raw message, Draw has BuildText format, measure and cache it, and Update fades the whole strip
 * once lastPostTime lies more than holdTime back. An empty `text` is the mark for "not built yet",
 * which OnResize uses to force a rebuild.
 */
#include "app/ui/Information.hpp"
#include <algorithm>
#include <fmt/format.h>
#include "app/core/TextTable.hpp"
#include "app/ui/UI.hpp"
#include "engine/core/engine/EngineLog.hpp"
#include "engine/core/engine/FontAsset.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/text/Fmt.hpp"
#include "engine/text/TextCodec.hpp"

namespace Tarnwick
{
	namespace
	{
		/// A text that {fmt} rejects as a pattern is shown as it stands.
		template <class Argument>
		void FormatInPlace(vlk::String& text, const Argument argument)
		{
			try
			{
				// The assignment happens only after formatting succeeds, so a throw leaves the
				// text untouched for the log and the caller.
				text = vlk::Fmt(text, argument);
			}
			catch (const fmt::format_error& error)
			{
				vlk::WriteEngineLog(vlk::LogSeverity::Warning,
					vlk::String{ U"Information: the text `" } + text + U"` is shown unformatted: " +
						vlk::TextCodec::DecodeUTF8(error.what()));
			}
		}
	}

	Information::Information(RootContext<UI>& context)
		: MenuUI{ context }
	{}

	Information::~Information() = default;

	void Information::Initialize()
	{
		// Room for the usual load, not a limit.
		messages.reserve(20);
		direction = Top;
		// Sets wrapWidth, which is 0 until then and would make any text count as too wide.
		OnResize(vlk::Scene::Rect());
	}

	void Information::Update(const double dt)
	{
		MenuUI::Update(dt);
		if ((vlk::Scene::Time() - lastPostTime) > holdTime)
		{
			// Half the opacity per second: a full strip drops below 0.01 after about two seconds,
			// and then the list is emptied.
			opacity = std::max(0.0, opacity - 0.5 * dt);
			if (opacity < 0.01)
			{
				messages.clear();
			}
		}
	}

	void Information::OnResize(const vlk::Rect& window)
	{
		wrapWidth = vlk::Scene::Rect().w - 270;
		preferredWidth = -1.0;
		SetSlideTime(slideTime);
		preferredHeight = 100.0;
		SetSlideTime(slideTime);
		Layout(window);
		for (auto& [id, message] : messages)
		{
			// Line breaks depend on wrapWidth, so the cached text and its box are both stale now.
			message.text.clear();
			message.region = vlk::RectF{ 0.0, 0.0, 0.0, 0.0 };
		}
	}

	void Information::OnLanguageChanged()
	{}

	void Information::Post(const InformationMessage& message, const vlk::String& id)
	{
		// Overwriting also replaces the cached text, so a message posted with an empty `text` is
		// built anew, while its place in the list stays.
		if (InformationMessage* listed = find(id))
		{
			*listed = message;
		}
		else
		{
			messages.emplace_back(id, message);
		}
	}

	InformationMessage* Information::find(const vlk::String& id) noexcept
	{
		// The returned pointer goes into the vector: a later Post that appends, or the clearing
		// after a fade, can invalidate it.
		const auto it =
			std::find_if(messages.begin(), messages.end(), [&](const auto& entry) { return entry.first == id; });
		return (it == messages.end()) ? nullptr : &it->second;
	}

	vlk::String Information::FormatText(vlk::String text, const vlk::int32 intArgument, const double realArgument)
	{
		// With 30, "{} m" becomes "30 m". If both arguments are set, the real one is applied to
		// the already formatted text.
		if (intArgument >= 0)
		{
			FormatInPlace(text, intArgument);
		}
		if (realArgument >= 0.0)
		{
			FormatInPlace(text, realArgument);
		}
		return text;
	}

	const vlk::String& Information::BuildText(InformationMessage& message) const
	{
		if (!message.text.empty())
		{
			return message.text;
		}
		vlk::String text =
			FormatText(GetText(context.root->language, message.textKey), message.intArgument, message.realArgument);
		const vlk::FontAsset font{ U"Information" };
		message.region = font(text).region(0.0, 0.0);
		if (message.region.w > wrapWidth)
		{
			for (const char32_t stop : { U'.', U'。' })
			{
				const std::size_t at = text.indexOf(stop);
				// A stop at the very end gets no break, as that would only add an empty line.
				// "Low. Land" has its stop at 3 and becomes "Low.", a line break, then " Land".
				if ((at != vlk::String::npos) && ((at + 1) < text.size()))
				{
					text.insert(at + 1, U"\n");
					// Measured again because Draw stacks the messages by this height.
					message.region = font(text).region(0.0, 0.0);
				}
			}
		}
		message.text = std::move(text);
		return message.text;
	}

	void Information::Draw()
	{
		if (!isDrawn())
		{
			return;
		}
		vlk::RectF{ region }.draw(vlk::ColorF{ 0.0, 0.0, 0.0, 110.0 / 255.0 }, vlk::ColorF{ 0.0, 0.0, 0.0, 0.0 });
		const vlk::FontAsset font{ U"Information" };
		// Messages are only appended or all dropped, so a message keeps its slot while it is listed.
		m_shaped.resize(messages.size());
		double y = 0.0;
		for (std::size_t i = 0; i < messages.size(); ++i)
		{
			InformationMessage& message = messages[i].second;
			// BuildText must run before region.h is read below, since it is what fills the region.
			m_shaped[i].get(font, BuildText(message)).draw(90.0, y + 10.0, vlk::ColorF{ 1.0, 1.0, 1.0, opacity });
			y += message.region.h;
		}
	}
}
